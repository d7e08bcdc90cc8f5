/*
 * Makes the two selection strip components known to the type registry by name, and gives each a
 * content check that hands its sprite folder to NameCheck under the field name m_spriteFolder.
 */
#include "pretend/components/SelectionTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdSelection.h"
#include "pretend/components/PtdSelectionWithContainer.h"

namespace Velmora::Pretend {

void RegisterSelectionTypes(Platform::TypeRegistry& r) {
    r.Register<PtdSelection>("PtdSelection");
    r.Register<PtdSelectionWithContainer>("PtdSelectionWithContainer");

    using Platform::NameCheck;
    // Folders are found through the sprite index the content build writes.
    r.Checks().Add<PtdSelection>([](const PtdSelection& component, NameCheck& check) {
        check.SpriteFolder("m_spriteFolder", component.m_spriteFolder);
    });
    // Add takes one component type at a time, so this strip has its own lambda.
    r.Checks().Add<PtdSelectionWithContainer>(
        [](const PtdSelectionWithContainer& component, NameCheck& check) {
            check.SpriteFolder("m_spriteFolder", component.m_spriteFolder);
        });
}

}  // namespace Velmora::Pretend
