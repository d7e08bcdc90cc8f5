/*
 * Stands between a link request and the link opener: InitSystem installs the system as the gate in
 * the world's context, and Ask shows the view with a callback that opens the link once the digits
 * are passed. MakeView runs at start, on scene changes and again from Ask, and does nothing while
 * a live view exists.
 */
#include "ui/LinkGateSystem.h"

#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ui/LinkGateView.h"

namespace Velmora::UI {

void LinkGateSystem::InitSystem() {
    if (Platform::World* world = GetWorld()) world->Context().InstallLinkGate(this);
}

void LinkGateSystem::StartSystem(Core::VelEngine&) {
    MakeView();
}

void LinkGateSystem::OnChangeScene(int) {
    MakeView();
}

void LinkGateSystem::OnDestroy() {
    Platform::World* world = GetWorld();
    // Another gate may have been installed since, so the slot is emptied only if it still holds
    // this one.
    if (world && world->Context().Links().Gate() == this) world->Context().InstallLinkGate(nullptr);
}

void LinkGateSystem::MakeView() {
    Platform::World* world = GetWorld();
    if (!world || !m_isOn || View()) return;
    if (m_view.Empty()) {
        Platform::Log::Error(Object().LogPrefix("LinkGateSystem") + "has no view template (m_view)");
        return;
    }
    Platform::SceneObject* root = world->Scenes().InstantiateTemplate(m_view, nullptr);
    if (!root) return;  // the scene manager said why
    LinkGateView* view = root->GetBehaviour<LinkGateView>();
    if (!view) {
        Platform::Log::Error(Object().LogPrefix("LinkGateSystem") + m_view.path + " holds no LinkGateView");
        root->Destroy();
        return;
    }
    view->MakeHandlers();
    root->SetActive(false);
    // Set only on success: after a failed attempt View() stays none, and the next scene change or
    // Ask tries again.
    m_viewHandle.Reset(view);
}

bool LinkGateSystem::Ask(const std::string& url) {
    MakeView();
    LinkGateView* view = View();
    if (!view) {
        // No way to ask a grown-up: the link stays closed rather than opening unasked.
        Platform::Log::Warning(Object().LogPrefix("LinkGateSystem") +
                               "no gate to show; the link was not opened");
        return false;
    }
    view->Object().SetAsLastSibling();  // over anything the scene made since
    // The pass comes some taps later, so the callback keeps a handle and its own copy of url; if
    // the system is gone by then, nothing opens.
    view->Show([self = Platform::Handle<LinkGateSystem>(this), url] {
        if (LinkGateSystem* gate = self.Get())
            if (Platform::World* world = gate->GetWorld()) OpenPassed(world->Context().Links(), url);
    });
    return true;
}

}  // namespace Velmora::UI
