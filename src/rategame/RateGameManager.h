#pragma once
#include <string>
#include <string_view>

#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "pretend/IRateGame.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Audio {
class SfxManager;
}
namespace Velmora::Pretend {
class PtdSystem;
}
namespace Velmora::Serialization {
class GamePersisters;
}

namespace RateGameSystem {

class RatePersister;

// The long-lived system that asks the player to rate the game: scenes count good moments
// and ask for the prompt; it opens over whatever scene is running, and once the player has
// answered yes or no it never opens again (the answer is kept in "ratedata.txt"). Yes opens
// the store's rating link.
class RateGameManager : public Velmora::Platform::Behaviour,
                        public Velmora::Core::ISystem,
                        public Velmora::Pretend::IRateGame {
public:
    static constexpr std::string_view kYes = "ok";
    static constexpr std::string_view kNo = "no";
    static constexpr std::string_view kPressTweenPrefix = "onpress";

    // The prompt panel, with the tweens "tw_show" and "tw_hide"; drawn over every scene.
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_viewObj;
    // Each carries its press tween, "onpress" followed by its button name.
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_buttonClose;
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_buttonYes;
    Velmora::Platform::Handle<Velmora::Platform::SceneObject> m_buttonNo;
    int m_showCounter = 0;
    std::string m_rateGameUrlIOS;
    std::string m_rateGameUrlAndroid;
    std::string m_rateGameUrlAmazon;

    template <class V>
    void Fields(V& v) {
        v("m_viewObj", m_viewObj);
        v("m_buttonClose", m_buttonClose);
        v("m_buttonYes", m_buttonYes);
        v("m_buttonNo", m_buttonNo);
        v("m_showCounter", m_showCounter);
        v("m_rateGameUrlIOS", m_rateGameUrlIOS);
        v("m_rateGameUrlAndroid", m_rateGameUrlAndroid);
        v("m_rateGameUrlAmazon", m_rateGameUrlAmazon);
    }

    // ISystem
    void InitSystem() override {}
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float dt) override;
    // Keeps the panel over the scene that has just loaded.
    void OnChangeScene(int index) override;

    // IRateGame
    void Show(bool checkCounter) override;
    void AddCount() override;
    bool IsExceedCounter() const override;

    void Hide();
    // "ok" and "no" answer for good; any other name only closes the prompt. Acts once the
    // button's press tween has played; presses while one plays are ignored.
    void OnButtonPress(const std::string& buttonName);

    const std::string& Url() const { return m_url; }
    bool IsShown() const;

private:
    void Answer(const std::string& buttonName);

    // The engine's systems and their parts: none once gone, and what needs one is skipped.
    Velmora::Platform::Handle<Velmora::Pretend::PtdSystem> m_system;
    Velmora::Platform::Handle<Velmora::Audio::SfxManager> m_sfxManager;
    Velmora::Platform::Handle<Velmora::Serialization::GamePersisters> m_gamePersisters;
    Velmora::Platform::Handle<RatePersister> m_persister;
    Velmora::Tween::CTweenChainer m_buttonPressTweener;
    Velmora::Tween::CTweenChainer m_visibilityTweener;
    std::string m_url;
};

}  // namespace RateGameSystem
