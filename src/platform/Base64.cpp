/*
 * Turns bytes into Base64 text and back, packing three bytes or four characters into a 24-bit
 * group with the first one highest. Both directions share one alphabet, from which the reverse
 * table is built at compile time. Decoding is strict: missing padding, spaces and line breaks give
 * nullopt, never a partial result.
 */
#include "platform/Base64.h"

#include <array>

namespace Velmora::Platform {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks characters outside the alphabet; '=' is one of them, so padding anywhere but at the
    // end is refused.
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();

int DigitValue(char c) {
    // A plain char may be signed, and a byte above 127 would then index below the table.
    return kDecodeTable[static_cast<unsigned char>(c)];
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as a sum because size() - 3 would wrap around for inputs shorter than three bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(kAlphabet[(group >> 6) & 0x3F]);
        out.push_back(kAlphabet[group & 0x3F]);
    }
    std::size_t rest = bytes.size() - i;
    // One byte fills two digits, the second padded with zero bits: 0x4D gives 19 and 16, so
    // "TQ==".
    if (rest == 1) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.append("==");
    } else if (rest == 2) {
        std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(kAlphabet[(group >> 6) & 0x3F]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding may only close the final group, as "xx==" or "xxx=".
        int padding = 0;
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;

        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding shifts in zeros, so the real bytes keep their places in the group.
            if (k >= 4 - padding) {
                group <<= 6;
                continue;
            }
            int value = DigitValue(text[i + k]);
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits below the last whole byte must be zero, or two texts would decode alike.
        if (padding == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" gives 0x4D6100 and passes; "TWF=" gives 0x4D6140, whose low byte is not zero, and
        // is refused.
        if (padding == 1 && (group & 0xFF) != 0) return std::nullopt;

        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

}  // namespace Velmora::Platform
