#pragma once
#include <string>
#include <string_view>

#include "pretend/events/BaseSenderEv.h"
#include "util/ComparisonType.h"

namespace Velmora::Pretend {

class OnCollideData;

// One collision trigger: a pattern for the released object's area id, one for the other
// object's area id, and the event fired when both match.
class CollisionData {
public:
    std::string m_colliderId;
    ComparisonType m_comparisonCollider = ComparisonType::Match;
    std::string m_otherColliderId;
    ComparisonType m_comparisonOther = ComparisonType::Match;
    BaseSenderEv m_senderEv;

    template <class V>
    void Fields(V& v) {
        v("m_colliderId", m_colliderId);
        v("m_comparisonCollider", m_comparisonCollider);
        v("m_otherColliderId", m_otherColliderId);
        v("m_comparisonOther", m_comparisonOther);
        v("m_senderEv", m_senderEv);
    }

    // Ids from the contact's m_colliderData and m_otherColliderData.
    bool Matches(const OnCollideData& collideData) const;
    bool Matches(std::string_view colliderId, std::string_view otherId) const;
};

}  // namespace Velmora::Pretend
