#pragma once
#include <string>
#include <utility>

#include "pretend/OnCollideData.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Sent by a collider when one of its triggers fires; carries the contact.
class CollisionSenderEv : public BaseSenderEv {
public:
    OnCollideData m_data;

    CollisionSenderEv() = default;
    CollisionSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit CollisionSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}
    CollisionSenderEv(const BaseSenderEv& ids, const OnCollideData& data) : BaseSenderEv(ids), m_data(data) {}

    template <class V>
    void Fields(V& v) {
        BaseSenderEv::Fields(v);
        v("m_data", m_data);
    }
};

}  // namespace Velmora::Pretend
