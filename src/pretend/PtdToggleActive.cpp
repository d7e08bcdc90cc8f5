#include "pretend/PtdToggleActive.h"

#include "platform/SceneObject.h"

namespace Velmora::Pretend {

bool PtdToggleActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& filter : m_toggleEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        Object().SetActive(!Object().ActiveSelf());
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
