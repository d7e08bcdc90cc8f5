#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Velmora::UI {

template <class Signature>
class MulticastCallback;

// A list of callbacks invoked together, in the order they were added. Owners add and remove
// freely, also from inside an invocation: a callback removed meanwhile is not called any more,
// one added meanwhile is first called by the next invocation. Storage is reused, so steady
// invocation and re-subscription do not allocate.
template <class... Args>
class MulticastCallback<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;
    // 0 is never handed out.
    using Id = std::uint64_t;

    // An empty callback is not added (returns 0).
    Id Add(Callback callback) { return Add(nullptr, std::move(callback)); }
    // Tagged with its owner, so that the owner can take all of its callbacks back at once.
    Id Add(const void* owner, Callback callback) {
        if (!callback) return 0;
        const Id id = m_nextId++;
        (m_depth > 0 ? m_pending : m_slots).push_back({id, owner, std::move(callback)});
        ++m_live;
        return id;
    }

    bool Remove(Id id) {
        if (id == 0) return false;
        for (auto* list : {&m_slots, &m_pending})
            for (Slot& s : *list)
                if (s.id == id) {
                    Drop(s);
                    Settle();
                    return true;
                }
        return false;
    }

    std::size_t RemoveOwner(const void* owner) {
        std::size_t removed = 0;
        for (auto* list : {&m_slots, &m_pending})
            for (Slot& s : *list)
                if (s.id != 0 && s.owner == owner) {
                    Drop(s);
                    ++removed;
                }
        Settle();
        return removed;
    }

    void Clear() {
        for (auto* list : {&m_slots, &m_pending})
            for (Slot& s : *list)
                if (s.id != 0) Drop(s);
        Settle();
    }

    bool Empty() const { return m_live == 0; }
    std::size_t Count() const { return m_live; }
    explicit operator bool() const { return m_live != 0; }

    void Invoke(Args... args) {
        if (m_live == 0) return;
        ++m_depth;
        // Slots are only marked while an invocation runs, never erased or moved, so the
        // callback being called stays where it is.
        const std::size_t n = m_slots.size();
        for (std::size_t i = 0; i < n; ++i)
            if (m_slots[i].id != 0) m_slots[i].callback(args...);
        --m_depth;
        Settle();
    }

private:
    struct Slot {
        Id id;
        const void* owner;
        Callback callback;
    };

    void Drop(Slot& s) {
        s.id = 0;
        --m_live;
        m_dirty = true;
    }
    // Outside invocations: forget dropped slots and let the late additions join.
    void Settle() {
        if (m_depth > 0) return;
        if (m_dirty) {
            std::erase_if(m_slots, [](const Slot& s) { return s.id == 0; });
            std::erase_if(m_pending, [](const Slot& s) { return s.id == 0; });
            m_dirty = false;
        }
        if (!m_pending.empty()) {
            for (Slot& s : m_pending) m_slots.push_back(std::move(s));
            m_pending.clear();
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Slot> m_pending;
    Id m_nextId = 1;
    std::size_t m_live = 0;
    int m_depth = 0;
    bool m_dirty = false;
};

}  // namespace Velmora::UI
