#pragma once
#include "pretend/components/PtdRecorderBase.h"

namespace Velmora::Pretend {

// Counts how often its events came: each record goes up by one, from one when new.
class PtdRecordNumber : public PtdRecorderBase {
public:
    template <class V>
    void Fields(V& v) {
        PtdRecorderBase::Fields(v);
    }

    void Record(const std::string& recordId, SaveObjectData& saveObjectData, const BaseSenderEv& ev) override;

private:
    const char* TypeName() const override { return "PtdRecordNumber"; }
};

}  // namespace Velmora::Pretend
