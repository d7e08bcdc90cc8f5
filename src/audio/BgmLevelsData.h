#pragma once
#include <vector>

#include "audio/BgmLevelData.h"

namespace Velmora::Audio {

// The music playlist of one scene, played in order and wrapped around.
class BgmLevelsData {
public:
    std::vector<BgmLevelData> m_bgmLevels;

    template <class V>
    void Fields(V& v) {
        v("m_bgmLevels", m_bgmLevels);
    }
};

}  // namespace Velmora::Audio
