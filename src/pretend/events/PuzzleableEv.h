#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent when a puzzle is solved.
class PuzzleableEv : public BaseSenderEv {
public:
    PuzzleableEv() = default;
    PuzzleableEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit PuzzleableEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
};

}  // namespace Velmora::Pretend
