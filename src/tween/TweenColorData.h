#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries a colour [r, g, b, a].
class TweenColorData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "colour";
    TweenColorData() = default;
};

}  // namespace Velmora::Tween
