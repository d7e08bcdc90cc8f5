#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent when a tween played on an event is done.
class TweenSenderEv : public BaseSenderEv {
public:
    TweenSenderEv() = default;
    TweenSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit TweenSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
};

}  // namespace Velmora::Pretend
