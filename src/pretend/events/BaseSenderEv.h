#pragma once
#include <string>

namespace Velmora::Pretend {

// An event as sent: who sends and what happened. Derived records carry data or settings.
class BaseSenderEv {
public:
    std::string m_senderId;
    std::string m_eventId;

    BaseSenderEv() = default;
    BaseSenderEv(std::string senderId, std::string eventId)
        : m_senderId(std::move(senderId)), m_eventId(std::move(eventId)) {}
    explicit BaseSenderEv(std::string eventId) : m_eventId(std::move(eventId)) {}
    BaseSenderEv(const BaseSenderEv&) = default;
    BaseSenderEv& operator=(const BaseSenderEv&) = default;
    virtual ~BaseSenderEv() = default;

    template <class V>
    void Fields(V& v) {
        v("m_senderId", m_senderId);
        v("m_eventId", m_eventId);
    }

    // False only when both ids are empty: such an event is dropped without a trace.
    bool IsSendable() const { return !m_senderId.empty() || !m_eventId.empty(); }
    // "Event ID = {0}, Sender ID = {1}".
    std::string ToString() const { return "Event ID = " + m_eventId + ", Sender ID = " + m_senderId; }
};

}  // namespace Velmora::Pretend
