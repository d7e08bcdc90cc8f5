#pragma once
#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"

namespace Velmora::Pretend {

// The sound-effect manager of the engine's audio system, or none: a scene run without an
// audio system stays silent instead of failing.
inline Audio::SfxManager* FindSfxManager(const Core::ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    Audio::AudioSystem* audio = engine ? engine->GetSystem<Audio::AudioSystem>() : nullptr;
    return audio ? audio->GetManager<Audio::SfxManager>() : nullptr;
}

}  // namespace Velmora::Pretend
