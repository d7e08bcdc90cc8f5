/*
 * Forwards layer edits to one record in memory and moves that record to and from its file as a
 * whole. Edits reach the disk only when Save runs, and Init replaces whatever was in memory.
 */
#include "game/SlushyPersister.h"

#include <optional>
#include <utility>

#include "core/IDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/World.h"

namespace Oakhaven::Coralbake {

std::string SlushyPersister::GetPath() const {
    return (GetWorld()->Context().Environment().DataFolder() / "slushydata.txt").string();
}

void SlushyPersister::Init(Velmora::Serialization::IDataSerializer& serializer) {
    std::optional<SlushyPersisterData> loaded = serializer.Load<SlushyPersisterData>(GetPath());
    // An empty optional gives a newly constructed record, so layers held before the call do not
    // survive a load that found nothing.
    m_data = loaded ? std::move(*loaded) : SlushyPersisterData();
}

void SlushyPersister::Save(Velmora::Serialization::IDataSerializer& serializer) {
    serializer.Save(m_data, GetPath());
}

void SlushyPersister::FlushSaveObjects() { m_data.ResetData(); }

void SlushyPersister::SaveContent(int index, const std::string& type, float y) {
    m_data.SaveContent(index, type, y);
}

void SlushyPersister::ResetData() { m_data.ResetData(); }

const std::vector<SlushyContentData>& SlushyPersister::GetContent() const { return m_data.GetContent(); }

int SlushyPersister::GetContentCount() const { return static_cast<int>(m_data.GetContent().size()); }

}  // namespace Oakhaven::Coralbake
