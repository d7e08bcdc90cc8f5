/*
 * Pairs each harness function with its corpus name, in a table built on the first call and shared
 * afterwards.
 */
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

const std::vector<Harness>& Harnesses() {
    static const std::vector<Harness> harnesses = {
        {"scene_file", &FuzzSceneFile}, {"saved_data", &FuzzSavedData}, {"input_script", &FuzzInputScript},
        {"sfx_recipe", &FuzzSfxRecipe}, {"wav", &FuzzWavFile},          {"png", &FuzzPngImage},
    };
    return harnesses;
}

}  // namespace Velmora::Fuzz
