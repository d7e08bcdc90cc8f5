/*
 * Runs a consent panel that shows on the first start until it is accepted. StartSystem decides
 * whether to show it; UpdateSystem then waits out the delay and plays the appear tween, and
 * OnAppeared unlocks the buttons. AcceptClick locks them again, stores the answer and plays the
 * disappear tween, after which the object is switched off. While m_lockButton is set, the button
 * handlers return without doing anything.
 */
#include "privacy/PrivacyPolicyManager.h"

#include "core/GamePersisters.h"
#include "core/PtdSystem.h"
#include "core/VelEngine.h"
#include "game/OverlayExt.h"
#include "platform/GameContext.h"
#include "platform/LayoutRect.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "privacy/PrivacyPolicyPersister.h"

namespace PrivacyPolicy {

using Velmora::Platform::LayoutRect;
using Velmora::Platform::Log;

namespace {
constexpr Velmora::Platform::Vector3 kPressedScale{0.95f, 0.95f, 1.0f};
constexpr Velmora::Platform::Vector3 kRestScale{1.0f, 1.0f, 1.0f};
}  // namespace

PrivacyPolicyManager::PrivacyPolicyManager() = default;
PrivacyPolicyManager::~PrivacyPolicyManager() = default;

void PrivacyPolicyManager::StartSystem(Velmora::Core::VelEngine& engine) {
    auto* system = engine.GetSystem<Velmora::Pretend::PtdSystem>();
    m_system = system;
    auto* persisters = engine.GetSystem<Velmora::Serialization::GamePersisters>();
    m_gamePersisters = persisters;
    PrivacyPolicyPersister* persister = persisters ? persisters->GetPersister<PrivacyPolicyPersister>() : nullptr;
    m_persister = persister;
    if (!persister)
        Log::Error(Object().LogPrefix("PrivacyPolicyManager") +
                   "no PrivacyPolicyPersister among the persisters, the consent panel does not show");

    // Without a persister the answer could be neither read nor kept, so the panel stays hidden. A
    // missing PtdSystem does not hide it; only one that is present and inactive does.
    if (!persister || !persister->FirstStart() || (system && !system->m_active)) {
        Object().SetActive(false);
        return;
    }
    Oakhaven::Treatworks::OverlayExt::RaiseToTop(Object());
    Object().SetActive(true);
    // The object is active during the delay, so its content is made transparent until the tween or
    // OnAppeared shows it.
    if (Velmora::Platform::CanvasGroup* content = m_content.Get()) content->SetAlpha(0.0f);
    m_appearTimer.emplace(m_appearDelay);
    m_lockButton = true;
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    // A false result is taken as the end of the delay. The timer is cleared so that the tween
    // starts only once.
    if (m_appearTimer && !m_appearTimer->UpdateTimer(dt)) {
        m_appearTimer.reset();
        PlayPanelTween("tw_appear", &PrivacyPolicyManager::OnAppeared);
    }
    if (m_tweener) m_tweener->Update(dt);
    // The finished chain is destroyed here, after its Update has returned, because the done
    // callback belongs to the chain itself.
    if (m_dropTweener) {
        m_tweener.reset();
        m_dropTweener = false;
    }
}

void PrivacyPolicyManager::OnChangeScene(int) {
    if (Object().ActiveSelf()) Oakhaven::Treatworks::OverlayExt::RaiseToTop(Object());
}

void PrivacyPolicyManager::PlayPanelTween(std::string_view id, void (PrivacyPolicyManager::*done)()) {
    m_tweener = std::make_unique<Velmora::Tween::CTweenChainer>();
    m_tweener->Add(Object(), true);
    // Clears a drop still pending for the previous chain, which would otherwise destroy the new
    // one.
    m_dropTweener = false;
    if (m_tweener->PlayExistingTween({id}, [this, done] {
            // Set before done runs, since OnAppeared reads the flag to learn whether a tween was
            // played.
            m_dropTweener = true;
            (this->*done)();
        }))
        return;
    // No such tween: the chain goes at once and done is called directly with the flag still false,
    // so the panel's flow continues without an animation.
    m_tweener.reset();
    (this->*done)();
}

void PrivacyPolicyManager::OnAppeared() {
    // Without an appear tween the content would stay invisible.
    if (Velmora::Platform::CanvasGroup* content = m_content.Get(); content && !m_dropTweener) content->SetAlpha(1.0f);
    m_lockButton = false;
}

void PrivacyPolicyManager::OnDisappeared() {
    m_lockButton = false;
    Object().SetActive(false);
}

void PrivacyPolicyManager::OnButtonPressed(LayoutRect& clickedImage) {
    if (m_lockButton) return;
    clickedImage.SetLocalScale(kPressedScale);
}

void PrivacyPolicyManager::OnButtonUnpressed(LayoutRect& clickedImage) {
    if (m_lockButton) return;
    clickedImage.SetLocalScale(kRestScale);
}

void PrivacyPolicyManager::PPClick(LayoutRect& clickedImage) {
    if (m_lockButton) return;
    GetWorld()->Context().Links().Open(m_privacyPolicyURL);
    clickedImage.SetLocalScale(kRestScale);
}

void PrivacyPolicyManager::TOSClick(LayoutRect& clickedImage) {
    if (m_lockButton) return;
    GetWorld()->Context().Links().Open(m_termsOfServiceURL);
    clickedImage.SetLocalScale(kRestScale);
}

void PrivacyPolicyManager::AcceptClick(LayoutRect& clickedImage) {
    if (m_lockButton) return;
    // Restored before locking, as a release that arrives under the lock is ignored and would leave
    // the button shrunken.
    clickedImage.SetLocalScale(kRestScale);
    // Held until OnDisappeared, so a second tap cannot restart the tween.
    m_lockButton = true;
    // Written before the panel goes, so that quitting during the tween still counts.
    if (PrivacyPolicyPersister* persister = m_persister.Get()) {
        persister->SetFirstStart(false);
        persister->Save();
    }
    PlayPanelTween("tw_disappear", &PrivacyPolicyManager::OnDisappeared);
}

}  // namespace PrivacyPolicy
