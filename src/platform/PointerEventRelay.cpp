#include "platform/PointerEventRelay.h"

#include <algorithm>

namespace Velmora::Platform {

PointerEventRelay::Entry* PointerEventRelay::FindEntry(PointerEventType type) {
    for (Entry& e : m_entries)
        if (e.type == type) return &e;
    return nullptr;
}

void PointerEventRelay::AddListener(PointerEventType type, std::uintptr_t key, Callback callback) {
    Entry* entry = FindEntry(type);
    if (!entry) {
        m_entries.push_back({type, {}});
        entry = &m_entries.back();
    }
    std::erase_if(entry->listeners, [key](const Listener& l) { return l.key == key; });
    entry->listeners.push_back({key, std::make_shared<const Callback>(std::move(callback)), m_nextSerial++});
}

void PointerEventRelay::RemoveListener(PointerEventType type, std::uintptr_t key) {
    if (Entry* entry = FindEntry(type))
        std::erase_if(entry->listeners, [key](const Listener& l) { return l.key == key; });
}

bool PointerEventRelay::HasListeners(PointerEventType type) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [type](const Entry& e) { return e.type == type && !e.listeners.empty(); });
}

void PointerEventRelay::Dispatch(PointerEventType type, const PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    // Listeners may remove or add listeners while they run: each one present when the event
    // arrived is called once, in order, unless it was removed before its turn; those added
    // meanwhile (a listener re-adding itself included) wait for the next event.
    const std::uint64_t limit = m_nextSerial;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].type != type) continue;
        std::uint64_t lastCalled = 0;
        for (;;) {
            const std::vector<Listener>& listeners = m_entries[i].listeners;
            auto next = std::find_if(listeners.begin(), listeners.end(),
                                     [&](const Listener& l) { return l.serial > lastCalled; });
            if (next == listeners.end() || next->serial >= limit) break;
            lastCalled = next->serial;
            std::shared_ptr<const Callback> cb = next->callback;
            (*cb)(data);
        }
    }
}

}  // namespace Velmora::Platform
