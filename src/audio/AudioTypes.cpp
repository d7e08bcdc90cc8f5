/*
 * Registers the audio behaviours under the names scene files use, then attaches content checks
 * that pass clip and folder names to a NameCheck. The folder checks belong to the two managers,
 * the clip checks to the single sound and music entries.
 */
#include "audio/AudioTypes.h"

#include <typeindex>

#include "audio/AudioSystem.h"
#include "audio/BgmLevelData.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxData.h"
#include "audio/SfxManager.h"
#include "platform/AudioSource.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"

namespace Velmora::Audio {

void RegisterAudioTypes(Platform::TypeRegistry& r) {
    r.Register<AudioSystem>("AudioSystem");
    r.Register<SfxManager>("SfxManager");
    r.Register<BgmManager>("BgmManager");
    r.Register<CSound>("CSound");
    // Sound players need it in their templates; the platform may have registered it already.
    if (!r.FindByType(typeid(Platform::AudioSource))) r.Register<Platform::AudioSource>("AudioSource");

    using Platform::ContentChecks;
    using Platform::NameCheck;
    // Clip names are the clips in the managers' folders.
    r.Checks().Add<SfxManager>(
        [](const SfxManager& manager, NameCheck& check) { check.ClipFolder("m_path", manager.m_path); });
    // The quoted label is the same field name that BgmManager::Fields uses, so renaming the field
    // means changing both.
    r.Checks().Add<BgmManager>(
        [](const BgmManager& manager, NameCheck& check) { check.ClipFolder("m_path", manager.m_path); });
    // This check and the next are keyed by a record type, so each call sees one entry's clip name.
    r.Checks().Add<SfxData>(
        [](const SfxData& sfx, NameCheck& check) { check.Clip("m_sfxName", sfx.m_sfxName); });
    r.Checks().Add<BgmLevelData>(
        [](const BgmLevelData& level, NameCheck& check) { check.Clip("m_name", level.m_name); });
}

}  // namespace Velmora::Audio
