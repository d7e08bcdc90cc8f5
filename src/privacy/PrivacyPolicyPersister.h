#pragma once
#include <string>

#include "core/IPersister.h"
#include "core/JsonDataSerializer.h"
#include "platform/Behaviour.h"
#include "privacy/PrivacyPolicyPersisterData.h"

namespace PrivacyPolicy {

// The consent store behind "privacypolicy.txt". It writes only when the consent panel says
// so (on accepting), never when the persisters save together.
class PrivacyPolicyPersister : public Velmora::Platform::Behaviour,
                               public Velmora::Serialization::IPersisterOf<PrivacyPolicyPersisterData> {
public:
    static constexpr const char* filename = "privacypolicy.txt";

    template <class V>
    void Fields(V&) {}

    // The data folder of the world's context joined with "privacypolicy.txt".
    std::string GetPath() const;

    // Without a file (or with one that cannot be read, which
    // the serializer moves aside) a new record is made and written at once.
    void Init(Velmora::Serialization::IDataSerializer& serializer) override;
    void Save(Velmora::Serialization::IDataSerializer&) override {}
    void Reset(Velmora::Serialization::IDataSerializer&) override {}
    void StartPersister(Velmora::Serialization::GamePersisters&) override {}
    // Writes the record at once.
    void Save();

    bool FirstStart() const { return m_data.m_firstStart; }
    void SetFirstStart(bool firstStart) { m_data.m_firstStart = firstStart; }

private:
    PrivacyPolicyPersisterData m_data;
    // The files' serializer holds no state, so this one writes exactly as the persisters
    // system's would.
    Velmora::Serialization::JsonDataSerializer m_dataSerializer;
};

}  // namespace PrivacyPolicy
