#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Platform {
class AppEnvironment;
class Texture2D;
}  // namespace Velmora::Platform

namespace CrossPromo {

// Helpers of the catalogue and its stored icons.
class CrossPromoUtils {
public:
    // The folder of the data folder that holds the icons.
    static constexpr const char* kFolderName = "crosspromo";
    // The longest stored icon name: far beyond any real one, short enough for every file system.
    static constexpr std::size_t kMaxFileNameLength = 100;

    // The last path segment of an address, every "?raw=1" taken out of it.
    static std::string GetFileName(std::string_view filePath);
    // Whether a name may name a file of the icon folder: letters, digits, '.', '-' and '_',
    // not starting with '.', 1 to kMaxFileNameLength characters. Names from a catalogue are
    // outside data: anything else could reach beyond the folder or hide there.
    static bool IsPlainFileName(std::string_view fileName);
    // The stored icon of that name decoded, or none when there is no such file, the name is
    // not plain or the bytes are no picture.
    static std::shared_ptr<Velmora::Platform::Texture2D> LoadTexture(Velmora::Platform::AppEnvironment& environment,
                                                                     std::string_view fileName);
    // Whole seconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetCurrentSecond();
};

}  // namespace CrossPromo
