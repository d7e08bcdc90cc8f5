#pragma once
#include <string_view>

#include "platform/Animator.h"

namespace Velmora {

// Queries on an animation state machine's base layer.
class AnimationStateExt {
public:
    // A parameter with exactly this name and this type.
    static bool HasParameterOfType(const Platform::Animator& sm, std::string_view name,
                                   Platform::AnimatorParameterType type);
    // The current state carries tag; false when there is no current state.
    static bool IsPlayingTag(const Platform::Animator& sm, std::string_view tag);
    // The current state carries tag, has played at least one full pass (normalised time 1)
    // and the layer is not in a transition.
    static bool HasFinishedPlayingAnim(const Platform::Animator& sm, std::string_view tag);
};

}  // namespace Velmora
