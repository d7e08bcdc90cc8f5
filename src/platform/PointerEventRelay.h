#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

enum class PointerEventType { Down = 0, Up = 1, Click = 2, BeginDrag = 3, Drag = 4, EndDrag = 5 };

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the previous event of this pointer
    Vector2 pressPosition;  // where the pointer went down
    bool dragging = false;
};

// Forwards the pointer events of its scene object (and of descendants without a relay of
// their own) to registered callbacks. Entries are kept per event type, in the order added;
// a callback is identified by its key so that it can be removed or re-added exactly once.
class PointerEventRelay : public Behaviour {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    struct Listener {
        std::uintptr_t key;
        std::shared_ptr<const Callback> callback;  // shared so dispatch can hold it without copying
        std::uint64_t serial = 0;                   // order of adding; grows, so lists stay sorted by it
    };
    struct Entry {
        PointerEventType type;
        std::vector<Listener> listeners;
    };

    std::vector<Entry>& Entries() { return m_entries; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    Entry* FindEntry(PointerEventType type);
    // Adds to the entry of the type (creating it), replacing a listener with the same key.
    void AddListener(PointerEventType type, std::uintptr_t key, Callback callback);
    void RemoveListener(PointerEventType type, std::uintptr_t key);
    bool HasListeners(PointerEventType type) const;
    void Dispatch(PointerEventType type, const PointerEventData& data);

private:
    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 1;
};

}  // namespace Velmora::Platform
