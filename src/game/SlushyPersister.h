#pragma once
#include <string>
#include <vector>

#include "core/IPersister.h"
#include "game/SlushyPersisterData.h"
#include "platform/Behaviour.h"

namespace Oakhaven::Coralbake {

// Holds the slushy cup's layers for the whole run of the app, in memory only: nothing is read
// or written, so a restart starts with an empty cup.
class SlushyPersister : public Velmora::Platform::Behaviour,
                        public Velmora::Serialization::IPersisterOf<SlushyPersisterData> {
public:
    template <class V>
    void Fields(V&) {}

    void Save(Velmora::Serialization::IDataSerializer&) override {}
    void Reset(Velmora::Serialization::IDataSerializer&) override {}
    // A new, empty record; no file is read.
    void Init(Velmora::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Velmora::Serialization::GamePersisters&) override {}

    void FlushSaveObjects();

    void SaveContent(int index, const std::string& type, float y);
    void ResetData();
    const std::vector<SlushyContentData>& GetContent() const;
    int GetContentCount() const;

private:
    SlushyPersisterData m_data;
};

}  // namespace Oakhaven::Coralbake
