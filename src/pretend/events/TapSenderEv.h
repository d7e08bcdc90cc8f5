#pragma once
#include <string>
#include <utility>
#include <vector>

#include "audio/SfxData.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// One tap step: the event it sends and the sounds it plays.
class TapSenderEv : public BaseSenderEv {
public:
    std::vector<Audio::SfxData> m_sfxs;

    TapSenderEv() = default;
    TapSenderEv(std::string senderId, std::string eventId)
        : BaseSenderEv(std::move(senderId), std::move(eventId)) {}
    // Copies both ids of a configured sender setting.
    explicit TapSenderEv(const BaseSenderEv& ids) : BaseSenderEv(ids) {}

    template <class V>
    void Fields(V& v) {
        BaseSenderEv::Fields(v);
        v("m_sfxs", m_sfxs);
    }
};

}  // namespace Velmora::Pretend
