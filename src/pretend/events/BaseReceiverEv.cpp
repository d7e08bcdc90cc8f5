#include "pretend/events/BaseReceiverEv.h"

#include "util/StringExt.h"

namespace Velmora::Pretend {

bool BaseReceiverEv::Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
    if (ignoreScope) return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
    if (scope != m_type) return false;
    // Inside its own object the sender is known: only the event id counts.
    if (scope == EventScope::Internal) return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
    return StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType) &&
           StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
}

}  // namespace Velmora::Pretend
