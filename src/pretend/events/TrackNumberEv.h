#pragma once
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/TrackerEv.h"

namespace Velmora::Pretend {

// A tracked number record that sends m_onDoneEv once it reaches m_threshold; only once for
// the lifetime of the saved data unless m_isRepeatable.
class TrackNumberEv : public TrackerEv {
public:
    int m_threshold = 0;
    bool m_isRepeatable = false;
    BaseSenderEv m_onDoneEv;

    template <class V>
    void Fields(V& v) {
        TrackerEv::Fields(v);
        v("m_threshold", m_threshold);
        v("m_isRepeatable", m_isRepeatable);
        v("m_onDoneEv", m_onDoneEv);
    }
};

}  // namespace Velmora::Pretend
