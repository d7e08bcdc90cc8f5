// One event that reaches 200 counters and number records of a play scene loaded from a
// scene file, with the scene-state store of a real persisters system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/AllocationScope.h"

using namespace Velmora;
using namespace Velmora::Pretend;

namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, since opening an ofstream does not create them. The
// stream is a temporary, so the file is closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Half counters that announce every count, half number records; all hear "ev_tick".
std::string SceneText(int receivers, bool announce) {
    std::string objects = R"({"name": "Sender", "behaviours": [{"type": "PtdObject"}]})";
    // Spliced into both kinds of receiver, so one event matches them all. The ids must stay equal
    // to those of the BaseSenderEv the benchmark sends, or its broadcasts would match no receiver.
    const std::string filter = R"("m_type": "Global", "m_eventId": "ev_tick", "m_senderId": "bench")";
    for (int i = 0; i < receivers; ++i) {
        // The index keeps names and ids apart. Receiver 2 is object R2, a counter with sender id
        // c2; receiver 3 is object R3, which records under taps3 and, when announcing, sends as
        // r3.
        const std::string n = std::to_string(i);
        objects += R"(, {"name": "R)" + n + R"(", "behaviours": [{"type": "PtdObject"}, )";
        // Even indices become counters and odd ones records, so 200 receivers give 100 of each. At
        // one step per event, the maximum of 1000000000 keeps ev_full out of the measured work.
        if (i % 2 == 0)
            objects += R"({"type": "PtdCounter", "m_deltaEvs": [{)" + filter +
                       R"(, "m_delta": 1}], "m_hasCountEv": )" + std::string(announce ? "true" : "false") +
                       R"(, "m_onCountedEv": {"m_senderId": "c)" + n +
                       R"(", "m_eventId": "ev_count"}, "m_hasMaxEv": true, "m_maxCounter": 1000000000,
                         "m_onExceedMaxEv": {"m_eventId": "ev_full"}}]})";
        else
            objects += R"({"type": "PtdRecordNumber", "m_recordEvs": [{)" + filter +
                       R"(, "m_recordIds": ["taps)" + n + R"("], "m_onRecordedEv": {"m_senderId": ")" +
                       (announce ? "r" + n : "") + R"(", "m_eventId": ")" + (announce ? "ev_recorded" : "") +
                       R"("}}]}]})";
    }
    // The controller's object root is Canvas/Main, the parent of the sender and all receivers.
    // RecordScene looks objects up by these paths and writes the persisters template under the
    // name used here, so both places must change together.
    return R"({"format": "velmora-scene/1", "objects": [
      {"name": "Engine", "behaviours": [{"type": "VelEngine", "m_systemTemplates": ["templates/persisters.json"]}]},
      {"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
        {"name": "Main", "children": [)" +
           objects + R"(]}]},
      {"name": "Game", "behaviours": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "Game"}]},
        {"type": "PtdGameController", "m_screenId": "bench", "m_mainScreen": {"ref": "Canvas/Main"},
         "m_objectRoot": {"ref": "Canvas/Main"}, "m_layerGroup": {"ref": "Canvas/Main"}}]}]})";
}

// Owns the folder, context and world of one benchmark run. The world is built from the context, so
// the context is declared first and outlives it. The controller and sender are plain pointers into
// the world, valid only while it exists.
struct RecordScene {
    fs::path dir = fs::temp_directory_path() / ("velmora-record-bench-" + std::to_string(::getpid()));
    Platform::GameContext context;
    std::unique_ptr<Platform::World> world;
    PtdGameController* controller = nullptr;
    PtdObject* sender = nullptr;

    RecordScene(int receivers, bool announce) {
        // Runs within one process use the same folder name, so leftovers are cleared before new
        // files are written.
        fs::remove_all(dir);
        Write(dir / "content/app.json", R"({ "referenceResolution": [1000, 1000] })");
        Write(dir / "content/build.json", R"({ "scenes": ["bench"] })");
        Write(dir / "content/templates/persisters.json",
              R"({"format": "velmora-scene/1", "objects": [{"name": "Persisters",
                  "behaviours": [{"type": "GamePersisters"}],
                  "children": [{"name": "Scenes", "behaviours": [{"type": "PtdPersister"}]}]}]})");
        Write(dir / "content/scenes/bench.json", SceneText(receivers, announce));
        fs::create_directories(dir / "data");
        // Both sets of types are registered before the load, because the scene text names its
        // behaviours by type.
        Platform::RegisterPlatformTypes(context.Types());
        RegisterFrameworkTypes(context.Types());
        context.Environment().SetDataFolder(dir / "data");
        world = std::make_unique<Platform::World>(context);
        world->SetScreenSize({1000, 1000});
        world->Scenes().SetContentFolder((dir / "content").string());
        world->Scenes().LoadSceneNow("bench");
        world->Step(1.0f / 60.0f);
        controller = world->FindByPath("Game")->GetBehaviour<PtdGameController>();
        sender = world->FindByPath("Canvas/Main/Sender")->GetBehaviour<PtdObject>();
    }
    ~RecordScene() {
        world.reset();
        fs::remove_all(dir);
    }
};

// Goal: at most 20 us and no allocation per broadcast once every record exists. Arg 1: every
// receiver announces what it did, so one event sets off 200 more broadcasts over the scene;
// arg 0: they count and record silently.
void BM_BroadcastTo200CountersAndRecords(benchmark::State& state) {
    RecordScene scene(200, state.range(0) != 0);
    BaseSenderEv ev("bench", "ev_tick");
    // The first delivery makes the records and sizes the counted events' ids.
    for (int i = 0; i < 10; ++i) scene.controller->BroadcastEvent(*scene.sender, ev);
    // Opened after the warm-up deliveries, so scene loading and first-time record creation stay
    // out of the count.
    const Bench::AllocationScope allocations;
    for (auto _ : state) scene.controller->BroadcastEvent(*scene.sender, ev);
    // An average over the timed iterations: 500 allocations in 1000 broadcasts would show as 0.5.
    state.counters["allocs_per_broadcast"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BroadcastTo200CountersAndRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the log level is set before a benchmark runs.
int main(int argc, char** argv) {
    Platform::Log::SetStderrLevel(Platform::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
