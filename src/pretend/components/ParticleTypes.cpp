#include "pretend/components/ParticleTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdConfetti.h"
#include "pretend/components/PtdDust.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/PtdParticleSelector.h"
#include "pretend/components/PtdSplash.h"
#include "pretend/components/PtdSpread.h"
#include "pretend/components/PtdTwinkle.h"

namespace Velmora::Pretend {

void RegisterParticleTypes(Platform::TypeRegistry& r) {
    r.Register<PtdParticleController>("PtdParticleController");
    r.Register<PtdParticleSelector>("PtdParticleSelector");
    // A template may carry one of these itself (the types from FallenLeaf on need it to).
    r.Register<PtdConfetti>("PtdConfetti");
    r.Register<PtdDust>("PtdDust");
    r.Register<PtdSplash>("PtdSplash");
    r.Register<PtdSpread>("PtdSpread");
    r.Register<PtdTwinkle>("PtdTwinkle");

    using Platform::NameCheck;
    // The template path is checked where the file is read: it must name a template file that
    // loads. Its root's picture and particle behaviour are reported when the scene starts.
    r.Checks().Add<PtdParticleController>([](const PtdParticleController& controller, NameCheck& check) {
        check.Sprites("m_sprites", controller.m_sprites);
    });
}

}  // namespace Velmora::Pretend
