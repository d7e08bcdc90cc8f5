/*
 * Stores pairs in insertion order and finds the first one for a key, by walking a short list or
 * through a hash table once there are kIndexFrom pairs. Lookups start at FindFirst, which rebuilds
 * the table when it no longer fits the list. Appending methods call Appended to carry the table
 * along, and removing ones call ForgetIndex. Even const lookups may write the table, so threads
 * sharing a store need a lock for reading too.
 */
#include "pretend/persistence/SaveObjectData.h"

#include <charconv>
#include <system_error>

#include "platform/AsciiCase.h"

namespace Velmora::Pretend {

using Platform::AsciiCase;

namespace {

// The same for keys that differ only in letter case.
std::uint32_t KeyHash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) {
        // Lowered before mixing, so "Rec" and "rec" get one hash; the table needs this because its
        // keys compare ignoring case.
        h ^= static_cast<unsigned char>(AsciiCase::Lower(c));
        h *= 1099511628211ull;
    }
    // Folds the upper half into the lower, since the slot is picked from the low bits alone.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

bool SaveObjectData::ParseDecimal(std::string_view text, int& out) {
    if (text.empty()) return false;
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    // "12a" parses as 12 but stops before the end, and a number too large for int sets ec; both
    // are refused before out is touched.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = parsed;
    return true;
}

std::size_t SaveObjectData::FindFirst(std::string_view key) const {
    if (kv.size() < kIndexFrom) {
        for (std::size_t i = 0; i < kv.size(); ++i)
            if (AsciiCase::Equal(kv[i].k, key)) return i;
        return kNoPair;
    }
    // Only the pair count is compared, so a change that keeps the count, such as editing a key in
    // place, would go unnoticed. ForgetIndex sets the count to kNoPair, which forces the rebuild.
    if (!m_index || m_index->pairs != kv.size()) Reindex();
    const std::vector<KeySlot>& slots = m_index->slots;
    const std::uint32_t hash = KeyHash(key);
    const std::size_t mask = slots.size() - 1;
    // Walks on from the hashed slot and wraps at the end. It stops because the table is at most
    // half full, so an empty slot is always met.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const KeySlot& slot = slots[i];
        if (slot.pos == kEmptySlot) return kNoPair;
        // The hash check spares most text comparisons, but different keys can share a hash, so the
        // text decides.
        if (slot.hash == hash && AsciiCase::Equal(kv[slot.pos].k, key)) return slot.pos;
    }
}

void SaveObjectData::Reindex() const {
    // Doubles until there are two slots per pair: 16 pairs get 32 slots, 33 pairs get 128. The
    // size stays a power of two so that size - 1 works as a mask.
    std::size_t size = 16;
    while (size < kv.size() * 2) size *= 2;
    if (!m_index) m_index = std::make_unique<KeyIndex>();
    // Keeps the table's memory when it is large enough.
    m_index->slots.assign(size, KeySlot{});
    m_index->keys = 0;
    // List order matters here: the first pair to enter a key keeps the slot.
    for (std::size_t pos = 0; pos < kv.size(); ++pos) IndexPair(pos);
    m_index->pairs = kv.size();
}

void SaveObjectData::IndexPair(std::size_t pos) const {
    const std::string& key = kv[pos].k;
    const std::uint32_t hash = KeyHash(key);
    std::vector<KeySlot>& slots = m_index->slots;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        KeySlot& slot = slots[i];
        if (slot.pos == kEmptySlot) {
            slot = KeySlot{hash, static_cast<std::uint32_t>(pos)};
            ++m_index->keys;
            return;
        }
        // The first pair of a repeated key stays the one found.
        if (slot.hash == hash && AsciiCase::Equal(kv[slot.pos].k, key)) return;
    }
}

void SaveObjectData::Appended() {
    if (kv.size() < kIndexFrom) return;
    // Also when the list has just grown to the size that is indexed.
    if (!m_index || m_index->pairs + 1 != kv.size() || (m_index->keys + 1) * 2 > m_index->slots.size()) {
        // Reached when the table is missing or stale, or when one more key would fill over half of
        // it: with 32 slots and 16 keys, 17 * 2 = 34 is too many. After ForgetIndex, pairs + 1
        // wraps to 0, which cannot equal the size here.
        Reindex();
        return;
    }
    IndexPair(kv.size() - 1);
    m_index->pairs = kv.size();
}

