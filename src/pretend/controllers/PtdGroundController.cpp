#include "pretend/controllers/PtdGroundController.h"

#include <algorithm>

#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

namespace {

template <class T>
bool Contains(const std::vector<Platform::Handle<T>>& list, const T* item) {
    for (const auto& h : list)
        if (h.Get() == item) return true;
    return false;
}

}  // namespace

PtdGroundController::PtdGroundController(IGameController& controller) : m_controller(controller) {}

void PtdGroundController::OnStartGame() {}
void PtdGroundController::OnExitGame() {}

void PtdGroundController::RetainComponent(IComponent& comp) {
    auto* ground = dynamic_cast<IGroundable*>(&comp);
    if (ground && !Contains(m_groundables, ground)) m_groundables.emplace_back(ground);
}

void PtdGroundController::BeginInteraction(PtdObject& obj) {
    // Picked up in mid-fall: the hand holds it now, so the fall must not drag it down (or
    // land it) under the finger. Its next release starts a new fall.
    IGravityable* gravityable = obj.ComponentSystem().GetComponent<IGravityable>();
    if (!gravityable || !gravityable->ShouldFall()) return;
    gravityable->SetShouldFall(false);
    std::erase_if(m_gravityables, [gravityable](const auto& h) { return h.Get() == gravityable; });
}

void PtdGroundController::ProcessInteraction(PtdObject& obj) {
    IGravityable* gravityable = obj.ComponentSystem().GetComponent<IGravityable>();
    if (!gravityable) return;
    // Released while still settling from an earlier drop: start over from here rather than
    // finish a bounce towards the old resting height.
    if (gravityable->ShouldFall()) gravityable->SetShouldFall(false);
    gravityable->SetShouldFall(true);
    obj.SetIsInAction(true);
    if (!Contains(m_gravityables, gravityable)) m_gravityables.emplace_back(gravityable);
}

void PtdGroundController::OnProcessedComponent(IComponent& comp) {
    PtdObject* owner = comp.Owner();
    if (!owner) return;
    IGravityable* gravityable = owner->ComponentSystem().GetComponent<IGravityable>();
    if (!gravityable) return;
    gravityable->SetShouldFall(false);
    std::erase_if(m_gravityables, [gravityable](const auto& h) { return h.Get() == gravityable; });
}

void PtdGroundController::UpdateController(float dt) {
    // Index loop: a report below reaches the other controllers before this loop goes on.
    for (std::size_t i = 0; i < m_gravityables.size(); ++i) {
        IGravityable* gravityable = m_gravityables[i].Get();
        if (!gravityable || !gravityable->ShouldFall()) continue;
        if (gravityable->BeganLanded()) {
            if (!gravityable->HasGrounded(dt)) continue;
            gravityable->SetShouldFall(false);
            if (PtdObject* owner = gravityable->Owner()) owner->SetIsInAction(false);
            m_controller.OnComponentProcessed(this, *gravityable);
            continue;
        }
        gravityable->OnFalling(dt);
        const Platform::LayoutRect* area = gravityable->GroundedArea();
        if (TouchesGround(*gravityable) || (area && ReachedCanvasBottom(*area)))
            gravityable->SetBeganLanded(true);
    }
}

bool PtdGroundController::TouchesGround(const IGravityable& gravityable) const {
    for (const auto& h : m_groundables)
        if (const IGroundable* ground = h.Get(); ground && ground->IsGrounded(gravityable)) return true;
    return false;
}

bool PtdGroundController::ReachedCanvasBottom(const Platform::LayoutRect& area) {
    // The same measure as LayoutRectExt::IsOutOfHeight, lower side only, so that the
    // gravityable's push-up rule sees the object as out of the canvas too.
    const float canvasBottom = -LayoutRectExt::CenterRootPoint(area).y;
    const float bottom = area.AnchoredPosition().y - area.RectSize().y / 2.0f;
    return bottom - CanvasBottomGap < canvasBottom;
}

}  // namespace Velmora::Pretend
