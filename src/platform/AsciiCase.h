#pragma once
#include <string_view>

namespace Velmora::Platform {

// ASCII case-insensitive comparison without allocating: ids and keys are compared this way.
struct AsciiCase {
    static constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    static constexpr bool Equal(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Lower(a[i]) != Lower(b[i])) return false;
        return true;
    }
};

}  // namespace Velmora::Platform
