#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Vector2.h"

namespace Velmora::UI {

class CGestureHandler;

// The grown-ups' gate on screen: three digits written out as words ("seven two five") and a
// keypad of the digits 1 to 9; tapping the three in order passes, the cancel button or any
// wrong key closes it with nothing opened. A child who cannot read the words yet cannot pass it
// but by a one-in-729 guess per showing; a grown-up needs three taps. The view covers the whole
// screen with a shade that takes every press, so nothing under it hears a touch while it shows.
class LinkGateView : public Platform::Behaviour {
public:
    static constexpr int kDigits = 3;
    static constexpr int kKeys = 9;  // the digits 1 to 9, key i shows i + 1

    Platform::Handle<Platform::Text> m_prompt;
    std::vector<Platform::Handle<Platform::SceneObject>> m_keys;
    Platform::Handle<Platform::SceneObject> m_cancelButton;

    template <class V>
    void Fields(V& v) {
        v("m_prompt", m_prompt);
        v("m_keys", m_keys);
        v("m_cancelButton", m_cancelButton);
    }

    LinkGateView();
    ~LinkGateView() override;

    void Update(float dt) override;

    // Makes the keys and the cancel button answer taps; once, when the view is made, so that
    // the view's objects stay the same however often it shows.
    void MakeHandlers();

    // Shows the gate with new digits; onPass runs once when it is passed. A gate already
    // showing takes the newest link instead of the one before.
    void Show(std::function<void()> onPass);
    void Cancel();
    bool IsShowing() const;
    // The digits asked for, in order (1 to 9), while it shows.
    const std::array<int, kDigits>& Asked() const { return m_asked; }
    void PressKey(int digit);

    static const char* DigitWord(int digit);

private:
    void Close();

    std::array<int, kDigits> m_asked{};
    int m_entered = 0;
    std::function<void()> m_onPass;
    std::vector<std::unique_ptr<CGestureHandler>> m_handlers;
    bool m_handlersMade = false;
};

}  // namespace Velmora::UI
