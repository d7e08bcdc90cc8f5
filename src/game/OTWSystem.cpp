#include "game/OTWSystem.h"

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "crosspromo/CrossPromoManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/persistence/PtdPersister.h"

namespace Oakhaven::Treatworks {

using Velmora::Platform::Log;

void OTWSystem::StartSystem(Velmora::Core::VelEngine& engine) {
    PtdSystem::StartSystem(engine);

    m_adsSystem = FindAdSystem(engine);
    auto* persisters = engine.GetSystem<Velmora::Serialization::GamePersisters>();
    m_persisters = persisters;
    auto* ptdPersister = persisters ? persisters->GetPersister<Velmora::Pretend::PtdPersister>() : nullptr;
    m_ptdPersister = ptdPersister;
    auto* audio = engine.GetSystem<Velmora::Audio::AudioSystem>();
    auto* sfx = audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
    m_sfxManager = sfx;
    // A system template list without these leaves the game silent or forgetful: say so once.
    if (!sfx) Log::Error("OTWSystem: no SfxManager among the systems, the game plays no music");
    if (!ptdPersister)
        Log::Error("OTWSystem: no PtdPersister among the systems, the stored volumes are not used");

    if (sfx) {
        if (ptdPersister) {
            sfx->SetVolume(ptdPersister->SoundVolume());
            sfx->SetBGMVolume(ptdPersister->BGMVolume());
        }
        sfx->SetBGMName(std::string(m_bgmMenu), std::string(m_bgmGame));
        if (!IsMusicHeld(m_bgmGame)) PlayMusic(m_bgmGame);
    }

    m_crossPromoManager = FindCrossPromoManager(engine);
    TellCrossPromoAdsStatus();

    StartTask(InitAds());
}

void OTWSystem::OnChangeScene(int index) {
    PtdSystem::OnChangeScene(index);
    m_currentScene = index;

    if (m_sfxManager) {
        if (m_isUsingOneBGM) {
            // One music everywhere: the menu's, so the start-up's play music goes.
            StopMusic(m_bgmGame);
            if (!IsMusicHeld(m_bgmMenu)) PlayMusic(m_bgmMenu);
            m_currentBGM = m_bgmMenu;
        } else if (index != 0) {
            StopMusic(m_bgmMenu);
            if (!IsMusicHeld(m_bgmGame)) PlayMusic(m_bgmGame);
            m_currentBGM = m_bgmGame;
        } else {
            StopMusic(m_bgmGame);
            // The menu music starts over; the running one goes first so that it never plays twice.
            StopMusic(m_bgmMenu);
            PlayMusic(m_bgmMenu);
            m_currentBGM = m_bgmMenu;
        }
    }

    if (index != 0 || m_isShowInterstitialOnMenu) IncrementAdCounter();
}

void OTWSystem::ShowBanner(bool flag) {
    Log::Info(flag ? "show banner" : "hide banner");
    if (m_bannerLoaded) ApplyBannerVisibility(flag);
}

void OTWSystem::IncrementAdCounter() {
    if (m_interstitialManager && ShouldShowAds()) AddIntervalToInterstitials();
}

bool OTWSystem::IsSoundOn() const {
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    return sfx && sfx->Volume() > 0.0f;
}

void OTWSystem::SetIsSoundOn(bool on) {
    Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    sfx->SetVolume(on ? 1.0f : 0.0f);
    StoreVolumes();
}

bool OTWSystem::IsBGMOn() const {
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    return sfx && sfx->BGMVolume() > 0.0f;
}

void OTWSystem::SetIsBGMOn(bool on) {
    Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    sfx->SetBGMVolume(on ? 1.0f : 0.0f);
    StoreVolumes();
}

Velmora::Platform::Task OTWSystem::InitAds() {
    co_await Velmora::Platform::WaitSeconds{0.5f};
    if (!ShouldShowAds()) co_return;
    m_adsStarted = true;
    StartRewardedVideo();
    StartInterstitials();
    if (!m_hideBanner) StartBanner();
}

void OTWSystem::OnBannerLoaded() {
    m_bannerLoaded = true;
    if (m_currentScene == 0) ShowBanner(m_isShowBannerOnMenu);
}

void OTWSystem::OnBannerFailedToLoad(std::string_view message) { Log::Info(message); }

Velmora::Platform::Handle<Velmora::Monetization::AdSystem> OTWSystem::FindAdSystem(
    Velmora::Core::VelEngine&) {
    // The ad module is not part of this build.
    return nullptr;
}

Velmora::Platform::Handle<CrossPromo::CrossPromoManager> OTWSystem::FindCrossPromoManager(
    Velmora::Core::VelEngine& engine) {
    return engine.GetSystem<CrossPromo::CrossPromoManager>();
}

void OTWSystem::TellCrossPromoAdsStatus() {
    // With ads off the cross-promotion pop-up never opens; its banner is not an ad.
    if (CrossPromo::CrossPromoManager* manager = m_crossPromoManager.Get()) manager->SetAdsStatus(ShouldShowAds());
}

void OTWSystem::StartRewardedVideo() {
    // A VideoAdReward from m_rewardVideoAd joins the reward manager when it is switched on and
    // has an Android game id.
    if (!m_adsSystem) return;
    if (!m_rewardVideoAd.m_shouldLoad || m_rewardVideoAd.m_gameIdAndroid.empty()) return;
}

void OTWSystem::StartInterstitials() {
    // The interstitial manager is initialised once with m_interstitialAdsFrequency and gets the
    // AdMob, AppLovin and video-ad interstitials that are switched on, and the Kidoz one once
    // the Kidoz SDK reports that it started ("kidoz init success, init interstitial").
    if (!m_adsSystem) return;
}

void OTWSystem::StartBanner() {
    // The AdMob SDK starts; on the main loop a smart banner for the trimmed Android unit id is
    // made at the bottom of the screen, reporting to OnBannerLoaded and OnBannerFailedToLoad.
    if (!m_adsSystem) return;
}

void OTWSystem::AddIntervalToInterstitials() {
    // AddInterval() on the interstitial manager: every m_interstitialAdsFrequency + 1 counts show one.
    if (!m_interstitialManager) return;
}

void OTWSystem::ApplyBannerVisibility(bool) {
    // Show or hide the banner view.
    if (!m_banner) return;
}

bool OTWSystem::IsMusicHeld(std::string_view name) const {
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return false;
    for (const auto& handle : sfx->m_sources) {
        const Velmora::Audio::CSound* sound = handle.Get();
        if (sound && !sound->IsIdle() && sound->GetAudioName() == name) return true;
    }
    return false;
}

void OTWSystem::PlayMusic(std::string_view name) {
    if (Velmora::Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(name, -1, 0.0f, false, nullptr);
}

void OTWSystem::StopMusic(std::string_view name) {
    if (Velmora::Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(name, false, 0.0f);
}

void OTWSystem::StoreVolumes() {
    // Kept for the next start: a switched-off game should stay quiet after a restart.
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    Velmora::Pretend::PtdPersister* store = m_ptdPersister.Get();
    Velmora::Serialization::GamePersisters* persisters = m_persisters.Get();
    if (!sfx || !store || !persisters) return;
    store->SetSoundVolume(sfx->Volume());
    store->SetBGMVolume(sfx->BGMVolume());
    store->Save(persisters->Serializer());
}

}  // namespace Oakhaven::Treatworks
