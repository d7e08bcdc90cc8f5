/*
 * Adds a list of sounds to the receiver filter, whose matching it inherits unchanged; the base
 * fields are visited first.
 */
#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Plays sounds.
class AudioEv : public BaseReceiverEv {
public:
    std::vector<Audio::SfxData> m_sfxs;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_sfxs", m_sfxs);
    }
};

}  // namespace Velmora::Pretend
