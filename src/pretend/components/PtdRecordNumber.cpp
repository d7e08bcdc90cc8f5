#include "pretend/components/PtdRecordNumber.h"

#include <charconv>
#include <climits>

#include "pretend/persistence/KVData.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

void PtdRecordNumber::Record(const std::string& recordId, SaveObjectData& saveObjectData,
                             const BaseSenderEv&) {
    // Changed in place, found once: writing a record again neither allocates nor searches twice.
    KVData& pair = saveObjectData.PairFor(recordId);
    int previous = 0;
    // A value that is not a whole number (edited by hand) counts as no record: it starts at one,
    // like a new (empty) pair.
    const bool had = SaveObjectData::ParseDecimal(pair.v, previous);
    const int next = had && previous < INT_MAX ? previous + 1 : (had ? previous : 1);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, next);
    pair.v.assign(digits, result.ptr);
}

}  // namespace Velmora::Pretend
