/*
 * Escapes text into one line of printable ASCII; the limit counts input bytes, so the result can
 * be about four times as long.
 */
#include "platform/LogText.h"

namespace Velmora::Platform {

std::string LogText::Printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const bool cut = text.size() > maxBytes;
    const std::string_view shown = cut ? text.substr(0, maxBytes) : text;
    std::string out;
    out.reserve(shown.size() + 24);
    for (const char ch : shown) {
        // Plain char may be signed; as unsigned, byte 0xE2 is 226, which fails the ASCII test and
        // gives valid digit indexes 14 and 2.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(ch);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    if (cut) {
        out += "...(";
        out += std::to_string(text.size());
        out += " bytes)";
    }
    return out;
}

}  // namespace Velmora::Platform
