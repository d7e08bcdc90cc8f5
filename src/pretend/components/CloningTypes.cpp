/*
 * Registers the cloners' types and then adds a content check for each of the three that name
 * sprite folders themselves; PtdTapCloneable is registered without one.
 */
#include "pretend/components/CloningTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdCloneable.h"
#include "pretend/components/PtdStackCloner.h"
#include "pretend/components/PtdTapCloneable.h"
#include "pretend/components/PtdTapCloneableCore.h"

namespace Velmora::Pretend {

void RegisterCloningTypes(Platform::TypeRegistry& r) {
    r.Register<PtdCloneable>("PtdCloneable");
    r.Register<PtdTapCloneableCore>("PtdTapCloneableCore");
    r.Register<PtdTapCloneable>("PtdTapCloneable");
    r.Register<PtdStackCloner>("PtdStackCloner");

    using Platform::NameCheck;
    // Folders are found through the sprite index the content build writes.
    r.Checks().Add<PtdCloneable>([](const PtdCloneable& component, NameCheck& check) {
        check.SpriteFolders("m_spriteFolders", component.m_spriteFolders);
    });
    // m_spriteFolders is a list and goes through SpriteFolders; the single m_spriteFolder of
    // PtdStackCloner goes through SpriteFolder. The text given first names the field, so it has to
    // change together with the member.
    r.Checks().Add<PtdTapCloneableCore>([](const PtdTapCloneableCore& component, NameCheck& check) {
        check.SpriteFolders("m_spriteFolders", component.m_spriteFolders);
    });
    r.Checks().Add<PtdStackCloner>([](const PtdStackCloner& component, NameCheck& check) {
        check.SpriteFolder("m_spriteFolder", component.m_spriteFolder);
    });
}

}  // namespace Velmora::Pretend
