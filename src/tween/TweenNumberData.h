#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries a shown number [value].
class TweenNumberData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "number";
    TweenNumberData() = default;
};

}  // namespace Velmora::Tween
