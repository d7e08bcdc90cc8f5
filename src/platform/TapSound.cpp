/*
 * Turns a press into sound: Awake hooks a Down listener into the object's event relay, adding a
 * relay if there is none, and OnDestroy unhooks it.
 */
#include "platform/TapSound.h"

#include <cstdint>

#include "platform/AudioSource.h"
#include "platform/PointerEventRelay.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {

void TapSound::Awake() {
    SceneObject& object = Object();
    auto* relay = object.GetBehaviour<PointerEventRelay>();
    if (!relay) relay = object.AddBehaviour<PointerEventRelay>();
    relay->AddListener(PointerEventType::Down, reinterpret_cast<std::uintptr_t>(this), [this](const PointerEventData&) {
        if (!IsActiveAndEnabled()) return;
        if (auto* source = Object().GetBehaviour<AudioSource>()) source->Play();
    });
}

// The listener captures this, so it must not outlive the behaviour; the same address is its key in
// both calls.
void TapSound::OnDestroy() {
    if (auto* relay = Object().GetBehaviour<PointerEventRelay>())
        relay->RemoveListener(PointerEventType::Down, reinterpret_cast<std::uintptr_t>(this));
}

}  // namespace Velmora::Platform
