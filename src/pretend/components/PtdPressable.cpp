/*
 * Turns the gesture callbacks of the owner into events. InitComponent creates the timer and
 * registers three listeners, which OnDestroy removes again. While a press lasts, OnPress feeds the
 * timer, and m_isAdditive decides whether held time survives a release.
 */
#include "pretend/components/PtdPressable.h"

#include "pretend/PtdObject.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

void PtdPressable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_timer.emplace(m_duration);

    PtdObject* owner = Owner();
    if (!owner) return;
    owner->InitGestureHandler();
    UI::CGestureHandler* gestures = owner->Gestures();
    if (!gestures) return;
    gestures->SetPressable();
    gestures->OnStartPressListeners().Add(this, [this](Platform::Vector2 pos) { OnStartPress(pos); });
    gestures->OnPressingListeners().Add(this, [this](float dt) { OnPress(dt); });
    gestures->OnEndPressListeners().Add(this, [this](float total) { OnReleasePress(total); });
    // Set only once the listeners are in place, so OnDestroy has nothing to remove when the setup
    // stopped early.
    m_listenedOwner.Reset(owner);
}

void PtdPressable::OnDestroy() {
    // The handler belongs to the object and may outlive this component.
    PtdObject* owner = m_listenedOwner.Get();
    UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr;
    if (!gestures) return;
    gestures->OnStartPressListeners().RemoveOwner(this);
    gestures->OnPressingListeners().RemoveOwner(this);
    gestures->OnEndPressListeners().RemoveOwner(this);
    m_listenedOwner.Reset();
}

void PtdPressable::OnStartPress(Platform::Vector2 /*pos*/) {
    if (IsActive() && m_hasStartPressEv) BroadcastEvent(m_startPressEv);
}

void PtdPressable::OnPress(float dt) {
    if (!m_timer) return;
    // A true result means that the duration is not used up yet.
    if (m_timer->UpdateTimer(dt)) return;
    // An additive timer is dropped when it runs out, so further holding does nothing unless
    // m_isResetCounter builds a new one below.
    if (m_isAdditive)
        m_timer.reset();
    else
        m_timer->Reset();
    if (!IsActive() || !m_hasExceedEv) return;
    BroadcastEvent(m_exceedDurationEv);
    if (m_isResetCounter) m_timer.emplace(m_duration);
}

void PtdPressable::OnReleasePress(float /*dt*/) {
    // With a duration of 1, two holds of 0.6 seconds reach the limit during the second one when
    // additive; otherwise each starts from zero.
    if (!m_isAdditive && m_timer) m_timer->Reset();
    if (IsActive() && m_hasReleaseEv) BroadcastEvent(m_releaseEv);
}

std::optional<float> PtdPressable::HeldTime() const {
    if (!m_timer) return std::nullopt;
    return m_timer->GetCurrentTime();
}

}  // namespace Velmora::Pretend
