#include "pretend/persistence/SaveObjectData.h"

#include <charconv>
#include <system_error>

#include "platform/AsciiCase.h"

namespace Velmora::Pretend {

using Platform::AsciiCase;

namespace {

template <class Pairs, class Match>
auto FindFirst(Pairs& pairs, Match match) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        if (match(*it)) return it;
    return pairs.end();
}

auto KeyIs(std::string_view key) {
    return [key](const KVData& p) { return AsciiCase::Equal(p.k, key); };
}

auto KeyAndValueAre(std::string_view key, std::string_view value) {
    return
        [key, value](const KVData& p) { return AsciiCase::Equal(p.k, key) && AsciiCase::Equal(p.v, value); };
}

// Decimal only: an optional '-' and digits, nothing around them, within int.
bool ParseDecimalInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = parsed;
    return true;
}

}  // namespace

void SaveObjectData::AddPair(KVData data) {
    kv.push_back(std::move(data));
}

void SaveObjectData::InsertPair(KVData data) {
    auto it = FindFirst(kv, KeyIs(data.k));
    // The stored key keeps its spelling; only the value changes.
    if (it != kv.end())
        it->v = std::move(data.v);
    else
        kv.push_back(std::move(data));
}

void SaveObjectData::RemovePair(std::string_view key) {
    auto it = FindFirst(kv, KeyIs(key));
    if (it != kv.end()) kv.erase(it);
}

bool SaveObjectData::RemovePairWithValue(std::string_view key, std::string_view value) {
    auto it = FindFirst(kv, KeyAndValueAre(key, value));
    if (it == kv.end()) return false;
    kv.erase(it);
    return true;
}

bool SaveObjectData::TryGetPair(std::string_view key, KVData& pair) const {
    auto it = FindFirst(kv, KeyIs(key));
    if (it == kv.end()) return false;
    pair = *it;
    return true;
}

bool SaveObjectData::TryGetPairWithValue(std::string_view key, std::string_view value, KVData& pair) const {
    auto it = FindFirst(kv, KeyAndValueAre(key, value));
    if (it == kv.end()) return false;
    pair = *it;
    return true;
}

void SaveObjectData::AddPairWithValue(std::string_view key, std::string_view value) {
    if (FindFirst(kv, KeyAndValueAre(key, value)) != kv.end()) return;
    kv.emplace_back(std::string(key), std::string(value));
}

bool SaveObjectData::TryGetString(std::string_view key, std::string& value) const {
    auto it = FindFirst(kv, KeyIs(key));
    if (it == kv.end()) {
        value.clear();
        return false;
    }
    value = it->v;
    return true;
}

bool SaveObjectData::TryGetInt(std::string_view key, int& value) const {
    value = -1;
    auto it = FindFirst(kv, KeyIs(key));
    if (it == kv.end()) return false;
    return ParseDecimalInt(it->v, value);
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> values;
    for (const KVData& p : kv)
        if (AsciiCase::Equal(p.k, key)) values.push_back(p.v);
    return values;
}

}  // namespace Velmora::Pretend
