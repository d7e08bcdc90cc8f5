#pragma once
#include "tween/Loop.h"

namespace Velmora::Tween {

// How often a tween repeats: m_loopCount extra passes after the first (0 plays once; a
// negative count repeats until the tween is stopped).
class LoopData {
public:
    LoopData() = default;
    explicit LoopData(int count) : m_loopCount(count) {}
    LoopData(int count, Loop type) : m_loopCount(count), m_loopType(type) {}

    template <class V>
    void Fields(V& v) {
        v("m_loopCount", m_loopCount);
        v("m_loopType", m_loopType);
    }

    int m_loopCount = 0;
    Loop m_loopType = Loop::Restart;
};

}  // namespace Velmora::Tween
