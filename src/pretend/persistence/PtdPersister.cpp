/*
 * Keeps the whole store in memory between Init, which loads it or starts with defaults, and Save,
 * which writes all of it back. One scene entry is selected by index, and the object record calls
 * work on that entry, so SetSceneData has to run first. With no scene selected, lookups return
 * null and new records are dropped.
 */
#include "pretend/persistence/PtdPersister.h"

#include <optional>

#include "core/IDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/AsciiCase.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "pretend/persistence/SaveKeys.h"

namespace Velmora::Pretend {

using Platform::AsciiCase;

std::string PtdPersister::GetPath() const {
    return (GetWorld()->Context().Environment().DataFolder() / "ptddata.txt").string();
}

void PtdPersister::Init(Serialization::IDataSerializer& serializer) {
    // The index belongs to the list that is about to be replaced, so it must not outlive it.
    m_curSceneData = kNoScene;
    const std::string path = GetPath();
    std::optional<PtdPersisterData> loaded = serializer.Load<PtdPersisterData>(path);
    if (loaded) {
        m_data = std::move(*loaded);
    } else {
        Platform::Log::Info("ptd data doesnt exist, create new");
        m_data = PtdPersisterData();
        // Whenever Load yields nothing, the defaults are written to that path at once.
        serializer.Save(m_data, path);
    }
    FlushTempRecord();
}

void PtdPersister::Save(Serialization::IDataSerializer& serializer) {
    serializer.Save(m_data, GetPath());
}

void PtdPersister::SetSceneData(std::string_view id) {
    m_curSceneData = kNoScene;
    // The loop runs on after a match, so the last one wins: with the ids "A", "b", "a", asking for
    // "A" selects index 2.
    for (std::size_t i = 0; i < m_data.m_sceneData.size(); ++i)
        if (AsciiCase::Equal(m_data.m_sceneData[i].m_sceneId, id)) m_curSceneData = static_cast<int>(i);
    if (m_curSceneData != kNoScene) return;
    // Growing the list may move its entries, so a pointer taken earlier from CurrentSceneData is
    // no longer valid.
    m_data.m_sceneData.emplace_back(std::string(id));
    m_curSceneData = static_cast<int>(m_data.m_sceneData.size()) - 1;
}

SceneData* PtdPersister::CurrentSceneData() {
    return m_curSceneData == kNoScene ? nullptr
                                      : &m_data.m_sceneData[static_cast<std::size_t>(m_curSceneData)];
}

const SceneData* PtdPersister::CurrentSceneData() const {
    return m_curSceneData == kNoScene ? nullptr
                                      : &m_data.m_sceneData[static_cast<std::size_t>(m_curSceneData)];
}

void PtdPersister::ClearSaveables() {
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.clear();
}

bool PtdPersister::ForgetScene(std::string_view id) {
    std::vector<SceneData>& scenes = m_data.m_sceneData;
    // A copy of the id, because the erase below can destroy or move the entry it comes from and
    // leaves the index meaningless.
    std::string current;
    if (const SceneData* scene = CurrentSceneData()) current = scene->m_sceneId;
    const std::size_t removed =
        std::erase_if(scenes, [id](const SceneData& scene) { return AsciiCase::Equal(scene.m_sceneId, id); });
    if (removed == 0) return false;
    // Entries have moved: select the running scene again by its id (a fresh entry if it was
    // the one forgotten).
    if (!current.empty()) SetSceneData(current);
    return true;
}

std::shared_ptr<SaveObjectData> PtdPersister::GetObjectData(std::string_view id) const {
    const SceneData* scene = CurrentSceneData();
    if (!scene) return nullptr;
    // Null entries are skipped. The caller gets the listed record itself, so its changes go out
    // with the next Save.
    for (const std::shared_ptr<SaveObjectData>& record : scene->m_saveables)
        if (record && AsciiCase::Equal(record->id, id)) return record;
    return nullptr;
}

void PtdPersister::SetObjectData(std::shared_ptr<SaveObjectData> data) {
    // A null entry would write as null and make the whole file unreadable on the next start.
    if (!data) return;
    // Records with the same id are not looked for; an earlier one stays the one GetObjectData
    // returns.
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.push_back(std::move(data));
}

void PtdPersister::FlushTempRecord() {
    m_temp = SaveObjectData(SaveKeys::Temp);
}

void PtdPersister::FlushSaveObjects() {
    m_data.m_sceneData.clear();
    m_data.m_records = SaveObjectData(SaveKeys::Record);
    m_data.m_processedRecords = SaveObjectData(SaveKeys::ProcessedRecord);
    // The running scene's entry is gone with the rest; its state is not brought back until
    // a scene is selected again.
    m_curSceneData = kNoScene;
}

}  // namespace Velmora::Pretend
