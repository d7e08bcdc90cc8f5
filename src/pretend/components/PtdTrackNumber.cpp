/*
 * Compares saved whole numbers with thresholds and broadcasts an entry's done event once its
 * number is high enough. The base class decides when Track runs. Repeatable entries send on each
 * run that passes, while the others leave a pair in the persister's processed record, which keeps
 * later runs quiet.
 */
#include "pretend/components/PtdTrackNumber.h"

#include <charconv>

#include "pretend/persistence/PtdPersister.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

void PtdTrackNumber::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdTrackerBase::InitComponent(sceneStarter, gameController);
    std::vector<const TrackerEv*> entries;
    for (const TrackNumberEv& entry : m_trackEvs) entries.push_back(&entry);
    CheckRecordIds("m_trackEvs", entries);
}

void PtdTrackNumber::Track() {
    PtdPersister* store = m_persister.Get();
    if (!store) return;
    for (const TrackNumberEv& entry : m_trackEvs) {
        if (entry.m_recordId.empty()) continue;  // said at initialisation
        const SaveObjectData* records = RecordsOf(entry);
        int value = 0;
        // A missing record is not read as 0: even a threshold of 0 needs one. With a threshold of
        // 5, a value of 4 is skipped and 5 passes.
        if (!records || !records->TryGetInt(entry.m_recordId, value) || value < entry.m_threshold) continue;
        if (entry.m_isRepeatable) {
            BroadcastEvent(entry.m_onDoneEv);
            continue;
        }
        SaveObjectData& processed = store->GetProcessedRecord();
        if (processed.HasPair(entry.m_recordId)) continue;
        // Marked before the broadcast, so a receiver that makes Track run again finds the pair and
        // sends no second event.
        processed.AddPair(KVData(entry.m_recordId, value));
        BroadcastEvent(entry.m_onDoneEv);
    }
}

}  // namespace Velmora::Pretend
