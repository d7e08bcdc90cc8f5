/*
 * Holds a key and its value as two plain strings and hands both to a field visitor under the names
 * k and v.
 */
#pragma once
#include <string>

namespace Velmora::Pretend {

// One saved key/value pair; numbers are stored as decimal text.
class KVData {
public:
    std::string k;
    std::string v;

    KVData() = default;
    explicit KVData(std::string key) : k(std::move(key)) {}
    KVData(std::string key, std::string value) : k(std::move(key)), v(std::move(value)) {}
    KVData(std::string key, int value) : k(std::move(key)), v(std::to_string(value)) {}

    // Replaces the value rather than extending it: a pair holding "12" holds "7" after Add(7).
    void Add(std::string value) { v = std::move(value); }
    void Add(int value) { v = std::to_string(value); }

    template <class V>
    void Fields(V& visitor) {
        visitor("k", k);
        visitor("v", v);
    }
};

}  // namespace Velmora::Pretend
