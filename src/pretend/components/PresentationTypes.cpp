#include "pretend/components/PresentationTypes.h"

#include "platform/TypeRegistry.h"
#include "pretend/components/PtdAudio.h"
#include "pretend/components/PtdAudioVisual.h"
#include "pretend/components/PtdNavigatorScene.h"
#include "pretend/components/PtdStopAllSfx.h"
#include "pretend/components/PtdTextable.h"
#include "pretend/components/PtdVisual.h"
#include "pretend/components/UrlButton.h"

namespace Velmora::Pretend {

void RegisterPresentationTypes() {
    Platform::TypeRegistry& r = Platform::TypeRegistry::Instance();
    r.Register<PtdAudio>("PtdAudio");
    r.Register<PtdAudioVisual>("PtdAudioVisual");
    r.Register<PtdVisual>("PtdVisual");
    r.Register<PtdStopAllSfx>("PtdStopAllSfx");
    r.Register<PtdTextable>("PtdTextable");
    r.Register<PtdNavigatorScene>("PtdNavigatorScene");
    r.Register<UrlButton>("UrlButton");
}

}  // namespace Velmora::Pretend
