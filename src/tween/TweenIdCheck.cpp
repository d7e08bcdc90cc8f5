/*
 * Reports tween ids in content that match no tween behaviour on the object meant to play them.
 * Register hooks the checks into the content checker, OnObject skips blank ids and records a miss
 * for each unresolved one, and HasTween does the search, ignoring letter case. No state is kept
 * between calls.
 */
#include "tween/TweenIdCheck.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "tween/ITween.h"
#include "tween/SpriteAnimData.h"
#include "tween/TweenChainer.h"
#include "util/StringExt.h"

namespace Velmora::Tween {

namespace {
// Behaviours that are not tweens fail the dynamic_cast and are passed over.
bool OwnHasTween(const Platform::SceneObject& object, std::string_view id) {
    for (const auto& b : object.Behaviours())
        if (const auto* tween = dynamic_cast<const ITween*>(b.get());
            tween && StringExt::IsEqual(tween->TweenId(), id))
            return true;
    return false;
}
}  // namespace

// Depth-first: the object itself, then each child's whole subtree, stopping at the first match.
bool TweenIdCheck::HasTween(const Platform::SceneObject& object, std::string_view id, bool includeChildren) {
    if (OwnHasTween(object, id)) return true;
    if (!includeChildren) return false;
    for (const auto& child : object.Children())
        if (HasTween(*child, id, true)) return true;
    return false;
}

std::string TweenIdCheck::Reason(std::string_view id, const Platform::SceneObject& object,
                                 bool includeChildren) {
    std::string reason = "no tween \"";
    reason.append(id).append("\" on object \"").append(object.Path()).append("\"");
    if (includeChildren) reason.append(" or below it");
    return reason;
}

void TweenIdCheck::OnObject(Platform::NameCheck& check, std::string_view field, const std::string& id,
                            const Platform::SceneObject& object, bool includeChildren) {
    if (!id.empty() && !HasTween(object, id, includeChildren))
        check.Miss(field, Reason(id, object, includeChildren));
}

void TweenIdCheck::OnObject(Platform::NameCheck& check, std::string_view field,
                            const std::vector<std::string>& ids, const Platform::SceneObject& object,
                            bool includeChildren) {
    // Blank entries are skipped but still counted, so the reported index is the position in the
    // authored list: with a blank at 0 and an unknown id at 1, the miss names 1.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!ids[i].empty() && !HasTween(object, ids[i], includeChildren))
            check.Miss(field, i, Reason(ids[i], object, includeChildren));
}

void TweenIdCheck::Register(Platform::ContentChecks& checks) {
    using Platform::NameCheck;
    checks.Add<SpriteAnimData>(
        [](const SpriteAnimData& clip, NameCheck& check) { check.Sprite("m_sprite", clip.m_sprite); });
    // The chainer plays its ids over its object and everything below it.
    checks.Add<TweenChainer>([](const TweenChainer& chainer, NameCheck& check) {
        // The true must agree with the chainer's reach; with false, ids of tweens on child objects
        // would be reported as misses.
        OnObject(check, "m_playOnAwake", chainer.m_playOnAwake, chainer.Object(), true);
    });
}

}  // namespace Velmora::Tween
