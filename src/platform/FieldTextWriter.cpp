/*
 * Turns strings and floats into JSON text that is appended to the caller's buffer. Strings are
 * walked byte by byte: ASCII is copied or escaped, while anything from 0x80 up must first pass the
 * UTF-8 check, so the text stays valid UTF-8 whatever bytes come in.
 */
#include "platform/FieldTextWriter.h"

namespace Velmora::Platform {

namespace {
// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte such as 0x82 matches no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string is rejected here, before the loop would read
    // past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                                           // overlong
    if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;                    // overlong
    if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0;                   // surrogate
    // F0 below 90 is overlong, and F4 90 would already be 0x110000, past the last code point
    // 0x10FFFF.
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return n;
}
}  // namespace

void FieldTextWriter::WriteString(std::string_view s, std::string& out) {
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8Length(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";  // replacement character, as the tree's dump does
                // Steps over one byte only, so in C3 41 the 'A' is still kept.
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

void FieldTextWriter::WriteFloat(float v, std::string& out) {
    // Same value as JsonText::FromFloat, so the same text as the tree's dump.
    out += JsonText::Dump(JsonText::FromFloat(v));
}

}  // namespace Velmora::Platform
