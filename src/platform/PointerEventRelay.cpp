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
    entry->listeners.push_back({key, std::make_shared<const Callback>(std::move(callback))});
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
    // Index loops: a listener may add listeners while it runs.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].type != type) continue;
        for (std::size_t j = 0; j < m_entries[i].listeners.size(); ++j) {
            std::shared_ptr<const Callback> cb = m_entries[i].listeners[j].callback;
            (*cb)(data);
        }
    }
}

}  // namespace Velmora::Platform
