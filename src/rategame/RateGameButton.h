#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::UI {
class CGestureHandler;
}

namespace RateGameSystem {

class RateGameManager;

// A button of the rate prompt: a tap on its object hands its name to the manager, which
// plays the button's press tween and answers ("ok", "no", or any other name to close).
class RateGameButton : public Velmora::Platform::Behaviour {
public:
    Velmora::Platform::Handle<RateGameManager> m_manager;
    std::string m_buttonName;

    template <class V>
    void Fields(V& v) {
        v("m_manager", m_manager);
        v("m_buttonName", m_buttonName);
    }

    RateGameButton();
    ~RateGameButton() override;

    void Start() override;
    void Update(float dt) override;
    // What a tap does, callable directly as well.
    void Click();

private:
    std::unique_ptr<Velmora::UI::CGestureHandler> m_gestures;
};

}  // namespace RateGameSystem
