#pragma once
#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"

namespace Velmora::Platform {

class NameCheck;

// The checks that look at what authored records and behaviours name (sprites, sound clips,
// tween ids, scenes), kept per type. Each layer adds the checks of its own types when it
// registers them; the content checker runs them on everything a content file gives, once
// the file is built. A check reports each name that names nothing through its NameCheck.
// The type registry keeps them, next to the types they look at.
class ContentChecks {
public:
    // A check of a behaviour type runs for behaviours of that type and of types derived from
    // it; a check of a record type runs for every field of exactly that type. Adding the same
    // check again changes nothing, so registration may run more than once.
    template <class T>
    void Add(void (*check)(const T&, NameCheck&)) {
        auto key = reinterpret_cast<void (*)()>(check);
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            AddBehaviourCheck(key, [check](const Behaviour& b, NameCheck& names) {
                if (const T* t = dynamic_cast<const T*>(&b)) check(*t, names);
            });
        } else {
            AddRecordCheck(typeid(T), key, [check](const void* record, NameCheck& names) {
                check(*static_cast<const T*>(record), names);
            });
        }
    }

    bool ChecksRecord(std::type_index type) const;
    void CheckRecord(std::type_index type, const void* record, NameCheck& names) const;
    void CheckBehaviour(const Behaviour& behaviour, NameCheck& names) const;

private:
    using Key = void (*)();
    template <class Check>
    struct Entry {
        Key key;
        Check check;
    };
    using BehaviourCheck = std::function<void(const Behaviour&, NameCheck&)>;
    using RecordCheck = std::function<void(const void*, NameCheck&)>;

    void AddBehaviourCheck(Key key, BehaviourCheck check);
    void AddRecordCheck(std::type_index type, Key key, RecordCheck check);

    std::vector<Entry<BehaviourCheck>> m_behaviours;
    std::unordered_map<std::type_index, std::vector<Entry<RecordCheck>>> m_records;
};

}  // namespace Velmora::Platform
