/*
 * Moves an object with the finger and keeps the game controller informed. InitComponent finds the
 * rectangle to move and hooks the three swipe callbacks to the owner's gesture handler. An
 * accepted start sets m_hasDragged and marks the owner busy; swiping and release act only while
 * that flag is set, and release undoes both. ReturnUnder and StartMoveTo are the two halves of a
 * return home, which subclasses call in that order because the target position is relative to the
 * restored parent.
 */
#include "pretend/components/PtdDraggable.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "ui/CGestureHandler.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

using Platform::LayoutRect;
using Platform::Vector2;

PtdDraggable::PtdDraggable() = default;
// Defined here because m_moveTween owns a CTweenMove, which the header only forward-declares;
// deleting it needs the full type.
PtdDraggable::~PtdDraggable() = default;

void PtdDraggable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();

    Core::VelEngine* engine = sceneStarter.Engine();
    if (!engine) engine = Core::VelEngine::Of(*GetWorld());
    Audio::AudioSystem* audio = engine ? engine->GetSystem<Audio::AudioSystem>() : nullptr;
    m_sfxManager.Reset(audio ? audio->GetManager<Audio::SfxManager>() : nullptr);

    PtdObject* owner = Owner();
    // Without an owner there is no drag target and no listener, so the component never reacts to a
    // swipe.
    if (!owner) return;
    m_dragTarget = owner->RootTransform() ? owner->RootTransform() : &owner->Object().Rect();
    if (m_isUsingBorder && !m_border)
        Platform::Log::Error(Object().LogPrefix() + std::string(TypeName()) +
                             " keeps the object inside a border but has no m_border");

    owner->InitGestureHandler();
    UI::CGestureHandler* gestures = owner->Gestures();
    if (!gestures) return;
    gestures->SetDraggable();
    // Virtual calls: the variants' hooks run, and listeners added by others stay.
    gestures->OnStartSwipeListeners().Add(this, [this](const UI::SwipeEventData& ev) { OnStartSwipe(ev); });
    gestures->OnSwipingListeners().Add(this, [this](const UI::SwipeEventData& ev) { OnSwiping(ev); });
    gestures->OnEndSwipeListeners().Add(this, [this](const UI::SwipeEventData& ev) { OnEndSwipe(ev); });
    // OnDestroy goes through this handle, so it looks for the listeners on the owner they were
    // added to, even if Owner() gives another by then.
    m_listenedOwner.Reset(owner);
}

void PtdDraggable::OnDestroy() {
    // The handler belongs to the object and may outlive this component.
    PtdObject* owner = m_listenedOwner.Get();
    UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr;
    if (!gestures) return;
    // The callbacks capture this, so leaving one behind would let a later swipe call into a
    // destroyed component. Removal goes by owner and leaves other listeners in place.
    gestures->OnStartSwipeListeners().RemoveOwner(this);
    gestures->OnSwipingListeners().RemoveOwner(this);
    gestures->OnEndSwipeListeners().RemoveOwner(this);
    m_listenedOwner.Reset();
}

bool PtdDraggable::CanStartDrag() const {
    const PtdObject* owner = Owner();
    // Busy covers a drag in progress as well as a return tween in the subclasses, so an object
    // cannot be caught on its way home.
    return IsActive() && owner && !owner->IsInAction();
}

void PtdDraggable::OnStartSwipe(const UI::SwipeEventData&) {
    // A refused start leaves m_hasDragged false, which makes the rest of that swipe do nothing in
    // this class.
    if (!CanStartDrag() || !m_gameController || !m_dragTarget) return;
    PtdObject& owner = *Owner();
    m_gameController->BeginComponentInteraction(owner);
    if (m_hasBeginEv) BroadcastEvent(m_beginEv);
    if (!m_parentRemains) {
        if (LayoutRect* root = m_gameController->MainRoot()) {
            m_dragTarget->Owner().SetParent(&root->Owner(), true);
        } else if (!m_reportedNoRoot) {
            m_reportedNoRoot = true;
            Platform::Log::Error(
                Object().LogPrefix() + std::string(TypeName()) +
                " found no object root on the game controller; the object is dragged where it is");
        }
        // The parent object link is separate from the scene parent changed above, and it is
        // cleared even when no root was found. Neither is restored on release here; subclasses do
        // that through ReturnUnder.
        owner.SetParent(nullptr);
    }
    // Has to follow the change of parent, so that the object becomes last among its new siblings
    // and not its old ones.
    if (!m_siblingRemains) m_dragTarget->Owner().SetAsLastSibling();
    owner.SetIsInAction(true);
    // From here on OnEndSwipe must run to free the owner again.
    m_hasDragged = true;
    PlaySfx(m_beginDragSfx);
}

