#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Shows (m_flag true) or hides the banner.
// OTWBannerToggle aliases it as OTWBannerToggle::BannerToggleEv.
class BannerToggleEv : public BaseReceiverEv {
public:
    bool m_flag = false;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_flag", m_flag);
    }
};

}  // namespace Velmora::Pretend
