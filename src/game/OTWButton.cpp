/*
 * Turns pointer gestures on one object into tweens, a sound and a call to a named handler. Start
 * wires the gesture listeners to Press, Release and Click; Update then drives the gestures and the
 * tweens.
 */
#include "game/OTWButton.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/VelEngine.h"
#include "game/IButtonTarget.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ui/CGestureHandler.h"

namespace Oakhaven::Treatworks {

using Velmora::Platform::Log;

OTWButton::OTWButton() = default;
// Defined here because the header only forward-declares CGestureHandler, and unique_ptr needs the
// complete type to delete it.
OTWButton::~OTWButton() = default;

void OTWButton::Start() {
    const std::string where = Object().LogPrefix("OTWButton");
    IButtonTarget* target = m_target.Get();
    if (!target) Log::Error(where + "m_target is not set, taps do nothing");
    else if (!target->HasHandler(m_handler))
        Log::Error(where + "the target has no handler \"" + m_handler + "\", taps do nothing");
    // Records the state at start only. Click does not consult it but resolves the target again, so
    // a target that goes away later makes the tap return false.
    m_bound = target && target->HasHandler(m_handler);

    if (Velmora::Core::VelEngine* engine = Velmora::Core::VelEngine::Of(*GetWorld()))
        if (auto* audio = engine->GetSystem<Velmora::Audio::AudioSystem>())
            m_sfxManager = audio->GetManager<Velmora::Audio::SfxManager>();

    m_tweener.Add(Object(), false);

    m_gestures = std::make_unique<Velmora::UI::CGestureHandler>(Object());
    m_gestures->SetTappable();
    m_gestures->SetPressable();
    m_gestures->OnStartPressListeners().Add(this, [this](Velmora::Platform::Vector2) { Press(); });
    m_gestures->OnEndPressListeners().Add(this, [this](float) { Release(); });
    m_gestures->OnTapListeners().Add(this, [this](Velmora::Platform::Vector2) { Click(); });
}

void OTWButton::Update(float dt) {
    // Gestures go first, so a tween started by a listener during this call advances in the same
    // frame. The handler is null until Start has run.
    if (m_gestures) m_gestures->UpdateHandler(dt);
    m_tweener.Update(dt);
}

void OTWButton::Press() {
    PlayOnly(m_pressTweenId, m_releaseTweenId);
    if (Velmora::Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_pressSfx);
}

void OTWButton::Release() { PlayOnly(m_releaseTweenId, m_pressTweenId); }

bool OTWButton::Click() {
    IButtonTarget* target = m_target.Get();
    return target && target->InvokeHandler(m_handler);
}

// The two ids are treated separately: with an empty release id, letting go still stops the press
// tween and simply plays nothing after it.
void OTWButton::PlayOnly(const std::string& play, const std::string& stop) {
    // A quick tap releases before the squash ends: the bounce takes over from where it is.
    if (!stop.empty()) m_tweener.StopTween(stop);
    if (!play.empty()) m_tweener.PlayExistingTween({std::string_view(play)});
}

}  // namespace Oakhaven::Treatworks
