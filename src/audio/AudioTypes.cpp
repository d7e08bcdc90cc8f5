#include "audio/AudioTypes.h"

#include <typeindex>

#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/AudioSource.h"
#include "platform/TypeRegistry.h"

namespace Velmora::Audio {

void RegisterAudioTypes() {
    Platform::TypeRegistry& r = Platform::TypeRegistry::Instance();
    r.Register<AudioSystem>("AudioSystem");
    r.Register<SfxManager>("SfxManager");
    r.Register<BgmManager>("BgmManager");
    r.Register<CSound>("CSound");
    // Sound players need it in their templates; the platform may have registered it already.
    if (!r.FindByType(typeid(Platform::AudioSource))) r.Register<Platform::AudioSource>("AudioSource");
}

}  // namespace Velmora::Audio
