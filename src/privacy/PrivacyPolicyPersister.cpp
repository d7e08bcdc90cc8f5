/*
 * Init loads the consent record or creates it, and the parameterless Save writes it back; both go
 * through GetPath, so they meet in the same file.
 */
#include "privacy/PrivacyPolicyPersister.h"

#include <optional>

#include "core/IDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/World.h"

namespace PrivacyPolicy {

std::string PrivacyPolicyPersister::GetPath() const {
    return (GetWorld()->Context().Environment().DataFolder() / filename).string();
}

void PrivacyPolicyPersister::Init(Velmora::Serialization::IDataSerializer& serializer) {
    const std::string path = GetPath();
    std::optional<PrivacyPolicyPersisterData> loaded = serializer.Load<PrivacyPolicyPersisterData>(path);
    if (loaded) {
        m_data = *loaded;
        return;
    }
    // If Init runs again and finds no record, this keeps earlier in-memory values from being
    // written below.
    m_data = PrivacyPolicyPersisterData();
    serializer.Save(m_data, path);
}

void PrivacyPolicyPersister::Save() {
    m_dataSerializer.Save(m_data, GetPath());
}

}  // namespace PrivacyPolicy
