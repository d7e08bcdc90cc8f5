// A scene file and its templates from the fuzzer's bytes, through the content checker and
// then into a world as the game loads it: every registered type, a few frames with taps, the
// saves a leave writes, and the scene loaded again from them.
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "targets/FuzzScratch.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

namespace fs = std::filesystem;
using namespace Velmora::Platform;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A content folder whose build list names the one scene "fuzz"; the input supplies the scene
// and the templates "templates/t1.json" to "templates/t4.json".
constexpr int kTemplates = 4;
struct SceneFolder {
    fs::path content;
    fs::path data;
    fs::path scene;
    fs::path templates[kTemplates];
};

const SceneFolder& Folder() {
    static const SceneFolder folder = [] {
        SceneFolder f;
        f.content = FuzzScratch::Folder("scene_file/content");
        f.data = FuzzScratch::Folder("scene_file/data");
        std::error_code ec;
        fs::create_directories(f.content / "scenes", ec);
        fs::create_directories(f.content / "templates", ec);
        f.scene = f.content / SceneManager::ScenePath("fuzz");
        for (int i = 0; i < kTemplates; ++i) {
            std::string name = "t";
            name += std::to_string(i + 1);
            name += ".json";
            f.templates[i] = f.content / "templates" / name;
        }
        FuzzScratch::Write(f.content / "build.json", R"({"scenes": ["fuzz"]})");
        FuzzScratch::Write(f.content / "app.json",
                           R"({"title": "Fuzz", "referenceResolution": [1080, 1920]})");
        return f;
    }();
    return folder;
}

void Tap(World& world, Vector2 at) {
    world.Pointers().Down(0, at);
    world.Step(kDt);
    world.Pointers().Move(0, at + Vector2{40.0f, -30.0f});
    world.Step(kDt);
    world.Pointers().Up(0, at + Vector2{40.0f, -30.0f});
    world.Step(kDt);
}

void Play(World& world) {
    world.SetScreenSize({1080.0f, 1920.0f});
    if (!world.Scenes().SetContentFolder(Folder().content)) return;
    if (!world.Scenes().LoadSceneNow("fuzz")) return;
    world.Step(kDt);
    Tap(world, {540.0f, 960.0f});
    Tap(world, {200.0f, 400.0f});
    for (int i = 0; i < 3 && !world.QuitRequested(); ++i) world.Step(kDt);
    // Leaving saves; coming back reads the saves.
    world.NotifyAppLeave(AppLeave::Background);
    world.Scenes().LoadScene("fuzz");
    world.Step(kDt);
    world.Step(kDt);
    world.NotifyAppLeave(AppLeave::Quit);
}
}  // namespace

int FuzzSceneFile(const std::uint8_t* data, std::size_t size) {
    // The scene, then each template after a NUL byte; a part not given leaves no file.
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const SceneFolder& folder = Folder();
    std::size_t split = rest.find('\0');
    FuzzScratch::Write(folder.scene, rest.substr(0, split));
    for (const fs::path& file : folder.templates) {
        std::error_code ec;
        if (split == std::string_view::npos) {
            fs::remove(file, ec);
            continue;
        }
        rest.remove_prefix(split + 1);
        split = rest.find('\0');
        FuzzScratch::Write(file, rest.substr(0, split));
    }
    FuzzScratch::Clear(folder.data);

    Guid::SeedAll(1);
    GameContext context;
    Oakhaven::Treatworks::RegisterEveryContentType(context.Types());
    context.InstallLinks(std::make_unique<RecordingLinkOpener>());
    context.Environment().SetDataFolder(folder.data);

    std::vector<std::string> problems;
    ContentChecker::Run(context, folder.content, problems);

    World world(context);
    Play(world);
    return 0;
}

}  // namespace Velmora::Fuzz
