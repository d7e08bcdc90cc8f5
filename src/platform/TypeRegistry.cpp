/*
 * Owns the descriptions of behaviour types and finds them by name or by class. Register() in the
 * header builds a description and passes it to Add(); Create() then looks it up and calls its
 * factory.
 */
#include "platform/TypeRegistry.h"

#include "platform/Log.h"

namespace Velmora::Platform {

void TypeRegistry::Add(TypeInfo info) {
    if (auto it = m_byName.find(info.name); it != m_byName.end()) {
        Log::Error("behaviour type \"" + info.name + "\" registered twice" +
                   (it->second->type == info.type ? std::string() : std::string(", by two different classes")) +
                   "; the first registration stays");
        return;
    }
    // Both maps point into the heap object that m_types owns, so they stay valid when the vector
    // grows. They are filled before the move, which leaves owned null.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    m_byName[owned->name] = owned.get();
    m_byType[owned->type] = owned.get();
    m_types.push_back(std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::unique_ptr<Behaviour> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Behaviour> b = info->create();
    // Ties the new behaviour to its description, which the factory itself does not do.
    b->m_typeInfo = info;
    return b;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& t : m_types) names.push_back(t->name);
    return names;
}

}  // namespace Velmora::Platform
