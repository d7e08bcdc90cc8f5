// Collision at release and the per-frame work of falling objects and their collision tasks.
// Goals: a collision task built at release against 500 colliders in under 50 us; one frame
// with 20 falling objects and 20 collision tasks of 100 candidates each in under 100 us,
// with no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/CanvasScaler.h"
#include "platform/World.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/controllers/PtdCollisionController.h"
#include "pretend/controllers/PtdGroundController.h"
#include "util/LayoutRectExt.h"
#include "support/AllocationScope.h"

using namespace Velmora;
using namespace Velmora::Pretend;

namespace {

class NoEngineStarter : public Core::ISceneStarter {
public:
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Core::ISceneController*>& Controllers() const override { return m_none; }

private:
    std::vector<Core::ISceneController*> m_none;
};

// Falls a little and climbs back on alternate frames: the real gravity component lands
// within a second, and what is measured here is a steady frame of falling.
class HoveringGravityable : public PtdComponentBase, public virtual IGravityable {
public:
    Platform::LayoutRect* GroundedArea() const override { return Owner()->RootTransform(); }
    Platform::Rect GroundBound() const override { return LayoutRectExt::RectAgainstRoot(*GroundedArea()); }
    bool ShouldFall() const override { return m_shouldFall; }
    void SetShouldFall(bool v) override { m_shouldFall = v; }
    bool BeganLanded() const override { return m_beganLanded; }
    void SetBeganLanded(bool v) override { m_beganLanded = v; }
    void OnFalling(float dt) override {
        m_down = !m_down;
        LayoutRectExt::AddPosY(*GroundedArea(), (m_down ? -60.0f : 60.0f) * dt);
    }
    bool HasGrounded(float) override { return true; }

private:
    bool m_shouldFall = false;
    bool m_beganLanded = false;
    bool m_down = false;
};

// A canvas of 1080 by 1920 with a main screen and a game controller.
struct Scene {
    Scene() {
        world.SetScreenSize({1080, 1920});
        Platform::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::CanvasScaler>()->Refresh();
        main = world.CreateObject("Main", canvas);
        main->Rect().SetSizeDelta({1080, 1920});
        gc = world.CreateObject("Game")->AddBehaviour<PtdGameController>();
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }
    PtdObject* Object(const std::string& name, Platform::Vector2 pos, Platform::Vector2 size,
                      const std::string& areaId, const std::string& triggerOther) {
        Platform::SceneObject* o = world.CreateObject(name, main);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        auto* obj = o->AddBehaviour<PtdObject>();
        auto* c = o->AddBehaviour<PtdCollider>();
        ColliderData area;
        area.m_id = areaId;
        area.m_area = Platform::LayoutRectRef(o);
        c->m_colliders.push_back(area);
        if (!triggerOther.empty()) {
            CollisionData t;
            t.m_colliderId = areaId;
            t.m_otherColliderId = triggerOther;
            t.m_senderEv = BaseSenderEv(areaId, "ev_landed_in_" + triggerOther);
            c->m_collisionTriggers.push_back(t);
        }
        return obj;
    }
    template <class T>
    T* Controller() const {
        for (const auto& c : gc->Controllers())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    Platform::World world;
    NoEngineStarter starter;
    Platform::SceneObject* main = nullptr;
    PtdGameController* gc = nullptr;
};

// 500 colliders, all standing in the released object's column (the worst case: every one
// is a candidate), a fifth of them near.
void BM_CollisionTaskAtRelease(benchmark::State& state) {
    Scene scene;
    PtdObject* dropped = scene.Object("Dropped", {0, 0}, {100, 100}, "dropped", "cup_0");
    for (int i = 0; i < 500; ++i)
        scene.Object("Cup" + std::to_string(i), {static_cast<float>(i % 50), -900.0f + 3.6f * i}, {120, 20},
                     "cup_" + std::to_string(i), "");
    scene.gc->StartSceneController(scene.starter);
    auto* collision = scene.Controller<PtdCollisionController>();
    IComponent& collider = *dropped->ComponentSystem().Components().front();
    for (auto _ : state) {
        collision->ProcessInteraction(*dropped);
        collision->OnProcessedComponent(collider);  // drops the task again
    }
    state.counters["candidates"] = 500;
}
BENCHMARK(BM_CollisionTaskAtRelease)->Unit(benchmark::kMicrosecond);

// 20 objects in the air above a stack of 100 candidates, falling and tested every frame.
// 40 wide and 5 apart: no faller stands in another's column.
void BM_FrameWithFallingObjects(benchmark::State& state) {
    Scene scene;
    std::vector<PtdObject*> fallers;
    for (int i = 0; i < 20; ++i) {
        PtdObject* f = scene.Object("Faller" + std::to_string(i), {-427.5f + 45.0f * i, 600}, {40, 40},
                                    "piece_" + std::to_string(i), "shelf");
        f->Object().AddBehaviour<HoveringGravityable>();
        fallers.push_back(f);
    }
    for (int i = 0; i < 100; ++i)
        scene.Object("Shelf" + std::to_string(i), {0, -900.0f + 12.0f * i}, {1000, 8},
                     "shelf_" + std::to_string(i), "");
    scene.gc->StartSceneController(scene.starter);
    for (PtdObject* f : fallers) {
        scene.gc->ProcessComponentInteraction(*f);
        f->SetIsInAction(false);
    }
    auto* collision = scene.Controller<PtdCollisionController>();
    if (collision->CollisionTasks().size() != 20 ||
        collision->CollisionTasks()[0]->CheckedColliders().size() != 100) {
        state.SkipWithError("the scene is not the one measured");
        return;
    }
    for (int i = 0; i < 4; ++i) scene.gc->UpdateSceneController(1.0f / 60.0f);  // warm up
    const Bench::AllocationScope allocations;
    for (auto _ : state) scene.gc->UpdateSceneController(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
    if (collision->CollisionTasks().size() != 20) state.SkipWithError("a task ended during the run");
}
BENCHMARK(BM_FrameWithFallingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
