/*
 * Makes the counter, random-number, record and tracker components known to the type registry and
 * attaches checks to their authored data. RegisterRecordTypes first registers the types, then adds
 * one check for each type that has numbers or ids to verify. The checks only report through
 * NameCheck and receive the component as const, so the data stays as it was written. The helpers
 * above it hold the loops and wording that several checks share.
 */
#include "pretend/components/RecordTypes.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdCounter.h"
#include "pretend/components/PtdRandomNumber.h"
#include "pretend/components/PtdRecordNumber.h"
#include "pretend/components/PtdRecordString.h"
#include "pretend/components/PtdSaveRecord.h"
#include "pretend/components/PtdTrackNumber.h"
#include "pretend/components/PtdTrackString.h"

namespace Velmora::Pretend {

namespace {

using Platform::NameCheck;

// Reports both positions, counted from 0: if the second id of the first entry is empty, the
// message reads "entry 0: record id 1 is empty". One entry can give several reports. An entry with
// no ids at all gives none.
void CheckRecordIds(const std::vector<RecordEv>& entries, NameCheck& check) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string>& ids = entries[i].m_recordIds;
        for (std::size_t j = 0; j < ids.size(); ++j)
            if (ids[j].empty())
                check.Invalid("m_recordEvs", "entry " + std::to_string(i) + ": record id " +
                                                 std::to_string(j) + " is empty; it is not recorded");
    }
}

// A template because a vector of TrackNumberEv cannot be passed as a vector of TrackerEv, although
// each element has the same m_recordId. The field name in the message is fixed, so a component
// checked here should call its list m_trackEvs.
template <class Entry>
void CheckTrackedIds(const std::vector<Entry>& entries, NameCheck& check) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].m_recordId.empty())
            check.Invalid("m_trackEvs", "entry " + std::to_string(i) +
                                            " has an empty record id (m_recordId); it is not tracked");
}

// Meant for min above max only, since the text states the swap as a fact. For 10 and 3 it ends
// with "numbers are drawn from 3 to 10".
std::string Reversed(int min, int max) {
    return "m_minNumber " + std::to_string(min) + " is above m_maxNumber " + std::to_string(max) +
           "; numbers are drawn from " + std::to_string(max) + " to " + std::to_string(min);
}

}  // namespace

void RegisterRecordTypes(Platform::TypeRegistry& r) {
    // The names are plain strings, independent of the class names: renaming a class does not
    // change the name it is registered under.
    r.Register<PtdCounter>("PtdCounter");
    r.Register<PtdRandomNumber>("PtdRandomNumber");
    r.Register<PtdRecordNumber>("PtdRecordNumber");
    r.Register<PtdRecordString>("PtdRecordString");
    r.Register<PtdTrackNumber>("PtdTrackNumber");
    r.Register<PtdTrackString>("PtdTrackString");
    r.Register<PtdSaveRecord>("PtdSaveRecord");

    r.Checks().Add<PtdCounter>([](const PtdCounter& component, NameCheck& check) {
        // The component's own maximum matters here only with m_hasMaxEv set. Zero is accepted, -1
        // is reported.
        if (component.m_hasMaxEv && component.m_maxCounter < 0)
            check.Invalid("m_maxCounter",
                          std::to_string(component.m_maxCounter) +
                              " is below zero; the maximum is ignored until a valid one arrives");
        // These maximums arrive with events, so they are checked even when m_hasMaxEv is off.
        for (std::size_t i = 0; i < component.m_maxEvs.size(); ++i)
            if (component.m_maxEvs[i].m_max < 0)
                check.Invalid("m_maxEvs", "entry " + std::to_string(i) + ": m_max " +
                                              std::to_string(component.m_maxEvs[i].m_max) +
                                              " is below zero; the entry is ignored");
    });
    r.Checks().Add<PtdRandomNumber>([](const PtdRandomNumber& component, NameCheck& check) {
        // The component's own range is checked only when a number is drawn at the start. Equal
        // bounds, such as 5 and 5, pass.
        if (component.m_randomOnStart && component.m_minNumber > component.m_maxNumber)
            check.Invalid("m_minNumber", Reversed(component.m_minNumber, component.m_maxNumber));
        // Each event entry carries a range of its own and is checked regardless of
        // m_randomOnStart.
        for (std::size_t i = 0; i < component.m_randomNumberEvs.size(); ++i) {
            const RandomNumberSenderEv& range = component.m_randomNumberEvs[i].m_onRandomNumberEv;
            if (range.m_minNumber > range.m_maxNumber)
                check.Invalid("m_randomNumberEvs", "entry " + std::to_string(i) + ": " +
                                                       Reversed(range.m_minNumber, range.m_maxNumber));
        }
    });
    r.Checks().Add<PtdRecordNumber>([](const PtdRecordNumber& component, NameCheck& check) {
        CheckRecordIds(component.m_recordEvs, check);
    });
    r.Checks().Add<PtdRecordString>([](const PtdRecordString& component, NameCheck& check) {
        CheckRecordIds(component.m_recordEvs, check);
    });
    r.Checks().Add<PtdTrackNumber>([](const PtdTrackNumber& component, NameCheck& check) {
        CheckTrackedIds(component.m_trackEvs, check);
    });
    r.Checks().Add<PtdTrackString>([](const PtdTrackString& component, NameCheck& check) {
        CheckTrackedIds(component.m_trackEvs, check);
    });
}

}  // namespace Velmora::Pretend
