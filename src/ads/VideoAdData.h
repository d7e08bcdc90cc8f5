#pragma once
#include <string>

namespace Velmora::Monetization {

// The engine maker's video ad network, for an interstitial or a rewarded video. Only the
// Android game id is read at run time.
class VideoAdData {
public:
    std::string m_gameIdIOS;
    std::string m_gameIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;

    template <class V>
    void Fields(V& v) {
        v("m_gameIdIOS", m_gameIdIOS);
        v("m_gameIdAndroid", m_gameIdAndroid);
        v("m_showOrder", m_showOrder);
        v("m_shouldLoad", m_shouldLoad);
    }
};

}  // namespace Velmora::Monetization
