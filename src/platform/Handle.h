#pragma once
#include <atomic>
#include <memory>
#include <type_traits>

namespace Velmora::Platform {

// Base of everything that others may refer to while it can be destroyed (scene objects,
// behaviours). Its cell outlives it and reads null once it is gone.
class Tracked {
public:
    Tracked() : m_cell(std::make_shared<Tracked*>(this)) { s_live.fetch_add(1, std::memory_order_relaxed); }
    virtual ~Tracked() {
        *m_cell = nullptr;
        s_live.fetch_sub(1, std::memory_order_relaxed);
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const std::shared_ptr<Tracked*>& Cell() const { return m_cell; }
    // Scene objects and behaviours alive in this process: long runs check that it stays flat.
    static long long LiveCount() { return s_live.load(std::memory_order_relaxed); }

protected:
    // Handles read none from here on: called when a teardown begins, so that code running
    // during it never reaches a half-destroyed target.
    void Untrack() noexcept { *m_cell = nullptr; }
    bool Tracking() const noexcept { return *m_cell != nullptr; }

private:
    std::shared_ptr<Tracked*> m_cell;
    static inline std::atomic<long long> s_live{0};
};

// A reference that reads as none once its target is destroyed. T may be an interface
// that the tracked object implements.
template <class T>
class Handle {
public:
    using element_type = T;

    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : m_cell(other.CellRef()), m_ptr(other.RawUnchecked()) {}

    void Reset(T* target = nullptr) {
        m_ptr = target;
        if (!target) {
            m_cell.reset();
            return;
        }
        const Tracked* tracked;
        if constexpr (std::is_base_of_v<Tracked, T>) {
            tracked = target;
        } else {
            tracked = dynamic_cast<const Tracked*>(target);
        }
        if (tracked) m_cell = tracked->Cell();
        else m_ptr = nullptr;
    }

    T* Get() const { return (m_cell && *m_cell) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Handles compare by target; two dead handles are equal.
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    const std::shared_ptr<Tracked*>& CellRef() const { return m_cell; }
    T* RawUnchecked() const { return m_ptr; }

private:
    std::shared_ptr<Tracked*> m_cell;
    T* m_ptr = nullptr;
};

}  // namespace Velmora::Platform
