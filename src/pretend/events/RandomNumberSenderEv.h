#pragma once
#include <string>
#include <utility>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// The inclusive range of a random draw; the drawn number is appended to the event id.
// PtdRandomNumber aliases it as PtdRandomNumber::RandomNumberSenderEv.
class RandomNumberSenderEv : public BaseSenderEv {
public:
    int m_minNumber = 0;
    int m_maxNumber = 0;

    RandomNumberSenderEv() = default;
    RandomNumberSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit RandomNumberSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}

    template <class V>
    void Fields(V& v) {
        BaseSenderEv::Fields(v);
        v("m_minNumber", m_minNumber);
        v("m_maxNumber", m_maxNumber);
    }
};

}  // namespace Velmora::Pretend
