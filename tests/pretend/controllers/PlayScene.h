// A small play scene built in code for the collision and scene-structure tests: a 1080 by
// 1920 canvas (its scaler lays it over a screen of that size, so the canvas centre is the
// origin of every box and the canvas bottom is at y = -960), a main screen, a layer group
// and a game controller started by a starter without an engine; the physical components
// (gravity, ground, layering, respawn) are the real ones.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/CanvasScaler.h"
#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdCollider.h"
#include "pretend/IComponentController.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "pretend/components/PtdRespawnable.h"
#include "pretend/events/CollisionSenderEv.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"
#include "support/EventRecorder.h"
#include "support/NoEngineStarter.h"

namespace Velmora::Pretend::Testing {

using BareStarter = Velmora::Testing::NoEngineStarter;
using Velmora::Testing::EventRecorder;

// A ground that counts the times it answered that a falling object touches it.
class CountingGround : public PtdGroundable {
public:
    mutable int grounded = 0;
    bool IsGrounded(const IGravityable& g) const override {
        const bool touches = PtdGroundable::IsGrounded(g);
        grounded += touches ? 1 : 0;
        return touches;
    }
};

// Hears the processed reports of the other controllers.
class ReportWatcher : public IComponentController {
public:
    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent&) override {}
    void OnProcessedComponent(IComponent& comp) override { processed.push_back(&comp); }
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
    std::vector<IComponent*> processed;
};

// Counts Reinit calls on any component.
class ReinitCounter : public PtdComponentBase {
public:
    int reinits = 0;
    void Reinit() override { ++reinits; }
};

inline CollisionData Trigger(std::string colliderId, std::string otherId, std::string eventId,
                             ComparisonType colliderRule = ComparisonType::Match,
                             ComparisonType otherRule = ComparisonType::Match) {
    CollisionData t;
    t.m_colliderId = std::move(colliderId);
    t.m_comparisonCollider = colliderRule;
    t.m_otherColliderId = std::move(otherId);
    t.m_comparisonOther = otherRule;
    t.m_senderEv = BaseSenderEv("collider", std::move(eventId));
    return t;
}

class PlayScene {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    PlayScene() {
        world.SetScreenSize({1080, 1920});
        canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::CanvasScaler>()->Refresh();
        main = world.CreateObject("Main", canvas);
        main->Rect().SetSizeDelta({1080, 1920});
        layer = world.CreateObject("Layer", main);
        layer->Rect().SetSizeDelta({1080, 1920});
        gc = world.CreateObject("Game")->AddBehaviour<PtdGameController>();
        gc->m_screenId = "test";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(layer);
    }

    // A scene object with a PtdObject, centred at pos in its parent (the main screen).
    Platform::SceneObject* Object(const std::string& name, Platform::Vector2 pos, Platform::Vector2 size,
                                  Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = world.CreateObject(name, parent ? parent : main);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        o->AddBehaviour<PtdObject>();
        return o;
    }
    // A plain child used as a collision area.
    Platform::SceneObject* Area(Platform::SceneObject* owner, const std::string& name, Platform::Vector2 pos,
                                Platform::Vector2 size) {
        Platform::SceneObject* a = world.CreateObject(name, owner);
        a->Rect().SetAnchoredPosition(pos);
        a->Rect().SetSizeDelta(size);
        return a;
    }
    // A collider whose one area is the object's own rectangle, named areaId.
    PtdCollider* Collider(Platform::SceneObject* o, const std::string& areaId,
                          std::vector<CollisionData> triggers = {}) {
        auto* c = o->AddBehaviour<PtdCollider>();
        ColliderData area;
        area.m_id = areaId;
        area.m_area = Platform::LayoutRectRef(o);
        c->m_colliders.push_back(area);
        c->m_collisionTriggers = std::move(triggers);
        return c;
    }

    // The physical components, over the object's own rectangle.
    PtdGravityable* Gravity(Platform::SceneObject* o) { return o->AddBehaviour<PtdGravityable>(); }
    template <class G = PtdGroundable>
    G* Ground(Platform::SceneObject* o) {
        G* g = o->AddBehaviour<G>();
        g->m_groundArea = Platform::LayoutRectRef(o);
        return g;
    }
    PtdLayerable* Layerable(Platform::SceneObject* o) {
        auto* l = o->AddBehaviour<PtdLayerable>();
        l->m_layerableArea = Platform::LayoutRectRef(o);
        return l;
    }
    PtdRespawnable* Respawnable(Platform::SceneObject* o, float respawnTime) {
        auto* r = o->AddBehaviour<PtdRespawnable>();
        r->m_respawnTime = respawnTime;
        return r;
    }

    void Start() { gc->StartSceneController(starter); }
    void Frame(float dt = kDt) { gc->UpdateSceneController(dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    PtdObject* Ptd(Platform::SceneObject* o) const { return o->GetBehaviour<PtdObject>(); }
    void Release(Platform::SceneObject* o) { gc->ProcessComponentInteraction(*Ptd(o)); }
    // A release as the draggable component makes it: process, then clear the busy mark.
    void Drop(Platform::SceneObject* o) {
        Release(o);
        Ptd(o)->SetIsInAction(false);
    }
    void Grab(Platform::SceneObject* o) { gc->BeginComponentInteraction(*Ptd(o)); }

    template <class T>
    T* Controller() const {
        for (const auto& c : gc->Controllers())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    Platform::World world;
    BareStarter starter;
    Platform::SceneObject* canvas = nullptr;
    Platform::SceneObject* main = nullptr;
    Platform::SceneObject* layer = nullptr;
    PtdGameController* gc = nullptr;
};

}  // namespace Velmora::Pretend::Testing
