#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries a flip-book frame (the values are never read).
class TweenAnimData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "sprite animation";
    TweenAnimData() = default;
};

}  // namespace Velmora::Tween
