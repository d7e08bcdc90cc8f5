/*
 * Answers a matching event by starting one controller from the list: GetIndex picks it,
 * OnReceiveEvent starts it. Whether an effect is free is read from its object's active state, so
 * no busy flag is kept here.
 */
#include "pretend/components/PtdParticleSelector.h"

#include "platform/SceneObject.h"
#include "pretend/components/PtdParticleController.h"

namespace Velmora::Pretend {

bool PtdParticleSelector::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_selectParticleControllerEvs, ev, scope)) return false;
    const int index = GetIndex();
    // With no free effect the index is -1 and nothing starts, yet the event still counts as
    // handled.
    if (index >= 0)
        if (PtdParticleController* controller = m_particleControllers[static_cast<std::size_t>(index)].Get())
            controller->OnParticleStart();
    return true;
}

int PtdParticleSelector::GetIndex() const {
    for (std::size_t i = 0; i < m_particleControllers.size(); ++i) {
        const PtdParticleController* controller = m_particleControllers[i].Get();
        if (controller && !controller->Object().ActiveSelf()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Velmora::Pretend
