/*
 * Makes the dragging and physical components known to the type registry and adds checks for the
 * tween ids three of them carry. The checks differ in whose tweens the id must belong to: the
 * component's own object for PtdRespawnable, the target for PtdDragStay, and the object found from
 * each receiver for PtdDragCounter. A component added here needs a Register line, and a check as
 * well when it refers to tweens by id.
 */
#include "pretend/components/ComponentTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdTweenIdCheck.h"
#include "pretend/components/PtdAllignable.h"
#include "pretend/components/PtdAttachable.h"
#include "pretend/components/PtdDragCol.h"
#include "pretend/components/PtdDragCounter.h"
#include "pretend/components/PtdDragCounterReceiver.h"
#include "pretend/components/PtdDragDrop.h"
#include "pretend/components/PtdDragSnapBack.h"
#include "pretend/components/PtdDragStay.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "pretend/components/PtdMovable.h"
#include "pretend/components/PtdPressable.h"
#include "pretend/components/PtdRespawnable.h"
#include "pretend/components/PtdStackable.h"
#include "pretend/components/PtdStickable.h"

namespace Velmora::Pretend {

void RegisterComponentTypes(Platform::TypeRegistry& r) {
    r.Register<PtdDraggable>("PtdDraggable");
    r.Register<PtdDragSnapBack>("PtdDragSnapBack");
    r.Register<PtdDragCol>("PtdDragCol");
    r.Register<PtdDragCounter>("PtdDragCounter");
    r.Register<PtdDragCounterReceiver>("PtdDragCounterReceiver");
    r.Register<PtdDragDrop>("PtdDragDrop");
    r.Register<PtdDragStay>("PtdDragStay");
    r.Register<PtdGravityable>("PtdGravityable");
    r.Register<PtdGroundable>("PtdGroundable");
    r.Register<PtdRespawnable>("PtdRespawnable");
    r.Register<PtdLayerable>("PtdLayerable");
    r.Register<PtdMovable>("PtdMovable");
    r.Register<PtdStackable>("PtdStackable");
    r.Register<PtdAllignable>("PtdAllignable");
    r.Register<PtdStickable>("PtdStickable");
    r.Register<PtdAttachable>("PtdAttachable");
    r.Register<PtdPressable>("PtdPressable");

    using Platform::ContentChecks;
    using Platform::NameCheck;
    r.Checks().Add<PtdRespawnable>([](const PtdRespawnable& component, NameCheck& check) {
        // The id matters only while the respawn tween is switched on, so an id left in a component
        // with m_hasRespawnTween off is not checked.
        if (component.m_hasRespawnTween)
            PtdTweenIdCheck::OnOwner(check, "m_respawnTweenId", component.m_respawnTweenId, component);
    });
    // Played on the object dragged over, not on the dragged one.
    r.Checks().Add<PtdDragStay>([](const PtdDragStay& component, NameCheck& check) {
        // With no target there is no object to look the id up on, so the check is skipped rather
        // than failed.
        if (const PtdObject* target = component.m_target.Get())
            PtdTweenIdCheck::OnObject(check, "m_onCollidingTweenId", component.m_onCollidingTweenId,
                                      target->Object());
    });
    // Each receiver plays the count tween on its own object.
    r.Checks().Add<PtdDragCounter>([](const PtdDragCounter& component, NameCheck& check) {
        // The one id is checked once per receiver, so with three targets it is looked up on three
        // objects. Targets that are not set, and receivers for which InteractiveObjectOf finds no
        // object, are passed over.
        for (const auto& target : component.m_targets)
            if (const PtdDragCounterReceiver* receiver = target.Get())
                if (const Platform::SceneObject* owner =
                        PtdTweenIdCheck::InteractiveObjectOf(receiver->Object()))
                    PtdTweenIdCheck::OnObject(check, "m_tweenCount", component.m_tweenCount, *owner);
    });
}

}  // namespace Velmora::Pretend
