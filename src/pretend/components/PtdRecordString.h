#pragma once
#include "pretend/components/PtdRecorderBase.h"

namespace Velmora::Pretend {

// Remembers the id of the event that came last in each of its records.
class PtdRecordString : public PtdRecorderBase {
public:
    template <class V>
    void Fields(V& v) {
        PtdRecorderBase::Fields(v);
    }

    void Record(const std::string& recordId, SaveObjectData& saveObjectData, const BaseSenderEv& ev) override;

private:
    const char* TypeName() const override { return "PtdRecordString"; }
};

}  // namespace Velmora::Pretend
