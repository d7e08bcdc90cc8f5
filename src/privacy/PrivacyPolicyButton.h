#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "privacy/PrivacyButtonAction.h"

namespace Velmora::UI {
class CGestureHandler;
}

namespace PrivacyPolicy {

class PrivacyPolicyManager;

// A button of the consent panel: pressing and letting go of its object, and tapping it, go
// to the manager's handlers with the button's rectangle.
class PrivacyPolicyButton : public Velmora::Platform::Behaviour {
public:
    Velmora::Platform::Handle<PrivacyPolicyManager> m_manager;
    PrivacyButtonAction m_action = PrivacyButtonAction::Accept;

    template <class V>
    void Fields(V& v) {
        v("m_manager", m_manager);
        v("m_action", m_action);
    }

    PrivacyPolicyButton();
    ~PrivacyPolicyButton() override;

    void Start() override;
    void Update(float dt) override;

    // What a pointer does to it, callable directly as well.
    void Press();
    void Release();
    void Click();

private:
    std::unique_ptr<Velmora::UI::CGestureHandler> m_gestures;
};

}  // namespace PrivacyPolicy
