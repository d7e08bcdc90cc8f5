#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries a local scale [x, y].
class TweenScaleData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "scale";
    TweenScaleData() = default;
};

}  // namespace Velmora::Tween
