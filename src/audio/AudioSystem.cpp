/*
 * Passes start-up, per-frame updates and scene changes on to the audio managers found on its
 * object and below, in the order they were found.
 */
#include "audio/AudioSystem.h"

#include "platform/SceneObject.h"

namespace Velmora::Audio {

void AudioSystem::InitSystem() {
    // Emptied first so that a repeated init doesn't hold a manager twice.
    m_managers.clear();
    std::vector<IAudioManager*> found;
    Object().GetBehavioursInChildren<IAudioManager>(found, true);
    for (IAudioManager* manager : found) m_managers.emplace_back(manager);
    // A handle that resolves to null is skipped.
    for (const Platform::Handle<IAudioManager>& h : m_managers)
        if (IAudioManager* manager = h.Get()) manager->InitAudioManager();
}

void AudioSystem::UpdateSystem(float dt) {
    for (const Platform::Handle<IAudioManager>& h : m_managers)
        if (IAudioManager* manager = h.Get()) manager->UpdateAudio(dt);
}

void AudioSystem::OnChangeScene(int index) {
    for (const Platform::Handle<IAudioManager>& h : m_managers)
        if (IAudioManager* manager = h.Get()) manager->OnChangeScene(index);
}

}  // namespace Velmora::Audio
