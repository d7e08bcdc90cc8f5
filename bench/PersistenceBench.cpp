#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/JsonDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/persistence/PtdPersister.h"

// Goal: saving and loading (Init) a ptddata.txt of 50 scenes x 100 objects x 8 pairs takes at
// most 40 ms each.

namespace {

namespace fs = std::filesystem;
using namespace Velmora;
using Pretend::KVData;
using Pretend::PtdPersister;
using Pretend::SaveObjectData;

constexpr int kScenes = 50;
constexpr int kObjects = 100;
constexpr int kPairs = 8;

// A data folder of its own, holding a played-through ptddata.txt.
class Folder {
public:
    Folder() : m_path(fs::temp_directory_path() / ("velmora-persist-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        m_world.Context().Environment().SetDataFolder(m_path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::uintmax_t FileSize() const { return fs::file_size(m_path / "ptddata.txt"); }
    // A persister on an object of its own, as the persisters system has it; a new one reads the
    // file again as after a restart.
    PtdPersister& NewPersister() {
        m_world.DestroySceneObjects();
        return *m_world.CreateObject("Ptd")->AddBehaviour<PtdPersister>();
    }

private:
    fs::path m_path;
    Platform::World m_world;
};

// What a game leaves after playing every scene: pairs as the objects and components write them.
void Fill(PtdPersister& persister) {
    for (int s = 0; s < kScenes; ++s) {
        persister.SetSceneData("scene_" + std::to_string(s));
        persister.ClearSaveables();
        for (int o = 0; o < kObjects; ++o) {
            auto record = std::make_shared<SaveObjectData>("Object" + std::to_string(o));
            record->AddPair(KVData("active0", o % 2));
            record->AddPair(KVData("active1", (o + 1) % 2));
            record->AddPair(KVData("tap_idx2", o % 5));
            record->AddPair(KVData("array_key3", "topping_" + std::to_string(o % 7)));
            record->AddPair(KVData("x", o * 13 - 540));
            record->AddPair(KVData("y", -(o * 17) + 960));
            record->AddPair(KVData("parent", o % 3 == 0 ? std::string() : "Object" + std::to_string(o - 1)));
            record->AddPair(KVData("collider_area", "Area" + std::to_string(o % 4)));
            persister.SetObjectData(record);
        }
    }
}

void BM_PtdPersister_Save(benchmark::State& state) {
    Folder folder;
    Serialization::JsonDataSerializer serializer;
    PtdPersister& persister = folder.NewPersister();
    persister.Init(serializer);
    Fill(persister);
    for (auto _ : state) persister.Save(serializer);
    state.counters["file_kB"] = static_cast<double>(folder.FileSize()) / 1024.0;
}
BENCHMARK(BM_PtdPersister_Save)->Unit(benchmark::kMillisecond);

void BM_PtdPersister_Init(benchmark::State& state) {
    Folder folder;
    Serialization::JsonDataSerializer serializer;
    {
        PtdPersister& persister = folder.NewPersister();
        persister.Init(serializer);
        Fill(persister);
        persister.Save(serializer);
    }
    for (auto _ : state) {
        PtdPersister& persister = folder.NewPersister();
        persister.Init(serializer);
        benchmark::DoNotOptimize(persister.Data().m_sceneData.data());
        if (persister.Data().m_sceneData.size() != static_cast<std::size_t>(kScenes)) {
            state.SkipWithError("the saved file did not load back");
            break;
        }
    }
    state.counters["file_kB"] = static_cast<double>(folder.FileSize()) / 1024.0;
}
BENCHMARK(BM_PtdPersister_Init)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
