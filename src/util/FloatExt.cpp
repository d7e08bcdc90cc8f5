/*
 * Builds vectors and colours from float arrays of any length, warning about short ones but still
 * returning a value; extra entries are ignored without a message.
 */
#include "util/FloatExt.h"

#include <string>

#include "platform/Log.h"

namespace Velmora {

namespace {

float At(std::span<const float> a, std::size_t i) {
    return i < a.size() ? a[i] : 0.0f;
}

void WarnIfShort(std::span<const float> a, std::size_t needed, const char* operation) {
    if (a.size() >= needed) return;
    Platform::Log::Warning(std::string("FloatExt.") + operation + ": expected " + std::to_string(needed) +
                           " values, got " + std::to_string(a.size()));
}

}  // namespace

Platform::Vector2 FloatExt::ToVector2(std::span<const float> a) {
    WarnIfShort(a, 2, "ToVector2");
    return {At(a, 0), At(a, 1)};
}

// The fill value 0 applies to alpha too, so {1, 1, 1} gives a fully transparent white, not an
// opaque one.
Platform::Color FloatExt::ToColor(std::span<const float> a) {
    WarnIfShort(a, 4, "ToColor");
    return {At(a, 0), At(a, 1), At(a, 2), At(a, 3)};
}

}  // namespace Velmora
