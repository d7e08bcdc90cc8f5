#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent when a tweens controller has finished its reset.
// PtdTweensController aliases it as PtdTweensController::OnStoppedSenderEv.
class OnStoppedSenderEv : public BaseSenderEv {
public:
    OnStoppedSenderEv() = default;
    OnStoppedSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit OnStoppedSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
};

}  // namespace Velmora::Pretend
