/*
 * Checks that tween ids named by components exist on the interactive object that would play them.
 * A check first climbs from the component to the nearest object carrying a PtdObject, then
 * searches down from there, stopping at nested interactive objects. Ids not found are reported as
 * misses on the NameCheck, and empty ids are passed over as naming no tween.
 */
#include "pretend/PtdTweenIdCheck.h"

#include "platform/Behaviour.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "tween/TweenIdCheck.h"

namespace Velmora::Pretend {

namespace {
// Tweens of this part of an interactive object and of the parts below it; a descendant
// carrying its own PtdObject keeps its tweens to itself.
bool PartHasTween(const Platform::SceneObject& part, std::string_view id) {
    if (Tween::TweenIdCheck::HasTween(part, id, false)) return true;
    // Skipping a child that has a PtdObject skips its whole subtree. The starting part is not
    // tested, since it is normally the interactive object itself. This must follow the same
    // boundary as PtdObject::OnAwakeGame, or the check would disagree with what the tweener holds.
    for (const auto& child : part.Children())
        if (!child->GetBehaviour<PtdObject>() && PartHasTween(*child, id)) return true;
    return false;
}
}  // namespace

const Platform::SceneObject* PtdTweenIdCheck::InteractiveObjectOf(const Platform::SceneObject& object) {
    for (const Platform::SceneObject* o = &object; o; o = o->Parent())
        if (o->GetBehaviour<PtdObject>()) return o;
    return nullptr;
}

bool PtdTweenIdCheck::HasTween(const Platform::SceneObject& interactive, std::string_view id) {
    return PartHasTween(interactive, id);
}

void PtdTweenIdCheck::OnObject(Platform::NameCheck& check, std::string_view field, const std::string& id,
                               const Platform::SceneObject& interactive) {
    if (!id.empty() && !HasTween(interactive, id))
        check.Miss(field, Tween::TweenIdCheck::Reason(id, interactive, false));
}

void PtdTweenIdCheck::OnOwner(Platform::NameCheck& check, std::string_view field, const std::string& id,
                              const Platform::Behaviour& component) {
    if (const Platform::SceneObject* owner = InteractiveObjectOf(component.Object()))
        OnObject(check, field, id, *owner);
}

void PtdTweenIdCheck::OnOwner(Platform::NameCheck& check, std::string_view field,
                              const std::vector<std::string>& ids, const Platform::Behaviour& component) {
    const Platform::SceneObject* owner = InteractiveObjectOf(component.Object());
    if (!owner) return;
    // The index goes into the miss, so the entry can be found: for "open", "", "shut" with only
    // "open" present, the one miss is at index 2.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!ids[i].empty() && !HasTween(*owner, ids[i]))
            check.Miss(field, i, Tween::TweenIdCheck::Reason(ids[i], *owner, false));
}

}  // namespace Velmora::Pretend