void PtdDraggable::OnSwiping(const UI::SwipeEventData& ev) {
    if (!IsDragging() || !m_dragTarget) return;
    Vector2 movement = ev.Delta;
    // If both axis flags are set, the horizontal one wins.
    if (m_onlyHorizontalMove) movement.y = 0.0f;
    else if (m_onlyVerticalMove) movement.x = 0.0f;
    LayoutRectExt::SetScaledPos(*m_dragTarget, movement);
    if (m_isUsingBorder) CheckOutOfBorder();
}

// Compares edges by treating both anchored positions as centres in the same space. With a border
// 400 wide centred on 0 and an object 100 wide, an x of 180 puts the right edge at 230, past 200,
// so x becomes 0 + 200 - 50 = 150.
void PtdDraggable::CheckOutOfBorder() {
    const LayoutRect* border = m_border.Get();
    if (!border || !m_dragTarget) return;
    const Vector2 p = m_dragTarget->AnchoredPosition();
    const Vector2 s = m_dragTarget->RectSize();
    const Vector2 b = border->AnchoredPosition();
    const Vector2 bs = border->RectSize();
    // One axis per step: the other one follows on the next swiping step.
    if (p.x + s.x / 2 > b.x + bs.x / 2) LayoutRectExt::SetX(*m_dragTarget, b.x + bs.x / 2 - s.x / 2);
    else if (p.x - s.x / 2 < b.x - bs.x / 2) LayoutRectExt::SetX(*m_dragTarget, b.x - bs.x / 2 + s.x / 2);
    else if (p.y + s.y / 2 > b.y + bs.y / 2) LayoutRectExt::SetY(*m_dragTarget, b.y + bs.y / 2 - s.y / 2);
    else if (p.y - s.y / 2 < b.y - bs.y / 2) LayoutRectExt::SetY(*m_dragTarget, b.y - bs.y / 2 + s.y / 2);
}

void PtdDraggable::OnEndSwipe(const UI::SwipeEventData&) {
    // Not gated on the active flag: a drag that began always ends cleanly.
    if (!m_hasDragged) return;
    PtdObject* owner = Owner();
    // The controller is told while the owner still counts as busy and m_hasDragged is still set.
    if (owner && m_gameController) m_gameController->ProcessComponentInteraction(*owner);
    m_hasDragged = false;
    PlaySfx(m_endDragSfx);
    // Freed before the end event goes out, so a listener already finds the owner available. A
    // subclass that starts a return marks it busy again after this method.
    if (owner) owner->SetIsInAction(false);
    if (m_hasEndEv) BroadcastEvent(m_endEv);
}

void PtdDraggable::PlaySfx(const Audio::SfxData& sfx) const {
    // Without a sound manager the drag goes on silently.
    if (Audio::SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}

void PtdDraggable::PlaySfx(std::span<const Audio::SfxData> sfxs) const {
    if (Audio::SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfxs);
}

void PtdDraggable::ReturnUnder(PtdObject& parent, Platform::SceneObject* home) {
    // Both links are restored: the parent object here, the scene parent of the rectangle at the
    // end. Without a drag target only the first one changes.
    if (PtdObject* owner = Owner()) owner->SetParent(&parent);
    if (!m_dragTarget) return;
    Platform::SceneObject& parentObject = parent.RootTransform() ? parent.RootTransform()->Owner() : parent.Object();
    // The rectangle it sat in may be an area inside the parent; anywhere else falls back to
    // the parent itself.
    if (!home || !(home == &parentObject || home->IsDescendantOf(&parentObject))) home = &parentObject;
    m_dragTarget->Owner().SetParent(home, true);
}

// The returned tween stays owned by this component. The caller must step it with UpdateTween until
// that returns false, and must not delete it. A new call reuses the same tween, so it replaces a
// move still under way.
Tween::CTweenMove* PtdDraggable::StartMoveTo(Vector2 pos, float duration, Tween::OnCompleteCallback onComplete) {
    if (!m_dragTarget) return nullptr;
    Platform::SceneObject* target = &m_dragTarget->Owner();
    // Built on first use only; the position and duration given here are written again below, so
    // first and later runs share one path.
    if (!m_moveTween)
        m_moveTween = std::make_unique<Tween::CTweenMove>(target, pos, duration, Tween::Easing::Linear,
                                                          Tween::TargetType::LayoutRect);
    Tween::MoveData& step = m_moveTween->m_data.front();
    step.m_pos = pos;
    // A negative duration is raised to 0, so -1 gives a move of no length.
    step.m_tween.m_timeData->m_duration = RangeData(duration < 0.0f ? 0.0f : duration);
    // Replaced on each run, even by an empty callback, so that one from an earlier move cannot
    // fire again.
    m_moveTween->SetCompleteCallback(std::move(onComplete));
    m_moveTween->Start();
    return m_moveTween.get();
}

}  // namespace Velmora::Pretend
