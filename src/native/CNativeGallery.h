#pragma once
#include <string_view>

namespace Velmora::Platform {
class GameContext;
}

namespace Velmora::Native {

// The native gallery plugin that CAndroidCamera calls. On a phone it is the platform's own
// code; here it turns the Base64 text back into the PNG file and keeps it in the app's
// gallery (GameContext::Pictures()).
class CNativeGallery {
public:
    // activity: the running app; base64Png: a PNG file in standard Base64; fileName: the name
    // to keep it under. Text that is not Base64 is refused with one warning.
    static void SaveScreenshot(Platform::GameContext& activity, std::string_view base64Png,
                               std::string_view fileName);
};

}  // namespace Velmora::Native
