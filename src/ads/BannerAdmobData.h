#pragma once
#include <string>

namespace Velmora::Monetization {

// The AdMob banner's ids. Only the Android unit id is read at run time; the others are kept
// for the platform's build settings.
class BannerAdmobData {
public:
    std::string m_unitIdIOS;
    std::string m_appIdIOS;
    std::string m_unitIdAndroid;
    std::string m_appIdAndroid;

    template <class V>
    void Fields(V& v) {
        v("m_unitIdIOS", m_unitIdIOS);
        v("m_appIdIOS", m_appIdIOS);
        v("m_unitIdAndroid", m_unitIdAndroid);
        v("m_appIdAndroid", m_appIdAndroid);
    }
};

}  // namespace Velmora::Monetization
