#pragma once
#include <concepts>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace Velmora::Platform {

struct EnumEntry {
    std::string_view name;
    int value;
};

// An enumeration declares its names once with VELMORA_ENUM_NAMES in its own namespace;
// scene files may then name a value or give its number.
template <class E>
concept NamedEnum = requires(E e) {
    { VelmoraEnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumEntry& entry : VelmoraEnumEntries(E{}))
        if (entry.name == name) return static_cast<E>(entry.value);
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromNumber(long long number) {
    for (const EnumEntry& entry : VelmoraEnumEntries(E{}))
        if (entry.value == number) return static_cast<E>(entry.value);
    return std::nullopt;
}

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const EnumEntry& entry : VelmoraEnumEntries(E{}))
        if (entry.value == static_cast<int>(value)) return entry.name;
    return {};
}

// An enumeration whose unknown values must never read as one of its known values (a
// comparison rule that never matches) declares VELMORA_ENUM_KEEPS_UNKNOWN(E) after its names:
// a field then keeps an unknown number as it is, and anything else it cannot read becomes a
// value below every named one. Other enumerations keep the field's default.
template <class E>
concept KeepsUnknownEnum = NamedEnum<E> && requires(E e) {
    { VelmoraEnumKeepsUnknown(e) } -> std::same_as<bool>;
};

// A value outside every named one.
template <NamedEnum E>
E EnumOutside() {
    int lowest = 0;
    for (const EnumEntry& entry : VelmoraEnumEntries(E{}))
        lowest = entry.value < lowest ? entry.value : lowest;
    return static_cast<E>(lowest - 1);
}

// number as a value of E when the enumeration can hold it, else a value outside every named one.
template <NamedEnum E>
E EnumUnknown(long long number) {
    using U = std::underlying_type_t<E>;
    if (number < static_cast<long long>(std::numeric_limits<U>::lowest()) ||
        number > static_cast<long long>(std::numeric_limits<U>::max()))
        return EnumOutside<E>();
    return static_cast<E>(static_cast<U>(number));
}

}  // namespace Velmora::Platform

// Use in the namespace of the enumeration E, after it:
//   VELMORA_ENUM_NAMES(Easing, {"Linear", 0}, {"InQuad", 1})
#define VELMORA_ENUM_NAMES(E, ...)                                                           \
    inline constexpr ::Velmora::Platform::EnumEntry VelmoraEnumEntriesOf_##E[] = {__VA_ARGS__}; \
    constexpr std::span<const ::Velmora::Platform::EnumEntry> VelmoraEnumEntries(E) {           \
        return VelmoraEnumEntriesOf_##E;                                                     \
    }

// For an enumeration nested in a class: VELMORA_NESTED_ENUM_NAMES(PtdActivator_ObjectType,
// PtdActivator::ObjectType, {"SceneObject", 0}), in the class's namespace after the class.
#define VELMORA_NESTED_ENUM_NAMES(Tag, E, ...)                                                \
    inline constexpr ::Velmora::Platform::EnumEntry VelmoraEnumEntriesOf_##Tag[] = {__VA_ARGS__}; \
    constexpr std::span<const ::Velmora::Platform::EnumEntry> VelmoraEnumEntries(E) {            \
        return VelmoraEnumEntriesOf_##Tag;                                                    \
    }

// After VELMORA_ENUM_NAMES(E, ...), in the same namespace: see KeepsUnknownEnum.
#define VELMORA_ENUM_KEEPS_UNKNOWN(E)           \
    constexpr bool VelmoraEnumKeepsUnknown(E) { \
        return true;                            \
    }
