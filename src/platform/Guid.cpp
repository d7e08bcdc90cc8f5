/*
 * Makes, reads, writes and hashes 16-byte ids. NewGuid draws 128 bits from one generator shared by
 * the whole process, so SeedAll and UnseedAll change what each later call returns, whoever makes
 * it. Parse and ToString use the same layout, with byte 0 as the first pair of digits.
 */
#include "platform/Guid.h"

#include <random>

namespace Velmora::Platform {

namespace {
std::mt19937_64& Source() {
    static std::mt19937_64 source{std::random_device{}()};
    return source;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void Guid::SeedAll(std::uint64_t seed) { Source().seed(seed); }

void Guid::UnseedAll() { Source().seed(std::random_device{}()); }

Guid Guid::NewGuid() {
    Guid g;
    std::uint64_t a = Source()();
    std::uint64_t b = Source()();
    // Shifts, not a memory copy, spread the two numbers low byte first, so a seed gives the same
    // ids on any byte order.
    for (int i = 0; i < 8; ++i) {
        g.m_bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
        g.m_bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    g.m_bytes[6] = static_cast<std::uint8_t>((g.m_bytes[6] & 0x0F) | 0x40);  // version 4
    g.m_bytes[8] = static_cast<std::uint8_t>((g.m_bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Guid g;
    int byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int hi = HexValue(text[i]);
        // The groups have even lengths, so i + 1 stays inside the text: the last pair is 34 and
        // 35. A dash met here gives -1 and is refused.
        int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        g.m_bytes[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return g;
}

std::string Guid::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where Parse expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[m_bytes[i] >> 4]);
        out.push_back(digits[m_bytes[i] & 0x0F]);
    }
    return out;
}

std::int32_t Guid::HashCode() const {
    // FNV-1a over the bytes, folded to 32 bits.
    std::uint32_t h = 2166136261u;
    for (std::uint8_t b : m_bytes) {
        h ^= b;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

bool Guid::IsEmpty() const {
    for (std::uint8_t b : m_bytes)
        if (b != 0) return false;
    return true;
}

}  // namespace Velmora::Platform
