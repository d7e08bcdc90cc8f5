#pragma once
#include <string>
#include <vector>

#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Writes records kept across scenes.
class RecordEv : public BaseReceiverEv {
public:
    std::vector<std::string> m_recordIds;
    // Kept in memory only, never saved.
    bool m_isTemporary = false;
    BaseSenderEv m_onRecordedEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_recordIds", m_recordIds);
        v("m_isTemporary", m_isTemporary);
        v("m_onRecordedEv", m_onRecordedEv);
    }
};

}  // namespace Velmora::Pretend
