#pragma once

#include <string>

namespace Oakhaven::Sfxsynth {

// Where a recipe went wrong, for the "RECIPE:LINE: reason" message.
struct RecipeError {
    int line = 0;
    std::string reason;
};

}  // namespace Oakhaven::Sfxsynth
