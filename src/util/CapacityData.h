#pragma once

namespace Velmora {

// A bounded counter: counts up to Max and back down to 0. The ad cadence uses it as an
// interval counter (test IsFull; when full Reset and act, otherwise Add), acting on every
// (Max + 1)-th call.
class CapacityData {
public:
    explicit CapacityData(int max) : m_max(max) {}
    CapacityData(int max, int cur) : m_max(max), m_cur(cur), m_initCur(cur) {}
    // A copy starts from the other counter's current count, not from its start count.
    CapacityData(const CapacityData& other)
        : m_max(other.m_max), m_cur(other.m_cur), m_initCur(other.m_cur) {}
    CapacityData& operator=(const CapacityData& other) {
        m_max = other.m_max;
        m_cur = other.m_cur;
        m_initCur = other.m_cur;
        return *this;
    }

    int Max() const { return m_max; }
    void SetMax(int max) { m_max = max; }
    int Cur() const { return m_cur; }
    // Not clamped: a count set above Max is never full and keeps counting up.
    void SetCur(int cur) { m_cur = cur; }

    bool IsAny() const { return m_cur > 0; }
    // Exactly at Max; a count above Max is not full.
    bool IsFull() const { return m_cur == m_max; }
    // False, with no change, when full.
    bool Add();
    // Never below 0; false when the count was already 0.
    bool Remove();
    void Reset() { m_cur = m_initCur; }

private:
    int m_max = 0;
    int m_cur = 0;
    int m_initCur = 0;
};

}  // namespace Velmora
