#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/Json.h"

namespace Velmora::Platform {

class SceneObject;

// A reference field waiting for the whole file to be built: { "ref": "Canvas/Main/Cup" }.
struct PendingReference {
    std::string path;       // object path from a root of the file
    int index = 0;          // n-th behaviour of the field's type on that object
    std::string jsonPath;   // where it was written, for messages
    // Binds the field to the resolved object; false when the object lacks what the field needs.
    std::function<bool(SceneObject&, int index)> bind;
    std::string expected;   // what the field needs, for messages
};

// State of one read of authored or persisted data into fields.
struct ReadContext {
    enum class Mode {
        Strict,   // scene files: unknown keys, wrong types and bad references are errors
        Lenient,  // persisted records: unknown keys ignored, a wrong type keeps the default
    };

    Mode mode = Mode::Strict;
    std::string file;
    std::vector<std::string>* errors = nullptr;
    std::vector<PendingReference>* references = nullptr;
    // Checks an object-template path; returns an error reason or "" when it is usable.
    std::function<std::string(const std::string& path)> checkTemplate;
    // Told of every record read from a JSON object in strict mode, after its fields: the
    // content checker looks at the names in it once the whole file is built. The record stays
    // where it is for as long as the file's objects live.
    std::function<void(std::type_index type, const void* record, const Json& j, const std::string& path)>
        onRecord;
    // Records or lists of the wrong JSON kind met so far: a persisted file with any of them
    // is not a readable record (a wrong plain value only keeps its default).
    int structuralErrors = 0;

    bool Strict() const { return mode == Mode::Strict; }
    // Records "<file>: <jsonPath>: <reason>" (strict mode), or a lenient-mode note.
    void Error(const std::string& jsonPath, const std::string& reason) const {
        if (!errors) return;
        errors->push_back((file.empty() ? std::string() : file + ": ") + (jsonPath.empty() ? "/" : jsonPath) +
                          ": " + reason);
    }
};

// State of one deep copy: what each original object and behaviour became.
struct CopyContext {
    std::unordered_map<const Tracked*, Tracked*> remap;

    template <class T>
    T* Remapped(T* original) const {
        if (!original) return nullptr;
        const Tracked* tracked;
        if constexpr (std::is_base_of_v<Tracked, T>) tracked = original;
        else tracked = dynamic_cast<const Tracked*>(original);
        auto it = remap.find(tracked);
        if (it == remap.end()) return original;  // outside the copied subtree: keep it
        if constexpr (std::is_base_of_v<Tracked, T>) return static_cast<T*>(it->second);
        else return dynamic_cast<T*>(it->second);
    }
};

}  // namespace Velmora::Platform
