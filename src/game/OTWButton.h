#pragma once
#include <memory>
#include <string>

#include "audio/SfxData.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Audio {
class SfxManager;
}
namespace Velmora::UI {
class CGestureHandler;
}

namespace Oakhaven::Treatworks {

class IButtonTarget;

// Binds a tap on its object to a named handler of a scene controller, for screens without
// a game controller (the menu). On press it plays its press tween and sound, on release its
// release tween; the tweens are the tween behaviours on its own object, by id, and are not
// meant to be registered by another chainer as well.
class OTWButton : public Velmora::Platform::Behaviour {
public:
    Velmora::Platform::Handle<IButtonTarget> m_target;
    std::string m_handler;
    std::string m_pressTweenId = "tw_press";
    std::string m_releaseTweenId = "tw_release";
    Velmora::Audio::SfxData m_pressSfx;

    template <class V>
    void Fields(V& v) {
        v("m_target", m_target);
        v("m_handler", m_handler);
        v("m_pressTweenId", m_pressTweenId);
        v("m_releaseTweenId", m_releaseTweenId);
        v("m_pressSfx", m_pressSfx);
    }

    OTWButton();
    ~OTWButton() override;

    void Start() override;
    void Update(float dt) override;

    // What a pointer does to it, callable directly as well.
    void Press();
    void Release();
    // Calls the handler; false when there is no target or it does not know the handler.
    bool Click();

    bool IsBound() const { return m_bound; }
    Velmora::Tween::CTweenChainer& Tweener() { return m_tweener; }

private:
    void PlayOnly(const std::string& play, const std::string& stop);

    std::unique_ptr<Velmora::UI::CGestureHandler> m_gestures;
    Velmora::Tween::CTweenChainer m_tweener;
    // The audio system's: none once it is gone, and a press is then silent.
    Velmora::Platform::Handle<Velmora::Audio::SfxManager> m_sfxManager;
    bool m_bound = false;
};

}  // namespace Oakhaven::Treatworks
