/*
 * Keeps a component's on/off state: m_isInactive gives the start, the first matching activation
 * filter changes it and stores it in the owner's data, and OnLoaded puts a stored value back over
 * the start.
 */
#include "pretend/PtdComponentActive.h"

#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/SaveKeys.h"

namespace Velmora::Pretend {

void PtdComponentActive::InitComponent(Core::ISceneStarter&, IGameController& gameController) {
    m_gameController.Reset(&gameController);
    m_isActive = !m_isInactive;
}

void PtdComponentActive::Reinit() { m_isActive = !m_isInactive; }

bool PtdComponentActive::ApplyActivation(const BaseSenderEv& ev, EventScope scope) {
    for (const ActivatorEv& filter : m_activateEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        m_isActive = filter.m_flag;
        // SetIsActive writes no such pair, so only a switch made by a filter is stored.
        if (PtdObject* owner = Owner())
            owner->ObjectData().InsertPair(KVData(SaveKeys::IsActive + ComponentId(), m_isActive ? "1" : "0"));
        return true;
    }
    return false;
}

void PtdComponentActive::OnLoaded() {
    PtdObject* owner = Owner();
    if (!owner) return;
    int value = 0;
    // With no stored pair the starting state stands; otherwise 1 means on and any other number
    // off.
    if (owner->ObjectData().TryGetInt(SaveKeys::IsActive + ComponentId(), value)) m_isActive = value == 1;
}

void PtdComponentActive::BroadcastEvent(const BaseSenderEv& ev) {
    IGameController* gc = m_gameController.Get();
    if (!ev.IsSendable() || !gc || !Owner()) return;
    gc->BroadcastEvent(*Owner(), ev);
}

}  // namespace Velmora::Pretend
