#pragma once
#include <string>

namespace Velmora::Monetization {

// The Kidoz publisher credentials and whether the Kidoz SDK is started at all.
class KidozData {
public:
    std::string m_publisherId;
    std::string m_securityToken;
    bool m_shouldLoad = false;

    template <class V>
    void Fields(V& v) {
        v("m_publisherId", m_publisherId);
        v("m_securityToken", m_securityToken);
        v("m_shouldLoad", m_shouldLoad);
    }
};

}  // namespace Velmora::Monetization
