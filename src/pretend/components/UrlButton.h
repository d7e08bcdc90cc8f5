#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Vector2.h"
#include "tween/CTweenChainer.h"

namespace Velmora::UI {
class CGestureHandler;
}

namespace Velmora::Tween {
class CTweenScale;
}

namespace Velmora::Pretend {

// A pulsing button on a UI object that opens a store or web link when tapped.
class UrlButton : public Platform::Behaviour {
public:
    // The store link to open.
    std::string LinkAndroid;

    template <class V>
    void Fields(V& v) {
        v("LinkAndroid", LinkAndroid);
    }

    UrlButton();
    ~UrlButton() override;

    void Start() override;
    void Update(float dt) override;

    void OnTap(Platform::Vector2 pos);

    UI::CGestureHandler* TapHandler() const { return m_tapHandler.get(); }
    const Tween::CTweenChainer& Tweener() const { return m_tweener; }

private:
    std::unique_ptr<UI::CGestureHandler> m_tapHandler;
    Tween::CTweenChainer m_tweener{Tween::TweenerType::Simultaneous};
    std::unique_ptr<Tween::CTweenScale> m_pulse;
};

}  // namespace Velmora::Pretend
