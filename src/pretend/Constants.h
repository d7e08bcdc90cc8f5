#pragma once
#include "platform/Vector2.h"

namespace Velmora::Pretend {

struct Constants {
    // The least size of a resizeable tap area on each axis.
    static constexpr Platform::Vector2 TapAreaThreshold{50.0f, 50.0f};
};

}  // namespace Velmora::Pretend
