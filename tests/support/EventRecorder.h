#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/CollisionSenderEv.h"

namespace Velmora::Testing {

// One event as the recorder heard it.
struct HeardEvent {
    std::string senderId;
    std::string eventId;
    Pretend::EventScope scope = Pretend::EventScope::Internal;
    bool collision = false;  // a CollisionSenderEv, with its contact
    std::string colliderArea;
    std::string otherArea;
};

// A component that writes down every event its object is given, in order. Its activation
// filters, when a test sets any, work as on any component; it records while inactive too.
// Fixture scenes register it under a name of their own.
class EventRecorder : public Pretend::PtdComponentActive {
public:
    static constexpr bool kHearsEveryEvent = true;  // it records whatever goes by
    std::vector<HeardEvent> heard;

    bool OnReceiveEvent(const Pretend::BaseSenderEv& ev, Pretend::EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        const auto* c = dynamic_cast<const Pretend::CollisionSenderEv*>(&ev);
        heard.push_back({ev.m_senderId, ev.m_eventId, scope, c != nullptr,
                         c ? c->m_data.m_colliderData.m_id : std::string(),
                         c ? c->m_data.m_otherColliderData.m_id : std::string()});
        return false;
    }

    // How often an event went by: `what` is an event id from any sender, or "sender/event".
    int Count(std::string_view what) const {
        const std::size_t slash = what.find('/');
        int n = 0;
        for (const HeardEvent& h : heard) {
            n += slash == std::string_view::npos
                     ? h.eventId == what
                     : h.senderId == what.substr(0, slash) && h.eventId == what.substr(slash + 1);
        }
        return n;
    }
    // How often an event id went by in that scope, from any sender.
    int Count(std::string_view eventId, Pretend::EventScope scope) const {
        int n = 0;
        for (const HeardEvent& h : heard) n += h.eventId == eventId && h.scope == scope;
        return n;
    }
    // The event ids in the order heard, separated by spaces.
    std::string Ids() const {
        std::string out;
        for (const HeardEvent& h : heard) out += (out.empty() ? "" : " ") + h.eventId;
        return out;
    }
    // Every event heard, as "sender/event".
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const HeardEvent& h : heard) out.push_back(h.senderId + "/" + h.eventId);
        return out;
    }
    void Clear() { heard.clear(); }
};

}  // namespace Velmora::Testing
