#pragma once
#include "tween/ITweenTargetData.h"

namespace Velmora::Tween {

// Carries an anchored position [x, y].
class TweenMoveData final : public ITweenTargetData {
public:
    static constexpr const char* KindName = "move";
    TweenMoveData() = default;
};

}  // namespace Velmora::Tween
