#pragma once
#include <vector>

#include "pretend/persistence/SaveKeys.h"
#include "pretend/persistence/SaveObjectData.h"
#include "pretend/persistence/SceneData.h"

namespace Velmora::Pretend {

// The content of ptddata.txt: the volumes, the saved state of every scene played so far and
// the two record stores.
class PtdPersisterData {
public:
    bool m_stopRateGame = false;
    float m_soundVolume = 1.0f;
    float m_bgmVolume = 1.0f;
    std::vector<SceneData> m_sceneData;
    SaveObjectData m_records{SaveKeys::Record};
    SaveObjectData m_processedRecords{SaveKeys::ProcessedRecord};

    template <class V>
    void Fields(V& v) {
        v("m_stopRateGame", m_stopRateGame);
        v("m_soundVolume", m_soundVolume);
        v("m_bgmVolume", m_bgmVolume);
        v("m_sceneData", m_sceneData);
        v("m_records", m_records);
        v("m_processedRecords", m_processedRecords);
    }
};

}  // namespace Velmora::Pretend
