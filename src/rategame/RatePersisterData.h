#pragma once

namespace RateGameSystem {

// What the rate prompt keeps between runs: whether the player has answered, and the good
// moments counted since the prompt last opened.
class RatePersisterData {
public:
    bool m_stopRateGame = false;
    int m_counter = 0;

    template <class V>
    void Fields(V& v) {
        v("m_stopRateGame", m_stopRateGame);
        v("m_counter", m_counter);
    }
};

}  // namespace RateGameSystem
