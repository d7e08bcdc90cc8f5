#pragma once
#include "platform/Behaviour.h"

namespace Velmora::UI {

// Gives its object a clipping mask when the scene starts, so authored strips and panels clip
// what they hold without a mask of their own in the scene file.
class UIMask : public Platform::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void Start() override;
};

}  // namespace Velmora::UI
