/*
 * Registers collision, canvas, drawing and screen controller behaviours by name and adds two
 * content checks on authored values. One check rejects a canvas without dots; the other searches
 * the scene tree for the tween that a destroyer filter names. Both only report through NameCheck
 * and change nothing.
 */
#include "pretend/PretendControllerTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdTweenIdCheck.h"
#include "pretend/controllers/PtdScreenController.h"
#include "pretend/events/DestroyerEv.h"

namespace Velmora::Pretend {

void RegisterPretendControllerTypes(Platform::TypeRegistry& r) {
    r.Register<PtdCollider>("PtdCollider");
    r.Register<PtdDestroyer>("PtdDestroyer");
    r.Register<PtdCanvas>("PtdCanvas");
    r.Register<PtdDrawer>("PtdDrawer");
    r.Register<PtdScreenController>("PtdScreenController");

    r.Checks().Add<PtdCanvas>([](const PtdCanvas& canvas, Platform::NameCheck& check) {
        // Zero and negative values are reported; 1 is the least that passes.
        if (canvas.m_maxCapacity <= 0)
            check.Invalid("m_maxCapacity", std::to_string(canvas.m_maxCapacity) +
                                               " dots: the canvas needs at least one to paint with");
    });

    // The destroyed object is whichever one collides, so the id must name a tween of some
    // other interactive object that shares the destroyer's root.
    r.Checks().Add<DestroyerEv>([](const DestroyerEv& filter, Platform::NameCheck& check) {
        // An empty id names no tween, so there is nothing to look up.
        if (filter.m_destroyTweenId.empty()) return;
        const Platform::SceneObject* root = &check.Holder().Object();
        while (root->Parent()) root = root->Parent();
        // The filter's own interactive object is left out of the search, so a tween found only
        // there still counts as a miss.
        const Platform::SceneObject* own = PtdTweenIdCheck::InteractiveObjectOf(check.Holder().Object());
        // One match anywhere under the topmost ancestor is enough; the miss is reported only after
        // the whole search finds none.
        for (const PtdObject* object : root->GetBehavioursInChildren<PtdObject>())
            if (&object->Object() != own &&
                PtdTweenIdCheck::HasTween(object->Object(), filter.m_destroyTweenId))
                return;
        check.Miss("m_destroyTweenId", "no tween \"" + filter.m_destroyTweenId +
                                           "\" on any other interactive object under \"" + root->Path() +
                                           "\"");
    });
}

}  // namespace Velmora::Pretend
