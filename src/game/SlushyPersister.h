#pragma once
#include <string>
#include <vector>

#include "core/IPersister.h"
#include "game/SlushyPersisterData.h"
#include "platform/Behaviour.h"

namespace Oakhaven::Coralbake {

// Holds the slushy cup's layers for the whole run of the app and keeps them in
// "slushydata.txt", so that a restart brings back the cup together with the toppings that the
// scene-state store keeps on it: what a child made is still there next time.
class SlushyPersister : public Velmora::Platform::Behaviour,
                        public Velmora::Serialization::IPersisterOf<SlushyPersisterData> {
public:
    template <class V>
    void Fields(V&) {}

    // The data folder joined with "slushydata.txt".
    // In the data folder of the world's context.
    std::string GetPath() const;

    // Writes the record (the persisters save together on every scene change and save).
    void Save(Velmora::Serialization::IDataSerializer& serializer) override;
    void Reset(Velmora::Serialization::IDataSerializer&) override {}
    // Reads the record from its file; without one (or with an unreadable one) the cup is empty.
    void Init(Velmora::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Velmora::Serialization::GamePersisters&) override {}

    // Empties the record in memory; the next save writes it empty.
    void FlushSaveObjects();

    void SaveContent(int index, const std::string& type, float y);
    void ResetData();
    const std::vector<SlushyContentData>& GetContent() const;
    int GetContentCount() const;

private:
    SlushyPersisterData m_data;
};

}  // namespace Oakhaven::Coralbake
