#include "ui/PointerTriggerExt.h"

#include <utility>

namespace Velmora {

void PointerTriggerExt::AddPointerTriggerListener(Platform::PointerEventRelay& relay,
                                                  Platform::PointerEventType eventType, std::uintptr_t key,
                                                  Platform::PointerEventRelay::Callback callback) {
    // The relay keys its listeners and keeps them in the first entry of each type, which is
    // exactly the remove-then-add rule.
    relay.AddListener(eventType, key, std::move(callback));
}

void PointerTriggerExt::RemovePointerTriggerListener(Platform::PointerEventRelay& relay,
                                                     Platform::PointerEventType eventType,
                                                     std::uintptr_t key) {
    relay.RemoveListener(eventType, key);
}

}  // namespace Velmora
