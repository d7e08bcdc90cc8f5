#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IPersister.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/Behaviour.h"

namespace Velmora::Serialization {
class IDataSerializer;
class GamePersisters;
}  // namespace Velmora::Serialization

namespace CrossPromo {

// The cross-promotion catalogue behind crosspromo.txt: the stored one that the views show,
// and the one being downloaded. The file is written only when the store starts without one and
// when a downloaded catalogue replaces it.
class CrossPromoPersister : public Velmora::Platform::Behaviour,
                            public Velmora::Serialization::IPersisterOf<CrossPromoPersisterData> {
public:
    using IconData = CrossPromoPersisterData::IconData;

    static constexpr const char* filename = "crosspromo.txt";
    // The most entries of one list that are used: a catalogue from outside must not make
    // thousands of requests or icons.
    static constexpr std::size_t kMaxEntries = 50;

    template <class V>
    void Fields(V&) {}

    // The data folder of the world's context joined with "crosspromo.txt".
    std::string GetPath() const;

    // IPersister. An unreadable stored file is moved aside by the serializer and the store
    // starts empty.
    void Init(Velmora::Serialization::IDataSerializer& serializer) override;
    void Save(Velmora::Serialization::IDataSerializer&) override {}
    void Reset(Velmora::Serialization::IDataSerializer&) override {}
    void StartPersister(Velmora::Serialization::GamePersisters&) override {}

    void CheckStoredDataExist();
    const CrossPromoPersisterData& StoredData() const { return m_storedData; }
    const CrossPromoPersisterData& DownloadedData() const { return m_downloadedData; }
    // Reads a downloaded catalogue; false, with one warning and the previous download kept,
    // for text that is not one.
    bool SetDownloadedData(const std::string& jsonString);
    // The downloaded catalogue becomes the stored file and the stored one.
    void OnLoadSuccess();
    void RefreshStoredData();
    void OnLoadFailed() { m_lastTimeLoad = 0; }
    void CleanDownloadedData() { m_downloadedData = CrossPromoPersisterData(); }
    // False when less than `interval` seconds have passed since the last accepted attempt;
    // otherwise the attempt is recorded.
    bool IsIntervalValid(int interval);
    std::int64_t LastTimeLoad() const { return m_lastTimeLoad; }

    static bool IsTotalDataSimilar(const std::vector<IconData>& storedIcon, const std::vector<IconData>& downloadedIcon);
    static bool IsIconsEqual(const IconData& icon1, const IconData& icon2);
    static bool IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon, int iconIndex);

private:
    // Keeps the first kMaxEntries of each list, with one warning per list cut.
    static void Bound(CrossPromoPersisterData& data, const std::string& source);
    // Kept from Init for the writes and reads that follow; the persisters system owns it and
    // outlives its persisters.
    Velmora::Serialization::IDataSerializer* m_dataSerializer = nullptr;
    CrossPromoPersisterData m_storedData;
    CrossPromoPersisterData m_downloadedData;
    std::int64_t m_lastTimeLoad = 0;
};

}  // namespace CrossPromo
