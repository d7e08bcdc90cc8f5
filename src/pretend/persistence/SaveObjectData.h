#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pretend/persistence/KVData.h"

namespace Velmora::Pretend {

// An object's (or a record store's) saved pairs, in insertion order; a key may repeat.
// Keys compare ignoring letter case with equal length.
class SaveObjectData {
public:
    std::string id;
    std::vector<KVData> kv;

    SaveObjectData() = default;
    explicit SaveObjectData(std::string objectId) : id(std::move(objectId)) {}

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kv", kv);
    }

    int Count() const { return static_cast<int>(kv.size()); }
    void Clear() { kv.clear(); }
    void AddPair(KVData data);
    void InsertPair(KVData data);
    void RemovePair(std::string_view key);
    bool RemovePairWithValue(std::string_view key, std::string_view value);
    bool TryGetPair(std::string_view key, KVData& pair) const;
    bool TryGetPairWithValue(std::string_view key, std::string_view value, KVData& pair) const;
    void AddPairWithValue(std::string_view key, std::string_view value);
    bool TryGetString(std::string_view key, std::string& value) const;
    bool TryGetInt(std::string_view key, int& value) const;
    std::vector<std::string> GetStrings(std::string_view key) const;
};

}  // namespace Velmora::Pretend
