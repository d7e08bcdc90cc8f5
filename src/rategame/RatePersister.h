#pragma once
#include <string>

#include "core/IPersister.h"
#include "platform/Behaviour.h"
#include "rategame/RatePersisterData.h"

namespace RateGameSystem {

// The rate prompt's store behind "ratedata.txt", written with the other persisters.
class RatePersister : public Velmora::Platform::Behaviour,
                      public Velmora::Serialization::IPersisterOf<RatePersisterData> {
public:
    template <class V>
    void Fields(V&) {}

    // The data folder of the world's context joined with "ratedata.txt".
    std::string GetPath() const;

    void Save(Velmora::Serialization::IDataSerializer& serializer) override;
    void Reset(Velmora::Serialization::IDataSerializer&) override {}
    // Without a file (or with one that cannot be read, which the serializer moves aside) a
    // new record is made and written at once.
    void Init(Velmora::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Velmora::Serialization::GamePersisters&) override {}

    // Back to a new record, in memory.
    void FlushSaveObjects();

    int RateGameCount() const { return m_data.m_counter; }
    void SetRateGameCount(int count) { m_data.m_counter = count; }
    bool StopRateGame() const { return m_data.m_stopRateGame; }
    void SetStopRateGame(bool stop) { m_data.m_stopRateGame = stop; }

    const RatePersisterData& Data() const { return m_data; }

private:
    RatePersisterData m_data;
};

}  // namespace RateGameSystem
