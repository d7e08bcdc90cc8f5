#include "platform/ContentChecks.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Velmora::Platform {

namespace {

template <class Check>
struct Entry {
    void (*key)();
    Check check;
};

struct Registry {
    std::vector<Entry<std::function<void(const Behaviour&, NameCheck&)>>> behaviours;
    std::unordered_map<std::type_index, std::vector<Entry<std::function<void(const void*, NameCheck&)>>>>
        records;
};

Registry& Checks() {
    static Registry registry;
    return registry;
}

template <class List>
bool Holds(const List& list, void (*key)()) {
    return std::any_of(list.begin(), list.end(), [key](const auto& e) { return e.key == key; });
}

}  // namespace

void ContentChecks::AddBehaviourCheck(Key key, std::function<void(const Behaviour&, NameCheck&)> check) {
    auto& list = Checks().behaviours;
    if (!Holds(list, key)) list.push_back({key, std::move(check)});
}

void ContentChecks::AddRecordCheck(std::type_index type, Key key,
                                   std::function<void(const void*, NameCheck&)> check) {
    auto& list = Checks().records[type];
    if (!Holds(list, key)) list.push_back({key, std::move(check)});
}

bool ContentChecks::ChecksRecord(std::type_index type) {
    return Checks().records.count(type) != 0;
}

void ContentChecks::CheckRecord(std::type_index type, const void* record, NameCheck& names) {
    auto it = Checks().records.find(type);
    if (it == Checks().records.end()) return;
    for (const auto& entry : it->second) entry.check(record, names);
}

void ContentChecks::CheckBehaviour(const Behaviour& behaviour, NameCheck& names) {
    for (const auto& entry : Checks().behaviours) entry.check(behaviour, names);
}

}  // namespace Velmora::Platform
