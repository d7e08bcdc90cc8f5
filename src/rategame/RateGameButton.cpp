/*
 * Turns a tap on the button's object into a call to the manager with the button's name; Start
 * builds the gesture handler that Update then steps.
 */
#include "rategame/RateGameButton.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "rategame/RateGameManager.h"
#include "ui/CGestureHandler.h"

namespace RateGameSystem {

RateGameButton::RateGameButton() = default;
RateGameButton::~RateGameButton() = default;

void RateGameButton::Start() {
    if (!m_manager) Velmora::Platform::Log::Error(Object().LogPrefix("RateGameButton") + "m_manager is not set, taps do nothing");
    m_gestures = std::make_unique<Velmora::UI::CGestureHandler>(Object());
    m_gestures->SetTappable();
    m_gestures->OnTapListeners().Add(this, [this](Velmora::Platform::Vector2) { Click(); });
}

void RateGameButton::Update(float dt) {
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

void RateGameButton::Click() {
    // The handle is resolved at each tap, so once the manager is gone a tap does nothing.
    if (RateGameManager* manager = m_manager.Get()) manager->OnButtonPress(m_buttonName);
}

}  // namespace RateGameSystem
