#include "util/StringExt.h"

#include "platform/AsciiCase.h"

namespace Velmora {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string StringExt::Ellipsis(std::string_view s, int maxLength) {
    if (s.empty()) return std::string(s);
    const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    // Byte offset of code point number `limit`, or the end when there are fewer.
    std::size_t codePoints = 0;
    std::size_t cut = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        if (codePoints == limit) {
            cut = i;
            break;
        }
        ++codePoints;
    }
    const bool shorter = cut == s.size() && codePoints < limit;
    if (shorter) return std::string(s);
    std::string out(s.substr(0, cut));
    out += "...";
    return out;
}


}  // namespace Velmora
