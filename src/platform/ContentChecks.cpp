/*
 * Keeps type-erased checks and runs them in the order they were added. Every behaviour check is
 * called for each behaviour and its wrapper filters by type, while record checks are found by
 * exact type.
 */
#include "platform/ContentChecks.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Velmora::Platform {

namespace {

// Compares the original function pointers, since two std::function objects cannot be compared with
// each other.
template <class List>
bool Holds(const List& list, void (*key)()) {
    return std::any_of(list.begin(), list.end(), [key](const auto& e) { return e.key == key; });
}

}  // namespace

void ContentChecks::AddBehaviourCheck(Key key, BehaviourCheck check) {
    auto& list = m_behaviours;
    if (!Holds(list, key)) list.push_back({key, std::move(check)});
}

void ContentChecks::AddRecordCheck(std::type_index type, Key key, RecordCheck check) {
    auto& list = m_records[type];
    if (!Holds(list, key)) list.push_back({key, std::move(check)});
}

bool ContentChecks::ChecksRecord(std::type_index type) const { return m_records.count(type) != 0; }

// The record must really be of the given type, because the stored wrapper casts the pointer
// without checking.
void ContentChecks::CheckRecord(std::type_index type, const void* record, NameCheck& names) const {
    auto it = m_records.find(type);
    if (it == m_records.end()) return;
    for (const auto& entry : it->second) entry.check(record, names);
}

void ContentChecks::CheckBehaviour(const Behaviour& behaviour, NameCheck& names) const {
    for (const auto& entry : m_behaviours) entry.check(behaviour, names);
}

}  // namespace Velmora::Platform
