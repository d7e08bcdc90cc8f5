// Event delivery and the per-frame walk of a play scene's objects.
#include <benchmark/benchmark.h>


#include "core/ISceneStarter.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/AllocationScope.h"

using namespace Velmora;
using namespace Velmora::Pretend;

namespace {

// Stands in for the real scene starter so a controller can start with no engine and no fellow
// controllers. Controllers() hands out a reference, so the empty list has to be a member and not a
// local.
class NoEngineStarter : public Core::ISceneStarter {
public:
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Core::ISceneController*>& Controllers() const override { return m_none; }

private:
    std::vector<Core::ISceneController*> m_none;
};

// A component with two filters of its own and no per-frame work, registered like every
// component of a scene file.
class FilteringComponent : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_filters;
    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_filters", m_filters);
    }
    // The base class sees each event first and its result is dropped. An inactive component then
    // answers false without looking at its filters; an active one answers true at the first filter
    // that matches.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        if (!IsActive()) return false;
        for (const BaseReceiverEv& f : m_filters)
            if (f.Matches(ev, scope, false)) return true;
        return false;
    }
};

struct Scene {
    Platform::World world;
    NoEngineStarter starter;
    PtdGameController* controller = nullptr;
    PtdObject* sender = nullptr;

    // Needs at least one object, because the sender is taken from child 0 of Main. The objects
    // must all hang under Main before the controller starts with Main as its main screen.
    explicit Scene(int objects) {
        world.Context().Types().Register<FilteringComponent>("BenchFilteringComponent");
        Platform::SceneObject* main = world.CreateObject("Main");
        for (int i = 0; i < objects; ++i) {
            Platform::SceneObject* o = world.CreateObject("Object" + std::to_string(i), main);
            o->AddBehaviour<PtdObject>();
            // Four components with two filters each give 8 filters per object, so 1,000 objects
            // carry 4,000 components and 8,000 filters.
            for (int c = 0; c < 4; ++c) {
                auto* comp = o->AddBehaviour<FilteringComponent>();
                for (int f = 0; f < 2; ++f) {
                    BaseReceiverEv filter;
                    filter.m_type = f == 0 ? EventScope::Global : EventScope::Internal;
                    // The ids run from ev_never_00 to ev_never_31, and none equals the ev_tap that
                    // is broadcast. A match would end a component's loop early and shorten the
                    // measured work.
                    filter.m_eventId = "ev_never_" + std::to_string(c) + std::to_string(f);
                    filter.m_senderId = "nobody";
                    comp->m_filters.push_back(filter);
                }
            }
        }
        controller = world.CreateObject("Controller")->AddBehaviour<PtdGameController>();
        controller->m_mainScreen.Reset(main);
        controller->StartSceneController(starter);
        sender = main->Child(0)->GetBehaviour<PtdObject>();
    }
};

// The goal is set for 1,000 objects; 100 shows the cost per object when everything is in cache.
void BM_BroadcastOverObjects(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    BaseSenderEv ev("player", "ev_tap");
    // Opened after the scene and the event are built, so that their allocations stay out of the
    // count.
    const Bench::AllocationScope allocations;
    for (auto _ : state) scene.controller->BroadcastEvent(*scene.sender, ev);
    state.counters["allocs_per_broadcast"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BroadcastOverObjects)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SceneControllerFrameOf1000Objects(benchmark::State& state) {
    Scene scene(1000);
    const Bench::AllocationScope allocations;
    // Calls the controller directly and not World::Step, which keeps the world's own frame loop
    // out of the time.
    for (auto _ : state) scene.controller->UpdateSceneController(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneControllerFrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, since each of them builds its scene inside its own function.
    // This call is why main is written out here.
    Platform::Log::SetStderrLevel(Platform::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
