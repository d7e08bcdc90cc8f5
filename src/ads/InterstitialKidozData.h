#pragma once

namespace Velmora::Monetization {

// The Kidoz interstitial's place in the show order; the credentials are in KidozData.
class InterstitialKidozData {
public:
    int m_showOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("m_showOrder", m_showOrder);
    }
};

}  // namespace Velmora::Monetization
