/*
 * Decides when the rating prompt may open, plays its tweens and carries out the player's answer.
 * StartSystem finds the link and the persister, without which Show returns early. A press goes
 * from OnButtonPress through the button's tween to Answer, which hides the panel, stores a yes or
 * no and opens the link on yes. Both tweeners are stepped in UpdateSystem.
 */
#include "rategame/RateGameManager.h"

#include <limits>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/PtdSystem.h"
#include "core/VelEngine.h"
#include "game/OverlayExt.h"
#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "rategame/RatePersister.h"

namespace RateGameSystem {

using Velmora::Platform::Log;
using Velmora::Platform::SceneObject;

void RateGameManager::StartSystem(Velmora::Core::VelEngine& engine) {
    const std::string where = Object().LogPrefix("RateGameManager");
    auto* system = engine.GetSystem<Velmora::Pretend::PtdSystem>();
    m_system = system;
    // Without a PtdSystem the Android link is chosen.
    m_url = system && system->IsAmazon ? m_rateGameUrlAmazon : m_rateGameUrlAndroid;
    if (m_url.empty()) Log::Warning(where + "no rating link for this store, the prompt never opens");

    auto* audio = engine.GetSystem<Velmora::Audio::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
    auto* persisters = engine.GetSystem<Velmora::Serialization::GamePersisters>();
    m_gamePersisters = persisters;
    m_persister = persisters ? persisters->GetPersister<RatePersister>() : nullptr;
    if (!m_persister) Log::Error(where + "no RatePersister among the persisters, the prompt never opens");

    for (const auto* button : {&m_buttonClose, &m_buttonYes, &m_buttonNo})
        if (SceneObject* obj = button->Get()) m_buttonPressTweener.Add(*obj, true);
    SceneObject* view = m_viewObj.Get();
    if (!view) {
        Log::Error(where + "m_viewObj is not set, the prompt never opens");
        return;
    }
    m_visibilityTweener.Add(*view, true);
    Oakhaven::Treatworks::OverlayExt::RaiseToTop(*view);
}

void RateGameManager::UpdateSystem(float dt) {
    m_buttonPressTweener.Update(dt);
    m_visibilityTweener.Update(dt);
}

void RateGameManager::OnChangeScene(int) {
    if (SceneObject* view = m_viewObj.Get()) Oakhaven::Treatworks::OverlayExt::RaiseToTop(*view);
}

void RateGameManager::Show(bool checkCounter) {
    RatePersister* persister = m_persister.Get();
    SceneObject* view = m_viewObj.Get();
    if (!persister || !view || persister->StopRateGame() || m_url.empty()) return;
    // With m_showCounter at 3, a count of 2 returns here and a count of 3 opens the prompt.
    // Passing false skips this test but not the ones above.
    if (checkCounter && persister->RateGameCount() < m_showCounter) return;
    // Counting starts afresh once the prompt opens; this changes memory only, and the file follows
    // at the next save.
    persister->SetRateGameCount(0);
    Oakhaven::Treatworks::OverlayExt::RaiseToTop(*view);
    view->SetActive(true);
    m_visibilityTweener.PlayExistingTween({std::string_view("tw_show")});
}

void RateGameManager::Hide() {
    // From here IsShown is false, so further presses are ignored.
    if (SceneObject* view = m_viewObj.Get()) view->SetActive(false);
    m_visibilityTweener.PlayExistingTween({std::string_view("tw_hide")});
}

void RateGameManager::AddCount() {
    RatePersister* persister = m_persister.Get();
    if (!persister) return;
    // For example 4 becomes 5, -7 becomes 1 and the largest int stays as it is.
    const int count = persister->RateGameCount();
    // A hand-edited file may hold any number; counting on never wraps it round.
    if (count < std::numeric_limits<int>::max()) persister->SetRateGameCount(count < 0 ? 1 : count + 1);
}

// Uses the same threshold as Show, so a count equal to m_showCounter already passes; without a
// persister it is false.
bool RateGameManager::IsExceedCounter() const {
    const RatePersister* persister = m_persister.Get();
    return persister && persister->RateGameCount() >= m_showCounter;
}

bool RateGameManager::IsShown() const {
    const SceneObject* view = m_viewObj.Get();
    return view && view->ActiveSelf();
}

void RateGameManager::OnButtonPress(const std::string& buttonName) {
    // A child taps again and again: the first press of a shown prompt decides.
    if (!IsShown() || m_buttonPressTweener.IsPlaying()) return;
    if (Velmora::Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("pop", 1, 0.0f, false);
    // The name "ok" gives the id "onpressok".
    const std::string id = std::string(kPressTweenPrefix) + buttonName;
    // A button without its press tween answers at once rather than never.
    if (!m_buttonPressTweener.PlayExistingTween({std::string_view(id)}, [this, buttonName] { Answer(buttonName); }))
        Answer(buttonName);
}

void RateGameManager::Answer(const std::string& buttonName) {
    Hide();
    const bool yes = buttonName == kYes;
    if (!yes && buttonName != kNo) return;
    // The flag must be set before SaveAll for the file to hold it, and both come before the link
    // opens, so the answer is already stored if the player leaves the game for the store.
    if (RatePersister* persister = m_persister.Get()) persister->SetStopRateGame(true);
    if (Velmora::Serialization::GamePersisters* persisters = m_gamePersisters.Get()) persisters->SaveAll();
    if (yes) GetWorld()->Context().Links().Open(m_url);
}

}  // namespace RateGameSystem
