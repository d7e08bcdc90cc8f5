#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries an alpha [alpha].
class TweenFadeData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "fade";
    TweenFadeData() = default;
};

}  // namespace Velmora::Tween
