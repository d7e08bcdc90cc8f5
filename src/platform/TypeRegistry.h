#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ContentChecks.h"
#include "platform/FieldCodec.h"

namespace Velmora::Platform {

// How one registered behaviour type is made, read, copied and written, all from its one
// field list.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Behaviour> (*create)() = nullptr;
    // Reads the fields present in a scene file's behaviour object ("type" and "enabled" are
    // the loader's); reports unknown keys in strict mode.
    void (*read)(Behaviour&, const Json&, ReadContext&, const std::string& path) = nullptr;
    void (*copy)(const Behaviour& src, Behaviour& dst, CopyContext&) = nullptr;
    Json (*write)(const Behaviour&) = nullptr;
};

// The behaviour types one game context can build from scene files, by name, and the content
// checks of those types. Each layer registers its own types once; a name registered twice is
// an error (the first registration stays), never a silent replacement.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    void Register(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.create = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); };
        info.read = [](Behaviour& b, const Json& j, ReadContext& ctx, const std::string& path) {
            FieldReader reader(j, ctx, path);
            if constexpr (HasFields<T>) static_cast<T&>(b).Fields(reader);
            reader.ReportUnknown({"type", "enabled"});
            // A type may hold what a file asks of it to its limits: a member
            // OnFieldsRead(const ReadContext&, const std::string& path) reports and mends.
            if constexpr (requires(T & t) { t.OnFieldsRead(std::as_const(ctx), path); })
                static_cast<T&>(b).OnFieldsRead(std::as_const(ctx), path);
        };
        info.copy = [](const Behaviour& src, Behaviour& dst, CopyContext& ctx) {
            if constexpr (HasFields<T>) CopyFields(static_cast<const T&>(src), static_cast<T&>(dst), ctx);
        };
        info.write = [](const Behaviour& b) -> Json {
            if constexpr (HasFields<T>) return WriteFields(static_cast<const T&>(b));
            else return Json::object();
        };
        // A subsystem may keep facts of its own about its types: a function
        // OnTypeRegistered(T*) found in the type's namespaces runs once per registration.
        if constexpr (requires { OnTypeRegistered(static_cast<T*>(nullptr)); }) OnTypeRegistered(static_cast<T*>(nullptr));
        Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    // A new behaviour of the named type, or null.
    std::unique_ptr<Behaviour> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

    ContentChecks& Checks() { return m_checks; }
    const ContentChecks& Checks() const { return m_checks; }

private:
    void Add(TypeInfo info);

    ContentChecks m_checks;
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, const TypeInfo*> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

}  // namespace Velmora::Platform
