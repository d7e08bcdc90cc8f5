/*
 * Registers the tween and rotation components, and adds a check on the tween ids and sound names
 * that a tweens controller refers to.
 */
#include "game/NurseryplayTypes.h"

#include "game/PtdRotationMimic.h"
#include "game/PtdTweensController.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdTweenIdCheck.h"

namespace Oakhaven::Nurseryplay {

void RegisterNurseryplayTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<PtdTweensController>("PtdTweensController");
    r.Register<PtdRotationMimic>("PtdRotationMimic");

    using Velmora::Platform::NameCheck;
    using Velmora::Pretend::PtdTweenIdCheck;
    // The reset and priority tweens are played and watched on the component's object.
    r.Checks().Add<PtdTweensController>([](const PtdTweensController& controller, NameCheck& check) {
        PtdTweenIdCheck::OnOwner(check, "m_tweenReset", controller.m_tweenReset, controller);
        PtdTweenIdCheck::OnOwner(check, "m_tweensPriority", controller.m_tweensPriority, controller);
        // The sound list is checked only when m_StopSounds is on, so names left in it while the
        // flag is off are not reported.
        if (controller.m_StopSounds) check.Clips("m_soundsToStop", controller.m_soundsToStop);
    });
}

}  // namespace Oakhaven::Nurseryplay
