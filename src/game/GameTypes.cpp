#include "game/GameTypes.h"

#include "game/Bubble.h"
#include "game/BubbleController.h"
#include "game/BubbleMenu.h"
#include "game/ClearRecord.h"
#include "game/OTWAdCounter.h"
#include "game/OTWBannerToggle.h"
#include "game/OTWButton.h"
#include "game/OTWMenu.h"
#include "game/OTWSystem.h"
#include "platform/TypeRegistry.h"

namespace Oakhaven::Treatworks {

void RegisterGameTypes() {
    auto& r = Velmora::Platform::TypeRegistry::Instance();
    r.Register<OTWSystem>("OTWSystem");
    r.Register<OTWAdCounter>("OTWAdCounter");
    r.Register<OTWBannerToggle>("OTWBannerToggle");
    r.Register<OTWMenu>("OTWMenu");
    r.Register<OTWButton>("OTWButton");
    r.Register<Coralbake::Bubble>("Bubble");
    r.Register<Coralbake::BubbleController>("BubbleController");
    r.Register<Coralbake::BubbleMenu>("BubbleMenu");
    r.Register<Coralbake::ClearRecord>("ClearRecord");
}

}  // namespace Oakhaven::Treatworks
