#pragma once
#include <span>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace Velmora {

// Authored float arrays read as vectors and colours. A short array is a content fault: it
// logs a warning and the missing components read as 0.
class FloatExt {
public:
    static Platform::Vector2 ToVector2(std::span<const float> a);
    static Platform::Color ToColor(std::span<const float> a);
};

}  // namespace Velmora
