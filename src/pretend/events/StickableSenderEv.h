#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent when an object has been stuck into another.
class StickableSenderEv : public BaseSenderEv {
public:
    StickableSenderEv() = default;
    StickableSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit StickableSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
};

}  // namespace Velmora::Pretend
