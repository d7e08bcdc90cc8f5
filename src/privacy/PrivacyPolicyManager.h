#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "platform/CanvasGroup.h"
#include "platform/Handle.h"
#include "tween/CTweenChainer.h"
#include "util/Timer.h"

namespace Velmora::Platform {
class LayoutRect;
}
namespace Velmora::Pretend {
class PtdSystem;
}
namespace Velmora::Serialization {
class GamePersisters;
}

namespace PrivacyPolicy {

class PrivacyPolicyPersister;

// The consent panel of the very first start, for a grown-up: links to the privacy policy and
// the terms, and an accept button. It sits on the panel itself, drawn over every scene and
// taking every tap until accepted; accepting is written at once ("privacypolicy.txt") and the
// panel never shows again. The buttons do nothing while the panel appears or disappears.
class PrivacyPolicyManager : public Velmora::Platform::Behaviour, public Velmora::Core::ISystem {
public:
    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0.0f;
    // Transparent until the appear tween runs.
    Velmora::Platform::Handle<Velmora::Platform::CanvasGroup> m_content;

    template <class V>
    void Fields(V& v) {
        v("m_privacyPolicyURL", m_privacyPolicyURL);
        v("m_termsOfServiceURL", m_termsOfServiceURL);
        v("m_appearDelay", m_appearDelay);
        v("m_content", m_content);
    }

    PrivacyPolicyManager();
    ~PrivacyPolicyManager() override;

    // ISystem
    void InitSystem() override {}
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float dt) override;
    // Keeps the panel over the scene that has just loaded.
    void OnChangeScene(int index) override;

    // The buttons' handlers, each given the pressed button's rectangle.
    void OnButtonPressed(Velmora::Platform::LayoutRect& clickedImage);
    void OnButtonUnpressed(Velmora::Platform::LayoutRect& clickedImage);
    void PPClick(Velmora::Platform::LayoutRect& clickedImage);
    void TOSClick(Velmora::Platform::LayoutRect& clickedImage);
    void AcceptClick(Velmora::Platform::LayoutRect& clickedImage);

    bool IsLocked() const { return m_lockButton; }
    bool IsWaitingToAppear() const { return m_appearTimer.has_value(); }
    bool IsTweening() const { return m_tweener != nullptr; }

private:
    // A new chainer of the panel's tweens playing this one; done runs when it completes (at
    // once when the panel has no such tween, so that the panel never stays locked).
    void PlayPanelTween(std::string_view id, void (PrivacyPolicyManager::*done)());
    void OnAppeared();
    void OnDisappeared();

    Velmora::Platform::Handle<Velmora::Pretend::PtdSystem> m_system;
    Velmora::Platform::Handle<Velmora::Serialization::GamePersisters> m_gamePersisters;
    Velmora::Platform::Handle<PrivacyPolicyPersister> m_persister;
    std::optional<Velmora::Chrono::Timer> m_appearTimer;
    // Present only while a panel tween plays.
    std::unique_ptr<Velmora::Tween::CTweenChainer> m_tweener;
    // Set by a tween's completion, which runs inside the chainer's own update: the chainer
    // is dropped once that update has returned.
    bool m_dropTweener = false;
    bool m_lockButton = false;
};

}  // namespace PrivacyPolicy
