#pragma once
#include "tween/TweenValues.h"

namespace Velmora::Tween {

// The carrier between a tween's node list and its target: the values to apply (or just
// read) and the index of the node playing, which flip-book targets show as a frame.
class ITweenTargetData {
public:
    virtual ~ITweenTargetData() = default;

    TweenValues& TargetData() { return m_targetData; }
    const TweenValues& TargetData() const { return m_targetData; }
    void SetTargetData(const TweenValues& values) { m_targetData = values; }
    int CurIdx() const { return m_curIdx; }
    void SetCurIdx(int index) { m_curIdx = index; }

protected:
    ITweenTargetData() = default;
    ITweenTargetData(const ITweenTargetData&) = default;
    ITweenTargetData& operator=(const ITweenTargetData&) = default;

private:
    TweenValues m_targetData;
    int m_curIdx = 0;
};

}  // namespace Velmora::Tween
