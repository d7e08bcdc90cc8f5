#include "pretend/components/PictureTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdRenderer.h"
#include "pretend/components/PtdResourceLoadable.h"
#include "pretend/components/PtdSpritesLoadable.h"

namespace Velmora::Pretend {

void RegisterPictureTypes(Platform::TypeRegistry& r) {
    r.Register<PtdResourceLoadable>("PtdResourceLoadable");
    r.Register<PtdSpritesLoadable>("PtdSpritesLoadable");
    r.Register<PtdRenderer>("PtdRenderer");

    using Platform::NameCheck;
    // The folder is found through the sprite index, as the game finds it; a fixed picture
    // replaces the folder when one is chosen.
    r.Checks().Add<PtdResourceLoadable>([](const PtdResourceLoadable& component, NameCheck& check) {
        if (component.m_useSelectedImage)
            check.Sprite("m_selectedImage", component.m_selectedImage);
        else
            check.SpriteFolder("m_folderName", component.m_folderName);
    });
    r.Checks().Add<PtdSpritesLoadable>([](const PtdSpritesLoadable& component, NameCheck& check) {
        check.Sprites("m_spriteList", component.m_spriteList);
        const std::string problem = PtdSpritesLoadable::ListsProblem(component.m_spriteList.size(),
                                                                     component.m_spritePosition.size());
        if (problem.empty()) return;
        // Said where the file has a list: a missing m_spritePosition is reported at m_spriteList.
        if (component.m_spritePosition.empty())
            check.Invalid("m_spriteList", problem);
        else
            check.Invalid("m_spritePosition", problem);
    });
}

}  // namespace Velmora::Pretend
