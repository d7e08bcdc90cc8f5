/*
 * Turns JSON scene and template documents into detached trees of scene objects and collects faults
 * as lines of text. LoadFile, LoadDocument and Prototype share one course: BuildFile or
 * LoadPrototype does the main work, LoadDeferredTemplates then loads the templates named in
 * behaviour fields, and Publish hands the new error lines to the caller. BuildFile counts the
 * objects first, builds them depth first, then resolves references by path. A template is built
 * once into m_cache and copied for its instances; m_loading, the stack of templates being built,
 * is what exposes loops and excessive nesting.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "platform/ContentChecks.h"
#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/JsonTypeError.h"
#include "platform/Log.h"
#include "platform/NameCheck.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace fs = std::filesystem;

// What one run of BuildFile shares with the methods it calls. The context holds the address of
// references and its callbacks capture this object by reference, so it must stay where it is for
// the whole build.
struct SceneLoader::FileState {
    std::string display;
    // The object at which the file's count passes the limit: it and every object after it are
    // left out, with one line when the build reaches it.
    const Json* cutAt = nullptr;
    std::string cutPath;
    std::string cutReason;
    // Set when the build reaches cutAt. From then on BuildObject returns null at once, also for
    // later siblings of the object's ancestors, so the limit gives one error line and not one for
    // each object left out.
    bool cut = false;
    // Filled while behaviours are read and bound by ResolveReferences once the whole file is
    // built, since a path may name an object further down.
    std::vector<PendingReference> references;
    ReadContext ctx;
    // JSON path of the behaviour being read: where a deferred template fault is reported.
    std::string currentBehaviour;
    // With a name check: what the file gave that has content checks, and the behaviour being read.
    std::vector<NameCheck::Item> checkItems;
    // Set just while a behaviour's fields are being read; onRecord drops records that arrive
    // without a holder.
    const Behaviour* holder = nullptr;
};

struct SceneLoader::Tally {
    std::uint64_t made = 0;       // objects, in the order the build makes them
    std::uint64_t firstRoot = 0;  // those of the first root that builds: what a template copies
    const Json* cutAt = nullptr;  // the object at which made first passes the limit
    std::string cutPath;
};

// One count of a file. Counts are kept per template for the pass, so a template used a
// thousand times is counted once; a pass starts where the build stands (the templates being
// built), so that it meets loops and the nesting limit where the build will.
struct SceneLoader::CountPass {
    // Templates being expanded, outermost first; a template met again while it is in here is a
    // loop and counts nothing.
    std::vector<std::string> stack;
    std::unordered_map<std::string, std::uint64_t> counts;
};

namespace {
constexpr std::string_view kObjectKeys[] = {"name", "active", "rect", "behaviours", "children", "template"};
constexpr std::string_view kFileKeys[] = {"format", "objects"};

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Messages name files from the content folder's own name on ("content/scenes/menu.json"), the
// same wherever the folder lives.
std::string ContentFolderName(const fs::path& contentDir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(contentDir, ec);
    if (ec) absolute = contentDir;
    absolute = absolute.lexically_normal();
    // With a trailing separator the filename is empty, so "/x/content/" steps up to "/x/content"
    // and yields "content". For the root folder the result stays empty, and DisplayName then gives
    // the bare relative path.
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    return absolute.filename().string();
}

// Splits the path at its first slash: "Canvas/Main/Cup" picks the root "Canvas" and asks it to
// find "Main/Cup". Null when no root has that name or the rest is not found below it.
SceneObject* FindInRoots(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != rootName) continue;
        // Like World::FindByPath: the first root of that name decides.
        if (slash == std::string_view::npos) return root.get();
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}
// Paths find objects by their names, so a second sibling of the same name could never be
// referred to, and a reference meant for it would silently reach the first.
void NoteSiblingName(std::unordered_set<std::string>& seen, const SceneObject& object, const std::string& path,
                     const ReadContext& ctx) {
    if (!seen.insert(object.Name()).second)
        ctx.Error(path + "/name", "another object under the same parent is already named " + Quoted(object.Name()) +
                                      "; paths reach only the first");
}

}  // namespace

// m_contentName is computed from m_contentDir after the argument has been moved into it, so
// m_contentDir must be declared before m_contentName in the class.
SceneLoader::SceneLoader(World& world, fs::path contentDir, PrototypeCache* cache)
    : m_world(world),
      m_contentDir(std::move(contentDir)),
      m_contentName(ContentFolderName(m_contentDir)),
      m_cache(cache ? *cache : m_ownCache) {}

SceneLoader::~SceneLoader() = default;

std::string SceneLoader::DisplayName(const std::string& relPath) const {
    return m_contentName.empty() ? relPath : m_contentName + "/" + relPath;
}

std::string SceneLoader::DisplayName(const fs::path& contentDir, const std::string& relPath) {
    std::string name = ContentFolderName(contentDir);
    return name.empty() ? relPath : name + "/" + relPath;
}

// An empty result means the path is refused. "a/../b.json" becomes "b.json", while "../b.json",
// "/b.json" and "scenes/" give an empty string. Both m_cache and m_loading are keyed by this form,
// so two spellings of one file must end up the same. This works on the text alone; links are
// resolved later, when RegularFile reads with the content folder as its confining folder.
std::string SceneLoader::NormalisePath(std::string_view relPath) {
    if (relPath.empty()) return {};
    fs::path p{std::string(relPath)};
    if (p.has_root_path()) return {};
    p = p.lexically_normal();
    if (!p.has_filename()) return {};
    auto first = p.begin();
    if (first == p.end() || *first == "..") return {};
    return p.generic_string();
}

// Error lines have the form "file: JSON path: reason"; a fault of the file as a whole uses "/" as
// its path. The status describes the reading alone, so it is Read even when the parsing then fails
// and the result is false.
bool SceneLoader::ReadJsonFile(const fs::path& contentDir, const std::string& relPath,
                               const std::string& displayName, Json& out, std::string& error,
                               RegularFile::Status* status) {
    RegularFile::Result file =
        RegularFile::Read(contentDir / relPath, ContentLimits::kMaxContentFileBytes, contentDir);
    if (status) *status = file.status;
    if (!file.Ok()) {
        std::string reason = file.status == RegularFile::Status::Unreadable
                                 ? "cannot read the file: " + file.reason
                                 : std::move(file.reason);
        error = displayName + ": /: " + reason;
        return false;
    }
    std::string message;
    if (!JsonText::Parse(file.bytes, out, &message)) {
        // The parser's own category tag says nothing to a content author.
        if (message.starts_with("[json.exception.")) {
            std::size_t close = message.find("] ");
            if (close != std::string::npos) message.erase(0, close + 2);
        }
        error = displayName + ": /: not valid JSON: " + message;
        return false;
    }
    return true;
}

void SceneLoader::Publish(std::vector<std::string>& errors, std::size_t from) {
    for (std::size_t i = from; i < m_errors.size(); ++i) {
        if (m_logErrors) Log::Error(m_errors[i]);
        errors.push_back(std::move(m_errors[i]));
    }
    m_errors.resize(from);
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::LoadFile(const std::string& relPath,
                                                                std::vector<std::string>& errors,
                                                                bool* fileUsable) {
    std::size_t from = m_errors.size();
    // The allowance for template objects counts per load, so each of the public entry points
    // starts it again at zero.
    m_templateObjects = 0;
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool usable = false;
    std::string normalised = NormalisePath(relPath);
    if (normalised.empty()) {
        m_errors.push_back(DisplayName(relPath) + ": /: the path must stay inside the content folder");
    } else {
        Json document;
        std::string error;
        if (ReadJsonFile(m_contentDir, normalised, DisplayName(normalised), document, error)) {
            roots = BuildFile(document, normalised, false, &usable);
        } else {
            m_errors.push_back(std::move(error));
        }
    }
    // Has to come after the build, which is what queues the templates, and before Publish, so that
    // faults found in them reach this caller's list.
    LoadDeferredTemplates();
    Publish(errors, from);
    if (fileUsable) *fileUsable = usable;
    return roots;
}

// Like LoadFile, for a document that is already parsed. Here relPath is neither checked nor read
// from; it serves to name the document in messages. A usable document may still have added errors,
// because faults in single objects or fields do not stop the build.
std::vector<std::unique_ptr<SceneObject>> SceneLoader::LoadDocument(const Json& document,
                                                                    const std::string& relPath,
                                                                    std::vector<std::string>& errors,
                                                                    bool* fileUsable) {
    std::size_t from = m_errors.size();
    m_templateObjects = 0;
    bool usable = false;
    auto roots = BuildFile(document, relPath, false, &usable);
    LoadDeferredTemplates();
    Publish(errors, from);
    if (fileUsable) *fileUsable = usable;
    return roots;
}

// The returned object belongs to the cache, so the caller must not delete it and may use it no
// longer than the cache keeps it. Null means that the template cannot be loaded.
const SceneObject* SceneLoader::Prototype(const std::string& relPath, std::vector<std::string>& errors) {
    std::size_t from = m_errors.size();
    m_templateObjects = 0;
    const SceneObject* prototype = nullptr;
    std::string normalised = NormalisePath(relPath);
    if (normalised.empty()) {
        m_errors.push_back(DisplayName(relPath) + ": /: the path must stay inside the content folder");
    } else {
        prototype = LoadPrototype(normalised);
    }
    LoadDeferredTemplates();
    Publish(errors, from);
    return prototype;
}

// Counting, checking a field and building may all ask for the same template; the first call reads
// it and later ones get the kept result, failures included. The entry lasts until LoadPrototype
// erases it, so a returned reference must not be used past that point.
const SceneLoader::TemplateFile& SceneLoader::ReadTemplateFile(const std::string& normalised) {
    auto [it, added] = m_files.try_emplace(normalised);
    TemplateFile& file = it->second;
    // A file that parses badly keeps its read status; its error line says what is wrong.
    if (added && !ReadJsonFile(m_contentDir, normalised, DisplayName(normalised), file.document, file.error,
                               &file.status))
        file.document = Json();
    return file;
}

const SceneObject* SceneLoader::LoadPrototype(const std::string& normalised) {
    // A null entry records a template that failed before. It is returned like any other, so the
    // file is not built again and its faults are not reported twice.
    if (auto it = m_cache.find(normalised); it != m_cache.end()) return it->second.get();
    // While the name is on this stack, BuildObject can recognise a template that includes itself.
    // The push and the pop below must stay paired, or later uses of the template would be taken
    // for loops.
    m_loading.push_back(normalised);
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool usable = false;
    std::string display = DisplayName(normalised);
    {
        const TemplateFile& file = ReadTemplateFile(normalised);
        if (file.error.empty())
            roots = BuildFile(file.document, normalised, true, &usable);
        else
            m_errors.push_back(file.error);
    }
    // Built once, then the prototype stands for it.
    m_files.erase(normalised);
    m_loading.pop_back();
    if (usable && roots.size() != 1) {
        m_errors.push_back(display + ": /objects: a template holds exactly one root object, found " +
                           std::to_string(roots.size()));
    }
    // With two or more roots the first still becomes the prototype, after the error above. With
    // none, null goes into the cache and later uses fail at once.
    std::unique_ptr<SceneObject> prototype = roots.empty() ? nullptr : std::move(roots.front());
    auto& slot = m_cache[normalised];
    slot = std::move(prototype);
    return slot.get();
}

namespace {
// The object itself counts too: one with two childless children gives 3.
std::uint64_t CountSubtree(const SceneObject& object) {
    std::uint64_t n = 1;
    for (const auto& child : object.Children()) n += CountSubtree(*child);
    return n;
}

// Makes the same tests of format and objects as BuildFile but reports nothing; BuildFile words the
// faults when the file is really built.
bool UsableDocument(const Json& document) {
    if (!document.is_object()) return false;
    auto format = document.find("format");
    auto objects = document.find("objects");
    return format != document.end() && format->is_string() &&
           format->get_ref<const std::string&>() == SceneLoader::kFormat && objects != document.end() &&
           objects->is_array();
}

}  // namespace

// Counts what a build of these objects would make, without making anything or reporting a fault.
// The order matches the build's, so the object at which the count passes the limit is also where
// the build has to stop.
SceneLoader::Tally SceneLoader::TallyFile(const Json& objects, CountPass& pass) {
    Tally tally;
    std::string path = "/objects/";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::uint64_t before = tally.made;
        // 9 is the length of "/objects/"; the index of the previous root is cut off and the new
        // one appended to the same string.
        path.resize(9);
        path += std::to_string(i);
        TallyObject(objects[i], path, 1, tally, pass);
        // Roots that the build would skip add nothing, so this takes the first one that counts,
        // just as LoadPrototype keeps the first root that was built.
        if (tally.firstRoot == 0 && tally.made > before) tally.firstRoot = tally.made - before;
    }
    return tally;
}

// Follows BuildObject: an object it would skip counts nothing, so that the count is what the
// build makes.
void SceneLoader::TallyObject(const Json& j, std::string& path, int depth, Tally& tally, CountPass& pass) {
    if (!j.is_object() || depth > ContentLimits::kMaxObjectDepth) return;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return;
    // A plain object counts one. For a template instance this becomes the size of the whole copied
    // tree, with the instance itself as its root.
    std::uint64_t own = 1;
    if (auto tmpl = j.find("template"); tmpl != j.end()) {
        if (!tmpl->is_string()) return;
        std::string normalised = NormalisePath(tmpl->get_ref<const std::string&>());
        if (normalised.empty()) return;
        // Faults give a silent return here; BuildObject makes the same test and reports it.
        if (std::find(pass.stack.begin(), pass.stack.end(), normalised) != pass.stack.end()) return;
        if (static_cast<int>(pass.stack.size()) >= ContentLimits::kMaxTemplateDepth) return;
        own = TemplateCount(normalised, pass);
        if (own == 0) return;
    }
    tally.made += own;
    // Recorded once, at the object that crosses the limit, while the counting goes on so that
    // messages can give the full total. If the limit were 100 and 95 objects were counted, an
    // instance of a 10-object template would bring 105, and the cut would fall on that instance as
    // a whole.
    if (!tally.cutAt && tally.made > ContentLimits::kMaxSceneObjects) {
        tally.cutAt = &j;
        tally.cutPath = path;
    }
    auto children = j.find("children");
    if (children == j.end() || !children->is_array()) return;
    // One string serves the whole walk: it is cut back to this length before each child and again
    // at the end, so the caller finds its path unchanged.
    const std::size_t base = path.size();
    for (std::size_t i = 0; i < children->size(); ++i) {
        path.resize(base);
        path.append("/children/").append(std::to_string(i));
        TallyObject((*children)[i], path, depth + 1, tally, pass);
    }
    path.resize(base);
}

// Number of objects one instance of the template brings, or 0 when it cannot be used. The answer
// comes from this pass's own counts, else from a cached prototype, else from counting the
// template's document, which may lead back here for templates inside it.
std::uint64_t SceneLoader::TemplateCount(const std::string& normalised, CountPass& pass) {
    if (auto known = pass.counts.find(normalised); known != pass.counts.end()) return known->second;
    std::uint64_t count = 0;
    if (auto cached = m_cache.find(normalised); cached != m_cache.end()) {
        // A prototype never changes once cached.
        auto [known, added] = m_prototypeObjects.try_emplace(normalised, 0);
        // Counted the first time the prototype is asked for and then kept across passes. A null
        // prototype stays at 0.
        if (added && cached->second) known->second = CountSubtree(*cached->second);
        count = known->second;
    } else {
        const TemplateFile& file = ReadTemplateFile(normalised);
        if (file.error.empty() && UsableDocument(file.document)) {
            // On the stack while its own objects are counted, so that a template leading back to
            // this one is seen as a loop and the recursion ends.
            pass.stack.push_back(normalised);
            const Tally inner = TallyFile(*file.document.find("objects"), pass);
            pass.stack.pop_back();
            // A template past the limit is refused whole, so its instances make nothing.
            count = inner.made > ContentLimits::kMaxSceneObjects ? 0 : inner.firstRoot;
        }
    }
    pass.counts.emplace(normalised, count);
    return count;
}

// Checks the document's outline, counts its objects, builds them and then resolves references. A
// wrong format, a missing list or a refused template returns no roots with fileUsable false. Once
// fileUsable is true, a faulty object is left out and the others are still built, so an empty
// result can also come from a usable file.
std::vector<std::unique_ptr<SceneObject>> SceneLoader::BuildFile(const Json& document,
                                                                 const std::string& relPath, bool isTemplate,
                                                                 bool* fileUsable) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    *fileUsable = false;
    FileState file;
    file.display = DisplayName(relPath);
    file.ctx.mode = ReadContext::Mode::Strict;
    file.ctx.file = file.display;
    file.ctx.errors = &m_errors;
    file.ctx.references = &file.references;
    // Called back while a behaviour's fields are read. It captures file by reference, which holds
    // because both live until BuildFile returns.
    file.ctx.checkTemplate = [this, &file](const std::string& path) {
        return CheckFieldTemplate(path, file);
    };
    // The items keep pointers to records, behaviours and JSON values. The built objects and the
    // document must therefore outlive the CheckFile call at the end.
    if (m_nameCheck) {
        const ContentChecks& checks = m_world.Context().Types().Checks();
        file.ctx.onRecord = [&file, &checks](std::type_index type, const void* record, const Json& j,
                                             const std::string& path) {
            if (file.holder && checks.ChecksRecord(type))
                file.checkItems.push_back({type, record, file.holder, &j, path});
        };
    }
    const ReadContext& ctx = file.ctx;

    if (!document.is_object()) {
        ctx.Error("/", ExpectedGot("an object", document));
        return roots;
    }
    auto format = document.find("format");
    if (format == document.end()) {
        ctx.Error("/format", std::string("missing, expected \"") + kFormat + "\"");
        return roots;
    }
    if (!format->is_string() || format->get<std::string>() != kFormat) {
        std::string given =
            format->is_string() ? Quoted(format->get<std::string>()) : JsonText::KindName(*format);
        ctx.Error("/format", "unsupported format " + given + ", expected \"" + kFormat + "\"");
        return roots;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (!IsOneOf(it.key(), kFileKeys)) ctx.Error("/" + it.key(), "unknown field");
    auto objects = document.find("objects");
    if (objects == document.end()) {
        ctx.Error("/objects", "missing");
        return roots;
    }
    if (!objects->is_array()) {
        ctx.Error("/objects", ExpectedGot("an array", *objects));
        return roots;
    }
    // Counted before anything is built: templates that multiply each other cost a count.
    CountPass pass;
    // Starts from the templates already being built. When this file is itself a template its own
    // name is in there, so an object that includes it again counts nothing here and is refused by
    // BuildObject later.
    pass.stack = m_loading;
    const Tally tally = TallyFile(*objects, pass);
    if (tally.made > ContentLimits::kMaxSceneObjects) {
        const std::string limit = std::to_string(ContentLimits::kMaxSceneObjects);
        if (isTemplate) {
            // A template is copied whole wherever it is used, or not at all.
            ctx.Error(tally.cutPath, "the template would make " + std::to_string(tally.made) +
                                         " objects once the templates in it are expanded, more than " +
                                         limit + "; the limit is passed here, so the template is not loaded");
            return roots;
        }
        // Any other file is built up to the crossing object and keeps what came before it.
        // BuildObject compares addresses with cutAt, so it must walk the same document that was
        // counted, not a copy.
        file.cutAt = tally.cutAt;
        file.cutPath = tally.cutPath;
        file.cutReason = "the file would make " + std::to_string(tally.made) +
                         " objects once its templates are expanded, more than " + limit +
                         "; the limit is passed here, so this object and the ones after it are left out";
    }
    if (isTemplate) {
        // This limit covers the templates of one load taken together: if the limit were 1000 with
        // 900 already taken, a template of 150 would be refused, while one of 100 would still fit.
        // A refused template adds nothing to the sum.
        if (m_templateObjects + tally.made > ContentLimits::kMaxTemplateObjects) {
            ctx.Error("/objects", "with its " + std::to_string(tally.made) +
                                      " objects the templates read for this load would make " +
                                      std::to_string(m_templateObjects + tally.made) + ", more than " +
                                      std::to_string(ContentLimits::kMaxTemplateObjects) +
                                      "; the template is not loaded");
            return roots;
        }
        m_templateObjects += tally.made;
    }
    *fileUsable = true;
    roots.reserve(objects->size());
    std::unordered_set<std::string> rootNames;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const std::string at = "/objects/" + std::to_string(i);
        if (auto object = BuildObject((*objects)[i], at, 1, file)) {
            // Has to come before the move in the next line, which leaves object empty.
            NoteSiblingName(rootNames, *object, at, ctx);
            roots.push_back(std::move(object));
        }
    }
    // All roots exist by now, so a reference may name an object that comes later in the file. For
    // a template this happens before the prototype is cached and copied, and the search covers
    // that template's own roots alone.
    ResolveReferences(roots, file);
    if (m_nameCheck && !file.checkItems.empty()) m_nameCheck->CheckFile(file.display, file.checkItems);
    return roots;
}

// Builds one object with everything below it, or returns null after reporting why it cannot exist.
// A bad "active", "rect", "behaviours" or child is reported too but costs just that part. Tests
// that return null need a counterpart in TallyObject, or the count no longer matches what is
// built.
std::unique_ptr<SceneObject> SceneLoader::BuildObject(const Json& j, const std::string& path, int depth,
                                                      FileState& file) {
    const ReadContext& ctx = file.ctx;
    if (file.cut) return nullptr;
    // The object at the cut is left out itself, and the one error line for the cut is written
    // here.
    if (&j == file.cutAt) {
        file.cut = true;
        ctx.Error(file.cutPath, file.cutReason);
        return nullptr;
    }
    if (!j.is_object()) {
        ctx.Error(path, ExpectedGot("an object", j));
        return nullptr;
    }
    if (depth > ContentLimits::kMaxObjectDepth) {
        ctx.Error(path,
                  "objects nested deeper than " + std::to_string(ContentLimits::kMaxObjectDepth) + " levels");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsOneOf(it.key(), kObjectKeys)) ctx.Error(path + "/" + it.key(), "unknown field");

    // Everything that can make the object unusable is decided before any behaviour exists:
    // pending references point into the behaviours, so none may be thrown away afterwards.
    auto name = j.find("name");
    if (name == j.end()) {
        ctx.Error(path + "/name", "missing");
        return nullptr;
    }
    if (!name->is_string()) {
        ctx.Error(path + "/name", ExpectedGot("a string", *name));
        return nullptr;
    }

    std::unique_ptr<SceneObject> object;
    if (auto tmpl = j.find("template"); tmpl != j.end()) {
        std::string at = path + "/template";
        if (!tmpl->is_string()) {
            ctx.Error(at, ExpectedGot("a template path", *tmpl));
            return nullptr;
        }
        const std::string& given = tmpl->get_ref<const std::string&>();
        std::string normalised = NormalisePath(given);
        if (normalised.empty()) {
            ctx.Error(at, "template path " + Quoted(given) + " must stay inside the content folder");
            return nullptr;
        }
        // Any name on the stack closes a loop, not just the innermost. If a.json includes b.json
        // and b.json includes a.json, the stack holds both and the message reads "a.json -> b.json
        // -> a.json".
        auto loop = std::find(m_loading.begin(), m_loading.end(), normalised);
        if (loop != m_loading.end()) {
            std::string chain;
            for (auto it = loop; it != m_loading.end(); ++it) chain += *it + " -> ";
            ctx.Error(at, "template includes itself: " + chain + normalised);
            return nullptr;
        }
        if (static_cast<int>(m_loading.size()) >= ContentLimits::kMaxTemplateDepth) {
            ctx.Error(at, "templates nested deeper than " + std::to_string(ContentLimits::kMaxTemplateDepth) +
                              " levels");
            return nullptr;
        }
        // The cache is asked first because LoadPrototype erases the file entry once the template
        // is built; without that test each further instance would read the file again. A missing
        // file gets its own message here, before LoadPrototype would add a second line for it.
        if (!m_cache.count(normalised) &&
            ReadTemplateFile(normalised).status == RegularFile::Status::Missing) {
            ctx.Error(at, "no template file " + Quoted(given));
            return nullptr;
        }
        const SceneObject* prototype = LoadPrototype(normalised);
        if (!prototype) {
            ctx.Error(at, "template " + Quoted(given) + " cannot be loaded");
            return nullptr;
        }
        // The prototype itself stays as it is for later instances. The copy takes the name given
        // here, and the fields below are then applied on top of what it brought from the template.
        object = m_world.CopyDetached(*prototype);
        object->SetName(name->get<std::string>());
    } else {
        object = m_world.CreateDetached(name->get<std::string>());
    }

    // Without an "active" key the object keeps the state it was created or copied with; the other
    // optional keys work the same way.
    if (auto active = j.find("active"); active != j.end()) {
        if (active->is_boolean())
            object->SetActive(active->get<bool>());
        else
            ctx.Error(path + "/active", ExpectedGot("a boolean", *active));
    }
    if (auto rect = j.find("rect"); rect != j.end()) ApplyRect(*rect, *object, path + "/rect", file);
    if (auto behaviours = j.find("behaviours"); behaviours != j.end())
        AddBehaviours(*behaviours, *object, path + "/behaviours", file);
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            ctx.Error(path + "/children", ExpectedGot("an array", *children));
        } else {
            std::unordered_set<std::string> names;
            for (std::size_t i = 0; i < children->size(); ++i) {
                const std::string at = path + "/children/" + std::to_string(i);
                if (auto child = BuildObject((*children)[i], at, depth + 1, file)) {
                    NoteSiblingName(names, *child, at, ctx);
                    object->AddChild(std::move(child));
                }
            }
        }
    }
    return object;
}

// Applies the keys one by one to the rectangle the object already has. A faulty or unknown key is
// reported and passed over while the others still take effect, and a key that is absent changes
// nothing, which lets an instance override single values of its template.
void SceneLoader::ApplyRect(const Json& j, SceneObject& object, const std::string& path, FileState& file) {
    ReadContext& ctx = file.ctx;
    if (!j.is_object()) {
        ctx.Error(path, ExpectedGot("an object", j));
        return;
    }
    LayoutRect& rect = object.Rect();
    // Paths are only spelled out for a fault: a large scene has thousands of rects.
    auto fault = [&](const std::string& key, std::string reason) { ctx.Error(path + "/" + key, reason); };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        float v[3];
        // Set for the keys that take exactly two numbers, which then share one branch below; null
        // sends the key on to the scale, rotation and unknown cases.
        void (LayoutRect::*setVector2)(Vector2) = nullptr;
        if (key == "pos")
            setVector2 = &LayoutRect::SetAnchoredPosition;
        else if (key == "size")
            setVector2 = &LayoutRect::SetSizeDelta;
        else if (key == "anchorMin")
            setVector2 = &LayoutRect::SetAnchorMin;
        else if (key == "anchorMax")
            setVector2 = &LayoutRect::SetAnchorMax;
        else if (key == "pivot")
            setVector2 = &LayoutRect::SetPivot;

        // An array of the right length names the element at fault itself (a number no float
        // holds is "number out of range" there, not a wrong shape).
        const std::size_t length = value.is_array() ? value.size() : 0;
        if (setVector2) {
            if (FieldDetail::ReadNumberArray(value, v, 2, ctx, path + "/" + key)) (rect.*setVector2)({v[0], v[1]});
        } else if (key == "scale") {
            // Two numbers leave the depth scale alone: [2, 3] on an object with z 1 gives (2, 3,
            // 1). Other lengths, and values that are not arrays and so have length 0, are reported
            // as the wrong shape.
            if (length == 2 || length == 3) {
                if (FieldDetail::ReadNumberArray(value, v, length, ctx, path + "/" + key))
                    rect.SetLocalScale({v[0], v[1], length == 3 ? v[2] : rect.LocalScale().z});
            } else {
                fault(key, ExpectedGot("an array of 2 or 3 numbers", value));
            }
        } else if (key == "rotation") {
            // A single number is taken as the rotation itself, while three numbers are handed over
            // as Euler angles. The range is tested on the double before the cast, so a value like
            // 1e300 is reported and the rotation stays unchanged.
            if (value.is_number()) {
                if (FieldDetail::FitsFloat<float>(value.get<double>()))
                    rect.SetLocalRotation(static_cast<float>(value.get<double>()));
                else
                    fault(key, "number out of range");
            } else if (length == 3) {
                if (FieldDetail::ReadNumberArray(value, v, 3, ctx, path + "/" + key))
                    rect.SetLocalEulerAngles({v[0], v[1], v[2]});
            } else {
                fault(key, ExpectedGot("a number or an array of 3 numbers", value));
            }
        } else {
            fault(key, "unknown field");
        }
    }
}

// Creates the behaviours in list order and attaches each before reading its fields. An entry with
// no usable type is reported and skipped; a fault in "enabled" or in a field leaves the behaviour
// in place.
void SceneLoader::AddBehaviours(const Json& list, SceneObject& object, const std::string& path,
                                FileState& file) {
    ReadContext& ctx = file.ctx;
    if (!list.is_array()) {
        ctx.Error(path, ExpectedGot("an array", list));
        return;
    }
    const TypeRegistry& registry = m_world.Context().Types();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        std::string at = path + "/" + std::to_string(i);
        if (!j.is_object()) {
            ctx.Error(at, ExpectedGot("an object", j));
            continue;
        }
        auto type = j.find("type");
        if (type == j.end()) {
            ctx.Error(at + "/type", "missing");
            continue;
        }
        if (!type->is_string()) {
            ctx.Error(at + "/type", ExpectedGot("a string", *type));
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = registry.Find(typeName);
        if (!info) {
            ctx.Error(at + "/type", "unknown type " + Quoted(typeName));
            continue;
        }
        std::unique_ptr<Behaviour> behaviour = registry.Create(typeName);
        if (auto enabled = j.find("enabled"); enabled != j.end()) {
            if (enabled->is_boolean())
                behaviour->SetEnabled(enabled->get<bool>());
            else
                ctx.Error(at + "/enabled", ExpectedGot("a boolean", *enabled));
        }
        // The object owns the behaviour from here on and the local pointer is empty, so the rest
        // goes through added. Fields are read after attaching, because the references collected
        // then point into the behaviour where it will stay.
        Behaviour* added = object.AddBehaviour(std::move(behaviour));
        // Reading the fields can call CheckFieldTemplate, which stores this path with a deferred
        // template. It is cleared after the read, so that a later fault is not pinned on the wrong
        // behaviour.
        file.currentBehaviour = at;
        // The behaviour's own item comes before those of its records: lines follow the file.
        if (m_nameCheck) file.checkItems.push_back({info->type, nullptr, added, &j, at});
        file.holder = added;
        info->read(*added, j, ctx, at);
        file.holder = nullptr;
        file.currentBehaviour.clear();
    }
}

// Binds each reference noted during the build to the object its path names among these roots. One
// that fails is reported at the field's own JSON path, and the rest are still tried.
void SceneLoader::ResolveReferences(const std::vector<std::unique_ptr<SceneObject>>& roots, FileState& file) {
    for (PendingReference& ref : file.references) {
        SceneObject* target = FindInRoots(roots, ref.path);
        if (!target) {
            file.ctx.Error(ref.jsonPath, "reference " + Quoted(ref.path) + " names no object in this file");
            continue;
        }
        // A reference without a bind function and one whose bind finds nothing suitable at the
        // index end in the same message.
        if (!ref.bind || !ref.bind(*target, ref.index)) {
            // "a behaviour of the field's type" reads as "no behaviour of the field's type".
            std::string_view what =
                ref.expected.empty() ? std::string_view("target") : std::string_view(ref.expected);
            if (what.starts_with("a "))
                what.remove_prefix(2);
            else if (what.starts_with("an "))
                what.remove_prefix(3);
            file.ctx.Error(ref.jsonPath, "reference " + Quoted(ref.path) + ": no " + std::string(what) +
                                             " at index " + std::to_string(ref.index));
        }
    }
    // The entries point into behaviours and have been dealt with, bound or reported, so none is
    // kept for later.
    file.references.clear();
}

// Tests a template path held in a behaviour's field, without building the template. An empty
// result means no fault is known yet; otherwise the text is the reason. A template that is not
// cached, not being built and not missing is queued for LoadDeferredTemplates.
std::string SceneLoader::CheckFieldTemplate(const std::string& path, FileState& file) {
    std::string normalised = NormalisePath(path);
    if (normalised.empty()) return "template path " + Quoted(path) + " must stay inside the content folder";
    // A null entry means that the template was tried and failed, so the field gets its reason at
    // once and nothing is queued.
    if (auto it = m_cache.find(normalised); it != m_cache.end())
        return it->second ? std::string() : "template " + Quoted(path) + " cannot be loaded";
    // Being built right now, further up: it exists and is loading.
    if (std::find(m_loading.begin(), m_loading.end(), normalised) != m_loading.end()) return {};
    // The full load waits until the current file is done: the template may itself include a
    // template that is still being built here, which is no loop but cannot be copied yet.
    // A quick look at the file now lets a broken one be reported at the field itself; should
    // the full load still fail, the fault names the behaviour that holds the field.
    const TemplateFile& probe = ReadTemplateFile(normalised);
    if (probe.status == RegularFile::Status::Missing) return "no template file " + Quoted(path);
    const bool looksUsable =
        probe.error.empty() && UsableDocument(probe.document) && !probe.document.find("objects")->empty();
    // A template that looks broken is queued as well, so that its own faults are reported in
    // detail. Its JSON path is left empty then, because the field already gets the reason returned
    // below and LoadDeferredTemplates must not add a second line for it.
    m_deferred.push_back({normalised, file.display, looksUsable ? file.currentBehaviour : std::string()});
    return looksUsable ? std::string() : "template " + Quoted(path) + " cannot be loaded";
}

// Runs until no template is waiting. One that is queued several times is built once and then comes
// from the cache; if it failed, each entry with a JSON path still gets its own line.
void SceneLoader::LoadDeferredTemplates() {
    while (!m_deferred.empty()) {
        // Taken out of the list before loading, since LoadPrototype may append to m_deferred and
        // so invalidate a reference to its last element.
        DeferredTemplate next = std::move(m_deferred.back());
        m_deferred.pop_back();
        // Loading may defer more templates; the loop takes them too.
        const SceneObject* prototype = LoadPrototype(next.path);
        if (!prototype && !next.jsonPath.empty())
            m_errors.push_back(next.displayFile + ": " + next.jsonPath + ": template " + Quoted(next.path) +
                               " cannot be loaded");
    }
}

}  // namespace Velmora::Platform
