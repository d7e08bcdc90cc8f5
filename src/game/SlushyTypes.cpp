/*
 * Makes the slushy classes known to the type registry under the names that scene files use, and
 * adds a content check for the sprites of flavour pictures.
 */
#include "game/SlushyTypes.h"

#include "game/SlushyContentController.h"
#include "game/SlushyPersister.h"
#include "game/SlushySelectorMove.h"
#include "game/SlushyToppingReturn.h"
#include "game/TextureMapping.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"

namespace Oakhaven::Coralbake {

void RegisterSlushyTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<SlushyContentController>("SlushyContentController");
    r.Register<SlushySelectorMove>("SlushySelectorMove");
    r.Register<SlushyPersister>("SlushyPersister");
    r.Register<SlushyToppingReturn>("SlushyToppingReturn");

    // TextureMapping gets a check but no Register call here; the first argument of Sprite repeats
    // the field's name.
    r.Checks().Add<TextureMapping>(
        [](const TextureMapping& mapping, Velmora::Platform::NameCheck& check) {
            check.Sprite("m_sprite", mapping.m_sprite);
        });
}

}  // namespace Oakhaven::Coralbake