void SaveObjectData::Clear() {
    kv.clear();
    ForgetIndex();
}

void SaveObjectData::AddPair(KVData data) {
    // Appends even if the key exists; lookups by key alone then still find the older pair.
    // InsertPair is the one that replaces.
    kv.push_back(std::move(data));
    Appended();
}

void SaveObjectData::InsertPair(KVData data) {
    const std::size_t pos = FindFirst(data.k);
    // The stored key keeps its spelling; only the value changes.
    if (pos != kNoPair) {
        kv[pos].v = std::move(data.v);
        return;
    }
    kv.push_back(std::move(data));
    Appended();
}

KVData& SaveObjectData::PairFor(std::string_view key) {
    const std::size_t pos = FindFirst(key);
    if (pos != kNoPair) return kv[pos];
    kv.emplace_back(std::string(key));
    Appended();
    // The reference lasts only until the list next grows or loses a pair.
    return kv.back();
}

void SaveObjectData::RemovePair(std::string_view key) {
    const std::size_t pos = FindFirst(key);
    if (pos == kNoPair) return;
    kv.erase(kv.begin() + static_cast<std::ptrdiff_t>(pos));
    // Every later pair moved down, and a repeat of the key may now be its first pair.
    ForgetIndex();
}

bool SaveObjectData::RemovePairWithValue(std::string_view key, std::string_view value) {
    // A missing key gives kNoPair, the largest size_t, so the loop does not run at all. Otherwise
    // it passes over repeats of the key until the value fits too, and removes just that one pair.
    for (std::size_t i = FindFirst(key); i < kv.size(); ++i)
        if (AsciiCase::Equal(kv[i].k, key) && AsciiCase::Equal(kv[i].v, value)) {
            kv.erase(kv.begin() + static_cast<std::ptrdiff_t>(i));
            ForgetIndex();
            return true;
        }
    return false;
}

bool SaveObjectData::TryGetPair(std::string_view key, KVData& pair) const {
    const std::size_t pos = FindFirst(key);
    if (pos == kNoPair) return false;
    pair = kv[pos];
    return true;
}

bool SaveObjectData::TryGetPairWithValue(std::string_view key, std::string_view value, KVData& pair) const {
    // No pair before the key's first one can match.
    for (std::size_t i = FindFirst(key); i < kv.size(); ++i)
        if (AsciiCase::Equal(kv[i].k, key) && AsciiCase::Equal(kv[i].v, value)) {
            pair = kv[i];
            return true;
        }
    return false;
}

void SaveObjectData::AddPairWithValue(std::string_view key, std::string_view value) {
    // The value also compares ignoring case, so with "Red" stored under the key, adding "red"
    // changes nothing.
    for (std::size_t i = FindFirst(key); i < kv.size(); ++i)
        if (AsciiCase::Equal(kv[i].k, key) && AsciiCase::Equal(kv[i].v, value)) return;
    kv.emplace_back(std::string(key), std::string(value));
    Appended();
}

bool SaveObjectData::TryGetString(std::string_view key, std::string& value) const {
    const std::size_t pos = FindFirst(key);
    if (pos == kNoPair) {
        value.clear();
        return false;
    }
    value = kv[pos].v;
    return true;
}

bool SaveObjectData::TryGetInt(std::string_view key, int& value) const {
    // Stays -1 when the key is missing or its text is no number. A stored "-1" reads the same, so
    // only the return value tells them apart.
    value = -1;
    const std::size_t pos = FindFirst(key);
    if (pos == kNoPair) return false;
    return ParseDecimal(kv[pos].v, value);
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> values;
    // Values come out in insertion order, repeats included; a missing key gives an empty list.
    for (std::size_t i = FindFirst(key); i < kv.size(); ++i)
        if (AsciiCase::Equal(kv[i].k, key)) values.push_back(kv[i].v);
    return values;
}

}  // namespace Velmora::Pretend
