/*
 * Turns a contact into its two area ids and tests each against its own pattern and comparison;
 * both must match, and the sides are never swapped.
 */
#include "pretend/CollisionData.h"

#include "pretend/OnCollideData.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {

bool CollisionData::Matches(const OnCollideData& collideData) const {
    return Matches(collideData.m_colliderData.m_id, collideData.m_otherColliderData.m_id);
}

bool CollisionData::Matches(std::string_view colliderId, std::string_view otherId) const {
    return StringExt::Matches(colliderId, m_colliderId, m_comparisonCollider) &&
           StringExt::Matches(otherId, m_otherColliderId, m_comparisonOther);
}

}  // namespace Velmora::Pretend
