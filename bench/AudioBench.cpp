// One frame of SfxManager::UpdateAudio over a pool of 32 players (goal: under 5 us), with
// some players sounding endlessly and the rest at rest. Heap allocations made during the
// measured frames are counted: the steady state must make none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/AllocationScope.h"

namespace {

using namespace Velmora;
namespace fs = std::filesystem;

constexpr int kPool = 32;

// A one-second 44.1 kHz mono 16-bit clip.
void WriteWav(const fs::path& file) {
    // Two bytes a sample: 44100 samples make 88200 bytes of sound.
    const std::uint32_t rate = 44100, samples = rate, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the number's bytes as they lie in memory, which matches WAV's little-endian order
    // only on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus the samples,
    // gives 88236.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

void BM_SfxUpdateAudio(benchmark::State& state) {
    const int sounding = static_cast<int>(state.range(0));
    // The process id keeps benchmarks running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora_audio_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    WriteWav(dir / "audio" / "pour.wav");

    Platform::World world;
    world.Context().Clips().SetContentFolder(dir);
    Platform::SceneObject* root = world.CreateObject("SfxManager");
    auto* manager = root->AddBehaviour<Audio::SfxManager>();
    manager->m_path = "audio";
    for (int i = 0; i < kPool; ++i) {
        Platform::SceneObject* player = world.CreateObject("Sound" + std::to_string(i), root);
        auto* source = player->AddBehaviour<Platform::AudioSource>();
        auto* sound = player->AddBehaviour<Audio::CSound>();
        // Each player is wired to its source and put in the pool before InitAudioManager runs on
        // the manager.
        sound->m_audioSource.Reset(source);
        manager->m_sources.emplace_back(sound);
    }
    manager->InitAudioManager();
    for (int i = 0; i < sounding; ++i) manager->PlaySound("pour", -1);
    // One frame outside the measurement, so that the work of starting sounds is not counted as
    // steady state.
    manager->UpdateAudio(1.0f / 60.0f);  // the sounds start

    // Opened after the setup and the first frame, so their allocations stay out of the count.
    const Bench::AllocationScope allocations;
    for (auto _ : state) manager->UpdateAudio(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Allocations()) /
                                                            static_cast<double>(state.iterations()));
    // Asked after the loop: a 0 in a run with sounding players shows that the clip was no longer
    // playing, so the timing is not of the intended load.
    state.counters["sounding"] = static_cast<double>(manager->IsSoundPlaying("pour") ? sounding : 0);

    std::error_code ec;
    fs::remove_all(dir, ec);
}
// The whole pool at rest, a quarter of it sounding, and all 32 players sounding.
BENCHMARK(BM_SfxUpdateAudio)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
