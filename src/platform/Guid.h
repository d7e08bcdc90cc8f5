#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Platform {

// Version 4 GUID. New GUIDs come from one process-wide source: random by default,
// reproducible after SeedAll (the app's --seed).
class Guid {
public:
    Guid() = default;
    static Guid NewGuid();
    static std::optional<Guid> Parse(std::string_view text);
    // Makes every later NewGuid (and so every generator seeded from one) reproducible.
    static void SeedAll(std::uint64_t seed);
    static void UnseedAll();

    // 8-4-4-4-12 lower-case hex.
    std::string ToString() const;
    // A 32-bit hash of the 16 bytes; generators are seeded from it.
    std::int32_t HashCode() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return m_bytes; }
    bool IsEmpty() const;
    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

}  // namespace Velmora::Platform
