#include "util/AnimationStateExt.h"

namespace Velmora {

bool AnimationStateExt::HasParameterOfType(const Platform::Animator& sm, std::string_view name,
                                           Platform::AnimatorParameterType type) {
    // Walked here rather than through FindParameter, which stops at the first name match
    // whatever its type.
    for (const Platform::AnimatorParameter& p : sm.parameters)
        if (p.name == name && p.type == type) return true;
    return false;
}

bool AnimationStateExt::IsPlayingTag(const Platform::Animator& sm, std::string_view tag) {
    return sm.CurrentStateHasTag(tag);
}

bool AnimationStateExt::HasFinishedPlayingAnim(const Platform::Animator& sm, std::string_view tag) {
    return sm.NormalizedTime() >= 1.0f && !sm.IsInTransition() && sm.CurrentStateHasTag(tag);
}

}  // namespace Velmora
