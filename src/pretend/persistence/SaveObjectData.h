#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pretend/persistence/KVData.h"

namespace Velmora::Pretend {

// An object's (or a record store's) saved pairs, in insertion order; a key may repeat.
// Keys compare ignoring letter case with equal length.
//
// A store with many pairs (the record stores hold one per record id) keeps an index from each
// key to its first pair, so that a lookup does not walk the whole list. `kv` is open for
// reading; it is changed only through the operations below and the field list, which keep the
// index in step.
class SaveObjectData {
public:
    std::string id;
    std::vector<KVData> kv;

    SaveObjectData() = default;
    explicit SaveObjectData(std::string objectId) : id(std::move(objectId)) {}
    // A copy builds its own index when it needs one.
    SaveObjectData(const SaveObjectData& other) : id(other.id), kv(other.kv) {}
    SaveObjectData& operator=(const SaveObjectData& other) {
        id = other.id;
        kv = other.kv;
        ForgetIndex();
        return *this;
    }
    SaveObjectData(SaveObjectData&&) noexcept = default;
    SaveObjectData& operator=(SaveObjectData&&) noexcept = default;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kv", kv);
        // A reader may have filled the list anew.
        ForgetIndex();
    }

    int Count() const { return static_cast<int>(kv.size()); }
    void Clear();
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

    bool HasPair(std::string_view key) const { return FindFirst(key) != kNoPair; }
    // The first pair with that key, appended with an empty value when there is none; its value
    // may be changed in place (its key may not).
    KVData& PairFor(std::string_view key);

    // A value as TryGetInt reads it: an optional '-' and decimal digits, nothing around them,
    // within int; out is left alone otherwise.
    static bool ParseDecimal(std::string_view text, int& out);

    // Stores with fewer pairs are searched pair by pair: cheaper than hashing, and no index.
    static constexpr std::size_t kIndexFrom = 16;

private:
    static constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

    static constexpr std::uint32_t kEmptySlot = 0xffffffffu;
    struct KeySlot {
        std::uint32_t hash = 0;
        std::uint32_t pos = kEmptySlot;
    };

    // Position of the first pair with that key, or kNoPair.
    std::size_t FindFirst(std::string_view key) const;
    void Appended();
    void ForgetIndex() {
        if (m_index) m_index->pairs = kNoPair;
    }
    void Reindex() const;
    // Enters the pair at pos unless an earlier pair already has its key.
    void IndexPair(std::size_t pos) const;

    // Open addressing over the distinct keys, a power of two in size and at most half full;
    // filled on the first lookup after the list changed in a way the index cannot follow.
    struct KeyIndex {
        std::vector<KeySlot> slots;
        // The number of pairs it describes; kNoPair once it no longer describes the list.
        std::size_t pairs = kNoPair;
        std::size_t keys = 0;
    };
    // None until the store is first searched with enough pairs: most objects' stores never are.
    mutable std::unique_ptr<KeyIndex> m_index;
};

}  // namespace Velmora::Pretend
