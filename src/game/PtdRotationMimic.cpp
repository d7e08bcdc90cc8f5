/*
 * Copies the world rotation of a target rect onto the component's own object, once at init and
 * then on each update while the component is active.
 */
#include "game/PtdRotationMimic.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Oakhaven::Nurseryplay {

void PtdRotationMimic::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                     Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_mimicTarget)
        Velmora::Platform::Log::Error(Object().LogPrefix("PtdRotationMimic") +
                                      "no m_mimicTarget; the object keeps its own rotation");
    // Not guarded by IsActive, so a component that starts switched off still takes the target's
    // rotation once.
    Mimic();
}

void PtdRotationMimic::UpdateComponent(float) {
    // Switched off, the object stays as it was last turned.
    if (IsActive()) Mimic();
}

void PtdRotationMimic::Mimic() {
    const Velmora::Platform::LayoutRect* target = m_mimicTarget.Get();
    if (!target) return;
    Object().Rect().SetWorldRotation(target->WorldRotation());
}

}  // namespace Oakhaven::Nurseryplay
