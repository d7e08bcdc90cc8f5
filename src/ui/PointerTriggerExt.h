#pragma once
#include <cstdint>

#include "platform/PointerEventRelay.h"

namespace Velmora {

// Subscriptions to a pointer-event relay that stay single however often they are made.
class PointerTriggerExt {
public:
    // The first entry of the event type gets the callback exactly once: a callback with the
    // same key there is replaced in place of being added again. Without such an entry one is
    // appended with the callback as its only listener.
    static void AddPointerTriggerListener(Platform::PointerEventRelay& relay,
                                          Platform::PointerEventType eventType, std::uintptr_t key,
                                          Platform::PointerEventRelay::Callback callback);
    static void RemovePointerTriggerListener(Platform::PointerEventRelay& relay,
                                             Platform::PointerEventType eventType, std::uintptr_t key);
};

}  // namespace Velmora
