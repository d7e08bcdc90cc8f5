/*
 * Keeps the rate prompt's count and answer in one file: Init loads or creates the record, Save
 * writes it through the given serializer, and GetPath gives both the same location.
 */
#include "rategame/RatePersister.h"

#include <optional>

#include "core/IDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace RateGameSystem {

std::string RatePersister::GetPath() const {
    return (GetWorld()->Context().Environment().DataFolder() / "ratedata.txt").string();
}

void RatePersister::Init(Velmora::Serialization::IDataSerializer& serializer) {
    const std::string path = GetPath();
    std::optional<RatePersisterData> loaded = serializer.Load<RatePersisterData>(path);
    if (loaded) {
        m_data = *loaded;
        return;
    }
    Velmora::Platform::Log::Info("ptd data doesnt exist, create new");
    m_data = RatePersisterData();
    serializer.Save(m_data, path);
}

void RatePersister::Save(Velmora::Serialization::IDataSerializer& serializer) { serializer.Save(m_data, GetPath()); }

// Clears the stop flag along with the count; the file keeps its old values until the next Save.
void RatePersister::FlushSaveObjects() { m_data = RatePersisterData(); }

}  // namespace RateGameSystem
