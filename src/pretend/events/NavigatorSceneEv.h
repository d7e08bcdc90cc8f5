/*
 * Couples the inherited event filter with a target scene id and a list of sounds; it only holds
 * settings and does no navigation itself.
 */
#pragma once
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Leaves the scene for m_sceneId, with sounds.
class NavigatorSceneEv : public BaseReceiverEv {
public:
    std::string m_sceneId;
    std::vector<Audio::SfxData> m_sfxs;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_sceneId", m_sceneId);
        v("m_sfxs", m_sfxs);
    }
};

}  // namespace Velmora::Pretend
