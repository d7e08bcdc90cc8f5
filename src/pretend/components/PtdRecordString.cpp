/*
 * Overwrites the record's value with the incoming event id, so no earlier id is kept.
 */
#include "pretend/components/PtdRecordString.h"

#include "pretend/persistence/KVData.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

void PtdRecordString::Record(const std::string& recordId, SaveObjectData& saveObjectData,
                             const BaseSenderEv& ev) {
    saveObjectData.PairFor(recordId).v = ev.m_eventId;
}

}  // namespace Velmora::Pretend
