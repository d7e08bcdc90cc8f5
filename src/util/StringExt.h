#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/AsciiCase.h"
#include "util/ComparisonType.h"

namespace Velmora {

class StringExt {
public:
    static bool IsEmpty(std::string_view s) { return s.empty(); }
    // A null pointer is an absent string.
    static bool IsEmpty(const char* s) { return s == nullptr || *s == '\0'; }
    // Same length and equal ignoring ASCII letter case; ids and keys are matched this way.
    static bool IsEqual(std::string_view lhs, std::string_view rhs) { return Platform::AsciiCase::Equal(lhs, rhs); }
    // s ends with at least one candidate (case-sensitive).
    template <class Range>
    static bool EndsWithMulti(std::string_view s, const Range& candidates) {
        for (const auto& candidate : candidates)
            if (s.ends_with(std::string_view(candidate))) return true;
        return false;
    }
    static bool EndsWithMulti(std::string_view s, std::initializer_list<std::string_view> candidates) {
        return EndsWithMulti<std::initializer_list<std::string_view>>(s, candidates);
    }
    // s unchanged when empty or shorter than maxLength; else its first maxLength characters
    // and "..." (so a text of exactly maxLength characters gets "..." too). Characters are
    // counted as UTF-8 code points so that a cut never splits one.
    static std::string Ellipsis(std::string_view s, int maxLength);
    // The rule of type applied with lhs the received value and rhs the pattern; a type
    // outside the known values never matches.
    // Inline: every event delivery runs it for every filter of every component.
    static bool Matches(std::string_view lhs, std::string_view rhs, ComparisonType type) {
        switch (type) {
            case ComparisonType::Match: return IsEqual(lhs, rhs);
            case ComparisonType::Contain: return lhs.find(rhs) != std::string_view::npos;
            case ComparisonType::StartsWith: return lhs.starts_with(rhs);
            case ComparisonType::EndsWith: return lhs.ends_with(rhs);
            case ComparisonType::NotEqual: return !IsEqual(lhs, rhs);
        }
        return false;
    }
};

}  // namespace Velmora
