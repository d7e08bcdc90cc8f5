/*
 * Turns gestures on its object into calls on the manager. Start creates the gesture handler and
 * hooks up press, release and tap, Update drives it, and Click picks the manager's method by
 * m_action. The manager is fetched from its handle on each call, and without one the gesture has
 * no effect.
 */
#include "privacy/PrivacyPolicyButton.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "privacy/PrivacyPolicyManager.h"
#include "ui/CGestureHandler.h"

namespace PrivacyPolicy {

// Defined here, where CGestureHandler is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PrivacyPolicyButton::PrivacyPolicyButton() = default;
PrivacyPolicyButton::~PrivacyPolicyButton() = default;

void PrivacyPolicyButton::Start() {
    if (!m_manager)
        Velmora::Platform::Log::Error(Object().LogPrefix("PrivacyPolicyButton") + "m_manager is not set, taps do nothing");
    m_gestures = std::make_unique<Velmora::UI::CGestureHandler>(Object());
    m_gestures->SetTappable();
    m_gestures->SetPressable();
    m_gestures->OnStartPressListeners().Add(this, [this](Velmora::Platform::Vector2) { Press(); });
    m_gestures->OnEndPressListeners().Add(this, [this](float) { Release(); });
    m_gestures->OnTapListeners().Add(this, [this](Velmora::Platform::Vector2) { Click(); });
}

void PrivacyPolicyButton::Update(float dt) {
    // There is no handler until Start has run.
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

void PrivacyPolicyButton::Press() {
    if (PrivacyPolicyManager* manager = m_manager.Get()) manager->OnButtonPressed(Object().Rect());
}

void PrivacyPolicyButton::Release() {
    if (PrivacyPolicyManager* manager = m_manager.Get()) manager->OnButtonUnpressed(Object().Rect());
}

void PrivacyPolicyButton::Click() {
    PrivacyPolicyManager* manager = m_manager.Get();
    if (!manager) return;
    switch (m_action) {
        case PrivacyButtonAction::PrivacyPolicy: manager->PPClick(Object().Rect()); break;
        case PrivacyButtonAction::TermsOfService: manager->TOSClick(Object().Rect()); break;
        case PrivacyButtonAction::Accept: manager->AcceptClick(Object().Rect()); break;
    }
}

}  // namespace PrivacyPolicy
