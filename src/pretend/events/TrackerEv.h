#pragma once
#include <string>

#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// Names a record kept across scenes that a tracker checks.
class TrackerEv {
public:
    std::string m_recordId;
    // Read from the in-memory records instead of the saved ones.
    bool m_isTemporary = false;
    BaseSenderEv m_onNotFoundEv;

    template <class V>
    void Fields(V& v) {
        v("m_recordId", m_recordId);
        v("m_isTemporary", m_isTemporary);
        v("m_onNotFoundEv", m_onNotFoundEv);
    }
};

}  // namespace Velmora::Pretend
