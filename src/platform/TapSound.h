#pragma once
#include "platform/Behaviour.h"

namespace Velmora::Platform {

// Plays its object's audio source the moment a finger presses the object: the quickest
// answer a touch can get, for buttons and toys in scenes that need no game logic.
class TapSound : public Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Platform
