#pragma once
#include <string>

namespace Velmora::Pretend {

// Names one of the owner's tweens, to play it or (m_shouldStop) to stop it.
class TweenableData {
public:
    std::string m_tweenId;
    bool m_shouldStop = false;

    template <class V>
    void Fields(V& v) {
        v("m_tweenId", m_tweenId);
        v("m_shouldStop", m_shouldStop);
    }
};

}  // namespace Velmora::Pretend
