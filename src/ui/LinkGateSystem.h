#pragma once
#include <string>

#include "core/ISystem.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/LinkGate.h"
#include "platform/ObjectTemplate.h"

namespace Velmora::UI {

class LinkGateView;

// The grown-ups' gate in front of every link that leaves the game: a long-lived system that
// installs itself as the link opener's gate and puts its view (a template) over every scene,
// hidden until a link asks. With m_isOn false (builds that need no gate) links open at once.
class LinkGateSystem : public Platform::Behaviour, public Core::ISystem, public Platform::LinkGate {
public:
    bool m_isOn = true;
    Platform::ObjectTemplate m_view;

    template <class V>
    void Fields(V& v) {
        v("m_isOn", m_isOn);
        v("m_view", m_view);
    }

    void InitSystem() override;
    void StartSystem(Core::VelEngine& engine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int index) override;
    void OnDestroy() override;

    bool IsOn() const override { return m_isOn; }
    bool Ask(const std::string& url) override;

    // The view of the current scene; none before it is made or once its scene is gone.
    LinkGateView* View() const { return m_viewHandle.Get(); }

private:
    // A view of its own for the scene now loaded, as the last root, so that it draws over it.
    void MakeView();

    Platform::Handle<LinkGateView> m_viewHandle;
};

}  // namespace Velmora::UI
