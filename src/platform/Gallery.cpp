#include "platform/Gallery.h"

namespace Velmora::Platform {

bool Gallery::IsPlainFileName(std::string_view fileName) {
    // 255 bytes is the longest name most file systems hold.
    if (fileName.empty() || fileName.size() > 255 || fileName.front() == '.') return false;
    for (unsigned char c : fileName)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace Velmora::Platform
