#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace Velmora::Platform {

// Where photos of the screen go: the device's picture gallery. A picture that cannot be kept
// is said once, as a warning, and the game goes on without it.
class Gallery {
public:
    virtual ~Gallery() = default;

    // Keeps the PNG file under the file name; false when it was not kept. The name must be a
    // plain file name (no folders, not starting with '.'), or nothing is kept.
    virtual bool SavePicture(std::string_view fileName, std::span<const std::uint8_t> png) = 0;

    // A name that names one file in one folder, and that no folder listing hides.
    static bool IsPlainFileName(std::string_view fileName);
};

}  // namespace Velmora::Platform
