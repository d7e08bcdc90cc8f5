/*
 * Copies the bytes of each accepted picture, so the caller's span need not outlive the call; a
 * name that is not plain is logged and answered with false.
 */
#include "platform/RecordingGallery.h"

#include "platform/Log.h"
#include "platform/LogText.h"

namespace Velmora::Platform {

bool RecordingGallery::SavePicture(std::string_view fileName, std::span<const std::uint8_t> png) {
    if (!IsPlainFileName(fileName)) {
        Log::Warning("the picture was not kept: \"" + LogText::Printable(fileName) +
                     "\" is not a plain file name");
        return false;
    }
    m_pictures.push_back({std::string(fileName), std::vector<std::uint8_t>(png.begin(), png.end())});
    return true;
}

}  // namespace Velmora::Platform
