#include "pretend/PtdToggleActive.h"

#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

bool PtdToggleActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& filter : m_toggleEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        // The owner's scene object, also when this component sits on a plain child of it.
        Platform::SceneObject& target = Owner() ? Owner()->Object() : Object();
        target.SetActive(!target.ActiveSelf());
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
