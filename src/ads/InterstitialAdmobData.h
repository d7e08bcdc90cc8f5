#pragma once
#include <string>

namespace Velmora::Monetization {

// The AdMob interstitial: its unit ids, its place in the show order (lower shows first) and
// whether it is created at all.
class InterstitialAdmobData {
public:
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;

    template <class V>
    void Fields(V& v) {
        v("m_unitIdIOS", m_unitIdIOS);
        v("m_unitIdAndroid", m_unitIdAndroid);
        v("m_showOrder", m_showOrder);
        v("m_shouldLoad", m_shouldLoad);
    }
};

}  // namespace Velmora::Monetization
