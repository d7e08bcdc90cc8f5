#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries a rotation [degrees].
class TweenRotationData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "rotation";
    TweenRotationData() = default;
};

}  // namespace Velmora::Tween
