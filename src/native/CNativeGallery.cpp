/*
 * Turns Base64 text back into bytes and passes them with the file name to the app's picture store.
 */
#include "native/CNativeGallery.h"

#include <string>

#include "platform/Base64.h"
#include "platform/Gallery.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/LogText.h"

namespace Velmora::Native {

void CNativeGallery::SaveScreenshot(Platform::GameContext& activity, std::string_view base64Png,
                                    std::string_view fileName) {
    std::optional<std::vector<std::uint8_t>> png = Platform::Base64::Decode(base64Png);
    // Only the Base64 form is checked here: text that decodes to something other than a PNG still
    // goes on to SavePicture.
    if (!png) {
        Platform::Log::Warning("SaveScreenshot: the picture for \"" + Platform::LogText::Printable(fileName) +
                               "\" is not Base64 text; nothing kept");
        return;
    }
    activity.Pictures().SavePicture(fileName, *png);
}

}  // namespace Velmora::Native
