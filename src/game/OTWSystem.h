#pragma once
#include <string>
#include <string_view>

#include "ads/BannerAdmobData.h"
#include "ads/InterstitialAdmobData.h"
#include "ads/InterstitialAppLovinData.h"
#include "ads/InterstitialKidozData.h"
#include "ads/KidozData.h"
#include "ads/VideoAdData.h"
#include "core/PtdSystem.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "pretend/ICurrentMusic.h"

namespace Velmora::Audio {
class SfxManager;
}
namespace Velmora::Serialization {
class GamePersisters;
}
namespace Velmora::Pretend {
class PtdPersister;
}
namespace Velmora::Monetization {
class AdSystem;
class AdInterstitialManager;
class AdMobBannerView;
}  // namespace Velmora::Monetization
namespace CrossPromo {
class CrossPromoManager;
}

namespace Oakhaven::Treatworks {

// The game's own long-lived system: the music of the menu and of the play scenes, the sound
// and music switches, the ads switch with the start-up of the ad networks, the interstitial
// cadence, the banner's visibility and the more-games link.
//
// The ad module and the cross-promotion system are reached through lookups on the engine; in a
// build without them the lookups find none and every step that needs them is skipped.
class OTWSystem : public Velmora::Pretend::PtdSystem, public Velmora::Pretend::ICurrentMusic {
public:
    static constexpr std::string_view m_bgmMenu = "bg_kids_menu";
    static constexpr std::string_view m_bgmGame = "bg_kids_gameplay";

    std::string MoreAndroid1 = "market://search?q=pub:Oakhaven";
    std::string MoreAmazon = "amzn://apps/android?s=Oakhaven";
    bool m_adsOn = false;
    Velmora::Monetization::KidozData m_kidozData;
    Velmora::Monetization::VideoAdData m_rewardVideoAd;
    int m_interstitialAdsFrequency = 3;
    Velmora::Monetization::InterstitialAdmobData m_interstitialAdmob;
    Velmora::Monetization::InterstitialAppLovinData m_interstitialAppLovin;
    Velmora::Monetization::InterstitialKidozData m_interstitialKidoz;
    Velmora::Monetization::VideoAdData m_interstitialVideoAd;
    Velmora::Monetization::BannerAdmobData m_bannerAdmob;
    bool m_hideBanner = false;
    bool m_isUsingOneBGM = false;

    template <class V>
    void Fields(V& v) {
        PtdSystem::Fields(v);
        v("MoreAndroid1", MoreAndroid1);
        v("MoreAmazon", MoreAmazon);
        v("m_adsOn", m_adsOn);
        v("m_kidozData", m_kidozData);
        v("m_rewardVideoAd", m_rewardVideoAd);
        v("m_interstitialAdsFrequency", m_interstitialAdsFrequency);
        v("m_interstitialAdmob", m_interstitialAdmob);
        v("m_interstitialAppLovin", m_interstitialAppLovin);
        v("m_interstitialKidoz", m_interstitialKidoz);
        v("m_interstitialVideoAd", m_interstitialVideoAd);
        v("m_bannerAdmob", m_bannerAdmob);
        v("m_hideBanner", m_hideBanner);
        v("m_isUsingOneBGM", m_isUsingOneBGM);
    }

    // Wishes of the menu (set while it starts), read on scene changes and when the banner loads.
    bool m_isShowBannerOnMenu = false;
    bool m_isShowInterstitialOnMenu = false;

    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void OnChangeScene(int index) override;

    bool ShouldShowAds() const { return m_adsOn; }
    // Logs the wish; the banner view follows it only once it has loaded an ad.
    void ShowBanner(bool flag);
    void IncrementAdCounter();
    void HideBannerInMenu(bool isHide) { m_isShowBannerOnMenu = !isHide; }
    void HideInterstitialInMenu(bool isHide) { m_isShowInterstitialOnMenu = !isHide; }
    const std::string& MoreGameLink() const { return IsAmazon ? MoreAmazon : MoreAndroid1; }

    // On means a volume above 0; switching sets 1.0 or 0.0, live and in the stored settings.
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    bool IsBGMOn() const;
    void SetIsBGMOn(bool on);

    // The music the last scene change put on; "" before the first one.
    std::string GetCurrentBGM() const override { return m_currentBGM; }

    // The ad start-up: half a second after the system starts, the ad networks that the
    // settings switch on are created; with ads off nothing is.
    Velmora::Platform::Task InitAds();
    // True once the start-up has gone past the ads switch with ads on.
    bool AdsStarted() const { return m_adsStarted; }

    // The banner view's reports. A banner that loaded while the menu is open takes the menu's wish.
    void OnBannerLoaded();
    void OnBannerFailedToLoad(std::string_view message);
    bool IsBannerLoaded() const { return m_bannerLoaded; }

    int CurrentScene() const { return m_currentScene; }

private:
    // Lookups of systems that may be missing from the build; none means the steps are skipped.
    static Velmora::Platform::Handle<Velmora::Monetization::AdSystem> FindAdSystem(
        Velmora::Core::VelEngine& engine);
    static Velmora::Platform::Handle<CrossPromo::CrossPromoManager> FindCrossPromoManager(
        Velmora::Core::VelEngine& engine);
    void TellCrossPromoAdsStatus();
    void StartRewardedVideo();
    void StartInterstitials();
    void StartBanner();
    void AddIntervalToInterstitials();
    void ApplyBannerVisibility(bool flag);

    // A player holds the clip, playing or about to start: a clip requested in this frame has
    // not reached its source yet and must not be requested twice.
    bool IsMusicHeld(std::string_view name) const;
    void PlayMusic(std::string_view name);
    void StopMusic(std::string_view name);
    void StoreVolumes();

    // Other systems and their parts: none once destroyed, and every step that needs one is skipped.
    Velmora::Platform::Handle<Velmora::Monetization::AdSystem> m_adsSystem;
    Velmora::Platform::Handle<Velmora::Monetization::AdInterstitialManager> m_interstitialManager;
    Velmora::Platform::Handle<Velmora::Audio::SfxManager> m_sfxManager;
    Velmora::Platform::Handle<Velmora::Serialization::GamePersisters> m_persisters;
    Velmora::Platform::Handle<Velmora::Pretend::PtdPersister> m_ptdPersister;
    // Made by this system's ad start-up for itself alone, and kept as long as the system lives.
    Velmora::Monetization::AdMobBannerView* m_banner = nullptr;
    Velmora::Platform::Handle<CrossPromo::CrossPromoManager> m_crossPromoManager;
    bool m_bannerLoaded = false;
    bool m_adsStarted = false;
    int m_currentScene = 0;
    std::string m_currentBGM;
};

}  // namespace Oakhaven::Treatworks
