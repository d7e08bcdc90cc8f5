// A sound recipe of the content tool, parsed and, when it is short, rendered as the tool
// would write it.
#include <string_view>

#include "sfxsynth/Recipe.h"
#include "sfxsynth/RecipeParser.h"
#include "sfxsynth/Synthesizer.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

namespace {
// Rendering costs time in proportion to the clip: longer clips are parsed only.
constexpr int kMaxRenderedSamples = Oakhaven::Sfxsynth::Recipe::kSampleRate / 2;
}  // namespace

int FuzzSfxRecipe(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Oakhaven::Sfxsynth::Recipe recipe;
    if (Oakhaven::Sfxsynth::RecipeParser::Parse(text, recipe)) return 0;
    const int samples = Oakhaven::Sfxsynth::Synthesizer::SampleCount(recipe);
    if (samples > 0 && samples <= kMaxRenderedSamples) Oakhaven::Sfxsynth::Synthesizer::Render(recipe);
    return 0;
}

}  // namespace Velmora::Fuzz
