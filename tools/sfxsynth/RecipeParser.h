#pragma once

#include <optional>
#include <string_view>

#include "sfxsynth/Recipe.h"
#include "sfxsynth/RecipeError.h"

namespace Oakhaven::Sfxsynth {

// Reads the line-based recipe format described in content/audio/README.md.
class RecipeParser {
public:
    // Fills `out` from `text`. Returns none on success, else the first fault with its line
    // (1-based); `out` is then unspecified.
    static std::optional<RecipeError> Parse(std::string_view text, Recipe& out);
};

}  // namespace Oakhaven::Sfxsynth
