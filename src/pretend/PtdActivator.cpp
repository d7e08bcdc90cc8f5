/*
 * Runs a received event past the filters in order and lets the first match decide: it sets the
 * active state of the target object or, in mask mode, disables the target's RectMask.
 */
#include "pretend/PtdActivator.h"

#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

bool PtdActivator::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base class goes first, so a change it makes to the active state already counts for this
    // same event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const VisibilityEv& filter : m_visibilityEv) {
        if (!filter.Matches(ev, scope, false)) continue;
        // An authored other object that has since been destroyed is not replaced by the owner.
        if (filter.m_otherObject.CellRef() && !filter.m_otherObject) return true;
        Platform::SceneObject* target = filter.m_otherObject ? filter.m_otherObject.Get()
                                        : Owner()                ? &Owner()->Object()
                                                                 : &Object();
        if (m_objectType == ObjectType::SceneObject) {
            target->SetActive(filter.m_flag);
        } else if (auto* mask = target->GetBehaviour<Platform::RectMask>()) {
            mask->SetEnabled(false);
        }
        // Also reached when the target has no RectMask; later filters are not tried.
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
