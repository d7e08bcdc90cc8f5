// An input script read from the fuzzer's bytes and played into a small world whose objects
// its targets can name.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/InputScript.h"
#include "platform/World.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

using namespace Velmora::Platform;

namespace {
// Long enough for the corpus's scripts to play out their first events; an input may ask for
// any frame, and only the frames up to here are played.
constexpr long long kMaxFrames = 240;
}  // namespace

int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::vector<std::string> errors;
    if (!script.LoadText(text, "fuzz_input.json", errors)) return 0;

    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->Rect().SetSizeDelta({1080.0f, 1920.0f});
    SceneObject* main = world.CreateObject("Main", canvas);
    SceneObject* button = world.CreateObject("PlayButton", main);
    button->Rect().SetSizeDelta({300.0f, 200.0f});
    button->Rect().SetAnchoredPosition({120.0f, -340.0f});

    const long long last = std::min(script.LastFrame() + 1, kMaxFrames);
    for (long long frame = 1; frame <= last && !world.QuitRequested(); ++frame) {
        script.Apply(world, frame);
        world.Step(1.0f / 60.0f);
    }
    return 0;
}

}  // namespace Velmora::Fuzz
