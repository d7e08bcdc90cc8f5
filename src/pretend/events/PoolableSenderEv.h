#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent by a pool when it hands out an item or runs out.
class PoolableSenderEv : public BaseSenderEv {
public:
    PoolableSenderEv() = default;
    PoolableSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit PoolableSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
};

}  // namespace Velmora::Pretend
