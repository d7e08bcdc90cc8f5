/*
 * Registers the two popsicle components under their class names and adds a check that the sprite
 * named by a popsicle's m_pixelSprite field is known to the content.
 */
#include "game/GlacetteTypes.h"

#include "game/OTWMaskEnable.h"
#include "game/OTWPopsicle.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"

namespace Oakhaven::Glacette {

void RegisterGlacetteTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<OTWPopsicle>("OTWPopsicle");
    r.Register<OTWMaskEnable>("OTWMaskEnable");

    r.Checks().Add<OTWPopsicle>([](const OTWPopsicle& popsicle, Velmora::Platform::NameCheck& check) {
        check.Sprite("m_pixelSprite", popsicle.m_pixelSprite);
    });
}

}  // namespace Oakhaven::Glacette
