/*
 * Turns a tap on its object into a view switch, and mirrors that view's visibility onto a list of
 * objects. Setup keeps handles to the sound and view managers and hooks up the tap, Update drives
 * the tap handler, and the view's transitions come back through OnChangeVisibility.
 */
#include "ui/ScreenNavigator.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"

namespace Velmora::UI {

void ScreenNavigator::Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) {
    Audio::SfxManager* sfx = nullptr;
    if (Core::VelEngine* engine = sceneStarter.Engine())
        if (auto* audio = engine->GetSystem<Audio::AudioSystem>()) sfx = audio->GetManager<Audio::SfxManager>();
    m_sfxManager.Reset(sfx);
    m_viewManager.Reset(&viewManager);
    // Set up twice (listed twice), it still taps once.
    if (!m_tapHandler) {
        m_tapHandler = std::make_unique<CGestureHandler>(Object());
        m_tapHandler->SetTappable();
        m_tapHandler->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });
    }
    if (!m_listeners.empty()) viewManager.AddViewListener(*this);
}

void ScreenNavigator::OnTap(Platform::Vector2 /*pos*/) {
    IViewManager* manager = m_viewManager.Get();
    // The switch is tried before the sound, so a refused tap stays silent.
    if (!manager || !manager->SwitchView(m_data.m_viewId, m_data.m_flag)) return;
    if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_data.m_sfx);
}

void ScreenNavigator::OnChangeVisibility(std::string_view viewId, ViewState state) {
    if (viewId != m_data.m_viewId) return;
    // Any state but these two turns the objects off; those already appearing stay on when
    // DidAppear follows.
    const bool shown = state == ViewState::WillAppear || state == ViewState::DidAppear;
    for (const auto& handle : m_listeners)
        if (Platform::SceneObject* listener = handle.Get()) listener->SetActive(shown);
}

void ScreenNavigator::Update(float dt) {
    if (m_tapHandler) m_tapHandler->UpdateHandler(dt);
}

}  // namespace Velmora::UI
