#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Json.h"
#include "platform/RegularFile.h"

namespace Velmora::Platform {

class NameCheck;
class SceneObject;
class World;

// Builds detached (not live) subtrees from scene and template files ("velmora-scene/1").
// Every path handed to it is relative to the content folder ("scenes/menu.json",
// "templates/topping.json"). Content faults are one line each, "<file>: <JSON path>: <reason>",
// where <file> starts with the content folder's own name ("content/scenes/menu.json"); the
// offending item is skipped and the rest of the file loads. Faults are appended to the
// caller's list and, unless turned off, logged as errors. Every file is read through its real
// location, which must lie inside the content folder, and every file is held to the limits of
// ContentLimits: before anything is built, the objects a file would make with its templates
// expanded are counted from the template documents, so that templates which multiply each
// other cost a count, never the copies.
class SceneLoader {
public:
    // Loaded template prototypes by normalised path; null marks a template that cannot be
    // loaded, so that its faults are reported once.
    using PrototypeCache = std::unordered_map<std::string, std::unique_ptr<SceneObject>>;

    static constexpr const char* kFormat = "velmora-scene/1";

    // Without a cache the loader keeps its own, for its lifetime.
    SceneLoader(World& world, std::filesystem::path contentDir, PrototypeCache* cache = nullptr);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void SetLogErrors(bool log) { m_logErrors = log; }
    // With a name check, every file built is handed to it once its references are resolved,
    // with what it gave that has content checks (the content checker; none in the game).
    void SetNameCheck(NameCheck* check) { m_nameCheck = check; }

    // The root objects of a scene file, detached, with every reference resolved. Empty (with
    // the fault in errors) when the file is missing, unparsable or not in the scene format;
    // fileUsable then reads false.
    std::vector<std::unique_ptr<SceneObject>> LoadFile(const std::string& relPath,
                                                       std::vector<std::string>& errors,
                                                       bool* fileUsable = nullptr);
    // The same from an already parsed document; relPath names it in messages.
    std::vector<std::unique_ptr<SceneObject>> LoadDocument(const Json& document, const std::string& relPath,
                                                           std::vector<std::string>& errors,
                                                           bool* fileUsable = nullptr);
    // The single root of a template file, loaded once and cached; null when it cannot be loaded.
    const SceneObject* Prototype(const std::string& relPath, std::vector<std::string>& errors);

    // "content/scenes/menu.json" for "scenes/menu.json".
    std::string DisplayName(const std::string& relPath) const;
    static std::string DisplayName(const std::filesystem::path& contentDir, const std::string& relPath);
    const std::filesystem::path& ContentFolder() const { return m_contentDir; }

    // A content-relative path in its normal form, or "" when it is absolute, empty or leaves
    // the content folder.
    static std::string NormalisePath(std::string_view relPath);
    // Reads and parses the content file at relPath (already normalised); false with a message
    // line ("<file>: /: <reason>"). A file whose real location is outside contentDir, that is no
    // regular file or that is larger than ContentLimits::kMaxContentFileBytes is not read;
    // status, when given, says why.
    static bool ReadJsonFile(const std::filesystem::path& contentDir, const std::string& relPath,
                             const std::string& displayName, Json& out, std::string& error,
                             RegularFile::Status* status = nullptr);

private:
    struct FileState;
    struct DeferredTemplate {
        std::string path;
        std::string displayFile;
        std::string jsonPath;
    };
    // A template file read and parsed once, for counting and then for building.
    struct TemplateFile {
        RegularFile::Status status = RegularFile::Status::Missing;
        Json document;
        std::string error;  // the message line when it could not be read or parsed
    };
    struct Tally;
    struct CountPass;

    // A template past the object limit is refused whole; a scene keeps what comes before the
    // point where its count passes the limit.
    std::vector<std::unique_ptr<SceneObject>> BuildFile(const Json& document, const std::string& relPath,
                                                        bool isTemplate, bool* fileUsable);
    std::unique_ptr<SceneObject> BuildObject(const Json& j, const std::string& path, int depth,
                                             FileState& file);
    void ApplyRect(const Json& j, SceneObject& object, const std::string& path, FileState& file);
    void AddBehaviours(const Json& list, SceneObject& object, const std::string& path, FileState& file);
    void ResolveReferences(const std::vector<std::unique_ptr<SceneObject>>& roots, FileState& file);
    const SceneObject* LoadPrototype(const std::string& normalised);
    const TemplateFile& ReadTemplateFile(const std::string& normalised);
    // The objects a file's "objects" would make, in the order they are built, and where the
    // count first passes ContentLimits::kMaxFileObjects.
    Tally TallyFile(const Json& objects, CountPass& pass);
    void TallyObject(const Json& j, std::string& path, int depth, Tally& tally, CountPass& pass);
    // The objects one instance of a template makes: 0 when the build would refuse it.
    std::uint64_t TemplateCount(const std::string& normalised, CountPass& pass);
    // Reason why an object template field cannot use path, or "".
    std::string CheckFieldTemplate(const std::string& path, FileState& file);
    void LoadDeferredTemplates();
    void Publish(std::vector<std::string>& errors, std::size_t from);

    World& m_world;
    std::filesystem::path m_contentDir;
    std::string m_contentName;
    PrototypeCache m_ownCache;
    PrototypeCache& m_cache;
    bool m_logErrors = true;
    NameCheck* m_nameCheck = nullptr;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_loading;  // templates being built, outermost first
    std::vector<DeferredTemplate> m_deferred;
    std::unordered_map<std::string, TemplateFile> m_files;              // template files read, not yet built
    std::unordered_map<std::string, std::uint64_t> m_prototypeObjects;  // of cached prototypes, once counted
    std::uint64_t m_templateObjects = 0;  // of the templates built by the current load
};

}  // namespace Velmora::Platform
