#pragma once
#include <string>
#include <vector>

#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/EventScope.h"
#include "util/ComparisonType.h"
#include "util/StringExt.h"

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

    // Inline: tested for every filter of every component on every event.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
        if (ignoreScope) return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
        if (scope != m_type) return false;
        // Inside its own object the sender is known: only the event id counts.
        if (scope == EventScope::Internal) return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
        return StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType) &&
               StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
    }
};

// The first filter of a list that matches the event in this scope (lists are tested in
// order and only the first match reacts), or none.
template <class Filter>
const Filter* FirstMatch(const std::vector<Filter>& filters, const BaseSenderEv& ev, EventScope scope) {
    for (const Filter& filter : filters)
        if (filter.Matches(ev, scope, false)) return &filter;
    return nullptr;
}

}  // namespace Velmora::Pretend
