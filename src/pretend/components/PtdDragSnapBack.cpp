#include "pretend/components/PtdDragSnapBack.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"

namespace Velmora::Pretend {

void PtdDragSnapBack::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdDraggable::InitComponent(sceneStarter, gameController);
    SetParent();
    if (!m_checkArea && m_dragTarget) m_checkArea = Platform::LayoutRectRef(&m_dragTarget->Owner());
}

bool PtdDragSnapBack::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_setDefaultEv.Matches(ev, scope, false)) {
        SetParent();
        return true;
    }
    if (m_snapBackEv.Matches(ev, scope, false)) {
        DelaySnapBack();
        return true;
    }
    return false;
}

void PtdDragSnapBack::UpdateComponent(float dt) {
    if (m_snapBackTween && !m_snapBackTween->UpdateTween(dt)) {
        m_snapBackTween = nullptr;
        if (PtdObject* owner = Owner()) owner->SetIsInAction(false);
    }
    // After the tween step, so a delayed return starts moving on the frame after it began,
    // as a one-frame wait would have it.
    if (m_snapBackPending) {
        const Platform::World* world = GetWorld();
        if (!world || world->FrameCount() != m_snapBackRequestFrame) {
            m_snapBackPending = false;
            SnapBack();
        }
    }
}

void PtdDragSnapBack::OnStartSwipe(const UI::SwipeEventData& ev) {
    if (m_lockSwipe) return;
    PtdDraggable::OnStartSwipe(ev);
}

void PtdDragSnapBack::OnSwiping(const UI::SwipeEventData& ev) {
    if (m_lockSwipe) return;
    PtdDraggable::OnSwiping(ev);
}

void PtdDragSnapBack::OnEndSwipe(const UI::SwipeEventData& ev) {
    PtdDraggable::OnEndSwipe(ev);
    // Also after a swipe whose start was refused: the object goes home all the same.
    if (!m_lockSwipe) SnapBack();
}

void PtdDragSnapBack::SetParent() {
    PtdObject* owner = Owner();
    if (!owner || !m_dragTarget) return;
    m_originParent.Reset(owner->Parent());
    m_originPos = m_dragTarget->AnchoredPosition();
    m_originHome.Reset(m_dragTarget->Owner().Parent());
}

void PtdDragSnapBack::SnapBack() {
    PtdObject* owner = Owner();
    if (!owner || !m_dragTarget) return;
    PtdObject* parent = m_originParent.Get();
    if (!parent) {
        // Nowhere to return to; a contact lock must not outlive the request.
        m_lockSwipe = false;
        return;
    }
    ReturnUnder(*parent, m_originHome.Get());
    owner->SetIsInAction(true);
    m_snapBackTween = StartMoveTo(m_originPos, m_snapBackDuration, [this] { m_lockSwipe = false; });
}

void PtdDragSnapBack::DelaySnapBack() {
    const Platform::World* world = GetWorld();
    m_snapBackRequestFrame = world ? world->FrameCount() : 0;
    m_snapBackPending = true;
}

}  // namespace Velmora::Pretend
