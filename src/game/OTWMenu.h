#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ISceneController.h"
#include "game/IButtonTarget.h"
#include "game/MenuStartSfx.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace Velmora::Audio {
class SfxManager;
}
namespace Velmora::Pretend {
class PtdPersister;
}
namespace Velmora::Serialization {
class GamePersisters;
}

namespace Oakhaven::Treatworks {

class OTWSystem;

// The main menu's scene controller: applies the menu's banner and interstitial wishes, shows
// the sound and music switches, greets the player, and offers the buttons' handlers
// "ToGame", "OnMoreGames1", "ToggleSound" and "ToggleBGM". It can also show a first-time
// hint (m_firstTapHint) until the play button is tapped for the first time.
class OTWMenu : public Velmora::Platform::Behaviour, public Velmora::Core::ISceneController, public IButtonTarget {
public:
    // The off looks of the two switches; each optional.
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_soundOffBtn;
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_BGMOffBtn;
    std::vector<MenuStartSfx> m_onStartSfx;
    bool m_hideBannerInMenu = false;
    bool m_hideInterstitialInMenu = false;
    std::string m_defaultPlayScene;
    // Optional: shown (a pulsing hand over the play button) until the play button has been
    // tapped once; from then on it stays hidden, after a restart too ("first_tap" in the
    // scene-state store's record store).
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_firstTapHint;

    template <class V>
    void Fields(V& v) {
        v("m_soundOffBtn", m_soundOffBtn);
        v("m_BGMOffBtn", m_BGMOffBtn);
        v("m_onStartSfx", m_onStartSfx);
        v("m_hideBannerInMenu", m_hideBannerInMenu);
        v("m_hideInterstitialInMenu", m_hideInterstitialInMenu);
        v("m_defaultPlayScene", m_defaultPlayScene);
        v("m_firstTapHint", m_firstTapHint);
    }

    // The record-store key that says the first tap has been made.
    static constexpr const char* kFirstTapKey = "first_tap";

    void InitSceneController(Velmora::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Velmora::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    void ToGame();
    void OnMoreGames1();
    void ToggleSound();
    void ToggleBGM();

    bool HasHandler(std::string_view handler) const override;
    bool InvokeHandler(std::string_view handler) override;

    OTWSystem* System() const { return m_system.Get(); }
    Velmora::Audio::SfxManager* Sfx() const { return m_sfxManager.Get(); }

private:
    void RenderSoundBtn();
    void RenderBGMBtn();
    void PlayOnStartSfx();
    void StopOnStartSfx();
    void RenderFirstTapHint();
    // Remembers (and writes at once) that the first tap has been made.
    void StoreFirstTap();

    // The engine's systems and their parts: none once destroyed, and what needs one does nothing.
    Velmora::Platform::Handle<OTWSystem> m_system;
    Velmora::Platform::Handle<Velmora::Serialization::GamePersisters> m_persisters;
    Velmora::Platform::Handle<Velmora::Pretend::PtdPersister> m_ptdPersister;
    Velmora::Platform::Handle<Velmora::Audio::SfxManager> m_sfxManager;
};

}  // namespace Oakhaven::Treatworks
