#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/IPersister.h"
#include "platform/Behaviour.h"
#include "pretend/persistence/PtdPersisterData.h"
#include "pretend/persistence/SaveObjectData.h"
#include "pretend/persistence/SceneData.h"

namespace Velmora::Serialization {
class IDataSerializer;
class GamePersisters;
}  // namespace Velmora::Serialization

namespace Velmora::Pretend {

// The scene-state store behind ptddata.txt: the saved records of every scene played, the
// record stores, the volumes, and a temporary store that is never written.
class PtdPersister : public Platform::Behaviour, public Serialization::IPersisterOf<PtdPersisterData> {
public:
    template <class V>
    void Fields(V&) {}

    // The data folder joined with "ptddata.txt".
    // In the data folder of the world's context.
    std::string GetPath() const;

    // IPersister
    void Save(Serialization::IDataSerializer& serializer) override;
    void Reset(Serialization::IDataSerializer&) override {}
    void Init(Serialization::IDataSerializer& serializer) override;
    void StartPersister(Serialization::GamePersisters&) override {}

    // Selects the running scene's entry (the last one whose id matches ignoring case),
    // adding a new one when the scene has never been saved.
    void SetSceneData(std::string_view id);
    // The running scene's entry; none before SetSceneData and after FlushSaveObjects.
    SceneData* CurrentSceneData();
    const SceneData* CurrentSceneData() const;
    void ClearSaveables();
    // Drops the saved state of every scene with that id (ignoring case), so that it opens
    // as authored; true when there was some. The running scene stays selected.
    bool ForgetScene(std::string_view id);
    // The running scene's first record with that object id (ignoring case), shared; none
    // when there is none or no scene is selected.
    std::shared_ptr<SaveObjectData> GetObjectData(std::string_view id) const;
    // Lists the record in the running scene; ignored when no scene is selected.
    void SetObjectData(std::shared_ptr<SaveObjectData> data);

    SaveObjectData& GetRecord() { return m_data.m_records; }
    SaveObjectData& GetProcessedRecord() { return m_data.m_processedRecords; }
    SaveObjectData& GetTemp() { return m_temp; }
    void FlushTempRecord();
    // Back to a fresh store in memory: no scenes, empty record stores; volumes and the flag stay.
    void FlushSaveObjects();

    float SoundVolume() const { return m_data.m_soundVolume; }
    void SetSoundVolume(float volume) { m_data.m_soundVolume = volume; }
    float BGMVolume() const { return m_data.m_bgmVolume; }
    void SetBGMVolume(float volume) { m_data.m_bgmVolume = volume; }
    bool StopRateGame() const { return m_data.m_stopRateGame; }
    void SetStopRateGame(bool stop) { m_data.m_stopRateGame = stop; }

    const PtdPersisterData& Data() const { return m_data; }

private:
    static constexpr int kNoScene = -1;

    PtdPersisterData m_data;
    // An index, not a pointer: adding a scene may move the entries.
    int m_curSceneData = kNoScene;
    SaveObjectData m_temp{SaveKeys::Temp};
};

}  // namespace Velmora::Pretend
