#pragma once
#include <string>

#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/EventScope.h"
#include "util/ComparisonType.h"

namespace Velmora::Pretend {

// A filter configured on a receiving component: listens in exactly one scope.
class BaseReceiverEv {
public:
    EventScope m_type = EventScope::Internal;
    std::string m_eventId;
    ComparisonType m_compareEvType = ComparisonType::Match;
    std::string m_senderId;
    ComparisonType m_compareSenderType = ComparisonType::Match;

    BaseReceiverEv() = default;
    BaseReceiverEv(const BaseReceiverEv&) = default;
    BaseReceiverEv& operator=(const BaseReceiverEv&) = default;
    virtual ~BaseReceiverEv() = default;

    template <class V>
    void Fields(V& v) {
        v("m_type", m_type);
        v("m_eventId", m_eventId);
        v("m_compareEvType", m_compareEvType);
        v("m_senderId", m_senderId);
        v("m_compareSenderType", m_compareSenderType);
    }

    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const;
};

}  // namespace Velmora::Pretend
