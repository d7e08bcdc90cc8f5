#pragma once
#include <string>

namespace Velmora::Monetization {

// The AppLovin interstitial; m_unitId is handed to the AppLovin SDK as its SDK key.
class InterstitialAppLovinData {
public:
    std::string m_unitId;
    int m_showOrder = 0;
    bool m_shouldLoad = false;

    template <class V>
    void Fields(V& v) {
        v("m_unitId", m_unitId);
        v("m_showOrder", m_showOrder);
        v("m_shouldLoad", m_shouldLoad);
    }
};

}  // namespace Velmora::Monetization
