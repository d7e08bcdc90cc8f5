// One pointer move reaching a swiping gesture handler with four listeners: straight into the
// relay, through the world's pointer input (queue and routing), and as part of a whole frame.
// The shared allocation counter gives the heap allocations per move, which must be zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Image.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/PointerInput.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ui/CGestureHandler.h"
#include "support/AllocationScope.h"

namespace {

using namespace Velmora;
using Platform::Vector2;

// A pad in the middle of a 1000 x 1000 screen, pressed and dragged well past both thresholds,
// so every further move is a swiping step.
struct SwipingPad {
    Platform::World world;
    Platform::SceneObject* pad = nullptr;
    std::unique_ptr<UI::CGestureHandler> handler;
    long long heard = 0;  // listener calls

    SwipingPad() {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
        Platform::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->Rect().SetAnchors({0, 0}, {1, 1});
        canvas->Rect().SetSizeDelta({0, 0});
        pad = world.CreateObject("Pad", canvas);
        pad->Rect().SetSizeDelta({400, 400});
        pad->AddBehaviour<Platform::Image>();
        handler = std::make_unique<UI::CGestureHandler>(*pad);
        handler->SetDraggable();
        handler->OnStartSwipeListeners().Add([](const UI::SwipeEventData&) {});
        handler->OnEndSwipeListeners().Add([](const UI::SwipeEventData&) {});
        for (int i = 0; i < 4; ++i)
            handler->OnSwipingListeners().Add(
                [this](const UI::SwipeEventData& ev) { heard += ev.Delta.x != 0.0f; });
        world.Pointers().Down(0, {500, 500});
        world.Pointers().Move(0, {540, 500});
        world.Pointers().Move(0, {580, 500});
        world.Step(1.0f / 60.0f);
        if (!handler->IsSwiping()) std::abort();
        heard = 0;
    }
};

// Two points well away from the drag's start, visited in turn.
Vector2 PointFor(long long i) {
    return (i & 1) ? Vector2{620, 510} : Vector2{600, 490};
}

void Report(benchmark::State& state, std::uint64_t allocations, long long heard) {
    state.counters["allocs_per_move"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    if (allocations != 0) state.SkipWithError("heap allocation in steady state");
    if (heard != 4 * static_cast<long long>(state.iterations()))
        state.SkipWithError("the listeners did not hear every move");
}

void BM_RelayDispatchDrag(benchmark::State& state) {
    SwipingPad scene;
    Platform::PointerEventRelay* relay = scene.handler->EventTrigger();
    Platform::PointerEventData data;
    data.delta = {1, 0};
    data.dragging = true;
    long long i = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) {
        data.position = PointFor(i++);
        relay->Dispatch(Platform::PointerEventType::Drag, data);
    }
    Report(state, allocations.Allocations(), scene.heard);
}
BENCHMARK(BM_RelayDispatchDrag);

void BM_PointerInputMove(benchmark::State& state) {
    SwipingPad scene;
    Platform::PointerInput& pointers = scene.world.Pointers();
    long long i = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) {
        pointers.Move(0, PointFor(i++));
        pointers.Dispatch();
    }
    Report(state, allocations.Allocations(), scene.heard);
}
BENCHMARK(BM_PointerInputMove);

// The same move in a whole frame of this small world (input, updates, tasks, destruction).
void BM_WorldStepWithMove(benchmark::State& state) {
    SwipingPad scene;
    long long i = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.world.Pointers().Move(0, PointFor(i++));
        scene.world.Step(1.0f / 60.0f);
    }
    Report(state, allocations.Allocations(), scene.heard);
}
BENCHMARK(BM_WorldStepWithMove);

}  // namespace

BENCHMARK_MAIN();
