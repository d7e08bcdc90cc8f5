#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "pretend/TweenableData.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/TweenSenderEv.h"

namespace Velmora::Pretend {

// Plays or stops one of the owner's tweens, together with sounds.
class AudioVisualEv : public BaseReceiverEv {
public:
    TweenableData m_tween;
    std::vector<Audio::SfxData> m_sfxs;
    // Sent when the tween is done, or at once when it is stopped.
    TweenSenderEv m_onDoneTweenEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_tween", m_tween);
        v("m_sfxs", m_sfxs);
        v("m_onDoneTweenEv", m_onDoneTweenEv);
    }
};

}  // namespace Velmora::Pretend
