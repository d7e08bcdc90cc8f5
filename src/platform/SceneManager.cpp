/*
 * Reads a content folder's build list and app settings, then swaps scenes in a World and copies
 * object templates into it. SetContentFolder comes first: it fills the build list by which scene
 * requests are checked and the settings, and hands the folder to the sprite and clip catalogs.
 * LoadScene stores a request that ProcessPendingLoad later carries out, while LoadSceneNow goes
 * straight on; both end in DoLoad, which builds the new roots, replaces the old ones and tells the
 * listeners. Scene loading and template lookup share one prototype cache and one list of problems,
 * which TakeProblems empties.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/AsciiCase.h"
#include "platform/AudioClips.h"
#include "platform/ContentLimits.h"
#include "platform/FieldCodec.h"
#include "platform/GameContext.h"
#include "platform/JsonTypeError.h"
#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// The name becomes one component of "scenes/<name>.json", so either kind of slash is refused
// because it would point into another folder. "menu" passes; "a/menu", ".." and the empty name do
// not.
bool PlainSceneName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

// Gives the key under which ReadBuildList recognises duplicates.
std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiCase::Lower(c);
    return out;
}

// Writes the numbers the way JSON does, so a message shows a size in the same form as the settings
// file.
std::string SizeText(Vector2 size) {
    return JsonText::Dump(JsonText::FromFloat(size.x)) + " x " + JsonText::Dump(JsonText::FromFloat(size.y));
}

// A screen size from app.json is a picture the headless run allocates: whole pixels only up
// to the limit on a side.
void CheckScreenSize(Vector2& size, Vector2 fallback, const char* key, const ReadContext& ctx) {
    // Both comparisons are false for NaN, so a side that is not a number counts as a misfit too.
    auto fits = [](float v) { return v >= 1.0f && v <= ContentLimits::kMaxScreenSide; };
    if (fits(size.x) && fits(size.y)) return;
    ctx.Error(std::string("/") + key, SizeText(size) + " is no screen size: each side must be from 1 to " +
                                          std::to_string(static_cast<int>(ContentLimits::kMaxScreenSide)) +
                                          " pixels; " + SizeText(fallback) + " is used");
    // One bad side replaces the whole pair, so width and height never come from two different
    // sources.
    size = fallback;
}
}  // namespace

SceneManager::SceneManager(World& world) : m_world(world) {}

// Defined here because the header only forward-declares SceneObject, and destroying the
// prototypes' unique_ptrs needs the complete type.
SceneManager::~SceneManager() = default;

std::string SceneManager::ScenePath(std::string_view sceneName) {
    return "scenes/" + std::string(sceneName) + ".json";
}

// Returns false only when there is no usable list at all: an unreadable file, a root that is no
// object, or a scenes field that is missing, not an array or empty. Unknown fields and faulty
// entries add errors but still give true, so callers must be ready for empty names in the result.
bool SceneManager::ReadBuildList(const std::filesystem::path& contentDir, std::vector<std::string>& scenes,
                                 std::vector<std::string>& errors) {
    // Cleared before the first possible return, so a failed read leaves no scenes from an earlier
    // folder.
    scenes.clear();
    std::string display = SceneLoader::DisplayName(contentDir, "build.json");
    Json document;
    std::string error;
    if (!SceneLoader::ReadJsonFile(contentDir, "build.json", display, document, error)) {
        errors.push_back(std::move(error));
        return false;
    }
    ReadContext ctx;
    ctx.file = display;
    // The context writes into the caller's vector, so whatever is reported through it lands beside
    // the read errors.
    ctx.errors = &errors;
    if (!document.is_object()) {
        ctx.Error("/", ExpectedGot("an object", document));
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "scenes") ctx.Error("/" + it.key(), "unknown field");
    auto list = document.find("scenes");
    if (list == document.end()) {
        ctx.Error("/scenes", "missing");
        return false;
    }
    if (!list->is_array()) {
        ctx.Error("/scenes", ExpectedGot("an array", *list));
        return false;
    }
    if (list->empty()) {
        ctx.Error("/scenes", "the build list is empty");
        return false;
    }
    scenes.reserve(list->size());
    // Names told apart ignoring letter case, as --scene finds them and as a file system that
    // ignores case would store them; each with the index where it was first listed.
    std::unordered_map<std::string, std::size_t> listed;
    listed.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        std::string at = "/scenes/" + std::to_string(i);
        // A faulty entry keeps its place (as an empty name) so later build indices stay right.
        std::string name;
        if (!entry.is_string()) {
            ctx.Error(at, ExpectedGot("a string", entry));
            scenes.push_back(std::move(name));
            continue;
        }
        const std::string& given = entry.get_ref<const std::string&>();
        if (!PlainSceneName(given)) {
            ctx.Error(at, "scene name " + Quoted(given) + " must be a plain file name");
        } else if (auto [first, added] = listed.try_emplace(LowerCase(given), i); !added) {
            // Only entries that passed both checks have an index in the map, so this is a real
            // name from an earlier round, not an empty one.
            const std::string& earlier = scenes[first->second];
            ctx.Error(at, "scene " + Quoted(given) + " is listed twice" +
                              (earlier == given ? std::string()
                                                : " (as " + Quoted(earlier) + " at /scenes/" +
                                                      std::to_string(first->second) +
                                                      "; letter case does not tell scenes apart)"));
        } else {
            name = given;
        }
        scenes.push_back(std::move(name));
    }
    return true;
}

// False means that the file could not be read or its root is no object; the settings are then
// untouched. Faults in single fields are appended to errors and the result is still true.
bool SceneManager::ReadAppSettings(const std::filesystem::path& contentDir, AppSettings& settings,
                                   std::vector<std::string>& errors) {
    std::string display = SceneLoader::DisplayName(contentDir, "app.json");
    Json document;
    std::string error;
    if (!SceneLoader::ReadJsonFile(contentDir, "app.json", display, document, error)) {
        errors.push_back(std::move(error));
        return false;
    }
    ReadContext ctx;
    ctx.mode = ReadContext::Mode::Strict;
    ctx.file = display;
    ctx.errors = &errors;
    if (!document.is_object()) {
        ctx.Error("/", ExpectedGot("an object", document));
        return false;
    }
    ReadFields(document, settings, ctx, "");
    // A fresh object supplies the fallbacks, because the settings passed in have just been
    // overwritten by the file's values.
    const AppSettings defaults;
    CheckScreenSize(settings.windowSize, defaults.windowSize, "windowSize", ctx);
    CheckScreenSize(settings.referenceResolution, defaults.referenceResolution, "referenceResolution", ctx);
    return true;
}

// Logs each problem before moving its text into m_problems, since the string may be empty
// afterwards. The caller's vector is cleared so that no moved-from strings remain in it.
void SceneManager::Report(std::vector<std::string>& problems) {
    for (std::string& p : problems) {
        Log::Error(p);
        m_problems.push_back(std::move(p));
    }
    problems.clear();
}

// The result speaks for the build list alone: a bad app.json is reported, but the call can still
// return true with default settings.
bool SceneManager::SetContentFolder(const std::filesystem::path& contentDir) {
    m_contentDir = contentDir;
    // Prototypes are cached by path, and a pending load holds an index into the old build list.
    // Neither means anything in another folder, so both are dropped before the new files are read.
    // This also destroys the prototypes, so pointers from TemplatePrototype must not be kept
    // across this call.
    m_prototypes.clear();
    m_pending.reset();
    // Without this reset, values from the previous folder would remain wherever the new app.json
    // cannot be used.
    m_settings = AppSettings{};
    std::vector<std::string> problems;
    bool ok = ReadBuildList(contentDir, m_buildList, problems);
    ReadAppSettings(contentDir, m_settings, problems);
    Report(problems);
    m_world.Context().Sprites().SetContentFolder(contentDir);
    m_world.Context().Clips().SetContentFolder(contentDir);
    m_world.Pointers().SetDragThreshold(m_settings.dragThreshold);
    return ok;
}

int SceneManager::BuildIndexOf(std::string_view sceneName) const {
    // Faulty entries are stored as empty names, so an empty request would otherwise match one of
    // them and return its index.
    if (sceneName.empty()) return -1;
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == sceneName) return static_cast<int>(i);
    return -1;
}

int SceneManager::BuildIndexIgnoringCase(std::string_view sceneName) const {
    const int exact = BuildIndexOf(sceneName);
    if (exact >= 0 || sceneName.empty()) return exact;
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (AsciiCase::Equal(m_buildList[i], sceneName)) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::BuildListText() const {
    std::string text;
    for (const std::string& name : m_buildList) {
        if (name.empty()) continue;  // a faulty entry, reported when the list was read
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? std::string("none") : text;
}

// Only records the request; true means it was accepted, not that the scene has loaded. A second
// request before ProcessPendingLoad replaces the first.
bool SceneManager::LoadScene(int buildIndex) {
    // An index within range is still refused when its name is empty, because that entry was faulty
    // in build.json.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size()) ||
        m_buildList[buildIndex].empty()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    m_pending = PendingLoad{buildIndex, m_buildList[buildIndex]};
    return true;
}

bool SceneManager::LoadScene(std::string_view sceneName) {
    int index = BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("no scene \"" + std::string(sceneName) + "\" in the build list (scenes: " + BuildListText() + ")");
        return false;
    }
    m_pending = PendingLoad{index, m_buildList[index]};
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size()) ||
        m_buildList[buildIndex].empty()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    // An immediate load overrides a deferred one; otherwise the older request would replace this
    // scene at the next ProcessPendingLoad. The request is dropped even if the load then fails.
    m_pending.reset();
    return DoLoad(buildIndex, m_buildList[buildIndex]);
}

bool SceneManager::LoadSceneNow(std::string_view sceneName) {
    int index = BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("no scene \"" + std::string(sceneName) + "\" in the build list (scenes: " + BuildListText() + ")");
        return false;
    }
    m_pending.reset();
    return DoLoad(index, m_buildList[index]);
}

// Carries out the stored request, if there is one. A load that fails is not tried again, and it
// leaves the change counter, frame and time as they were.
void SceneManager::ProcessPendingLoad() {
    if (!m_pending) return;
    // The request is taken out and cleared before loading, because a listener run by DoLoad may
    // call LoadScene. Clearing afterwards would wipe out that new request.
    PendingLoad load = std::move(*m_pending);
    m_pending.reset();
    // Must be read before DoLoad, which sets m_activeIndex. The first scene, loaded while the
    // index is still -1, replaces nothing and so does not count as a change.
    const bool replacing = m_activeIndex >= 0;
    if (DoLoad(load.index, load.name) && replacing) {
        ++m_changes;
        m_changeFrame = m_world.FrameCount();
        m_changeTime = m_world.Time();
    }
}

// Shared end of both load routes. Returning false means that the world, the active scene and the
// listeners were not touched, though problems may have been added to m_problems.
bool SceneManager::DoLoad(int index, const std::string& name) {
    if (m_contentDir.empty()) {
        Log::Error("cannot load the scene \"" + name + "\": no content folder is set");
        return false;
    }
    // Built before anything is torn down: a scene file that cannot be used leaves the
    // current scene running.
    SceneLoader loader(m_world, m_contentDir, &m_prototypes);
    std::vector<std::string> problems;
    bool usable = false;
    std::vector<std::unique_ptr<SceneObject>> roots = loader.LoadFile(ScenePath(name), problems, &usable);
    m_problems.insert(m_problems.end(), std::make_move_iterator(problems.begin()),
                      std::make_move_iterator(problems.end()));
    // The loader's flag decides, not the number of problems: a scene with reported problems can
    // still be used, and its problems are kept either way.
    if (!usable) return false;

    // From here the old scene is given up. Pointers are cancelled while the objects they may refer
    // to still exist, then the old objects go before the new roots are attached.
    m_world.Pointers().CancelAll();
    m_world.DestroySceneObjects();
    for (auto& root : roots) m_world.Attach(std::move(root));
    m_activeIndex = index;
    m_activeName = name;

    // A listener may add or remove listeners, or itself, while it runs.
    std::vector<int> ids;
    // The ids are copied first and each is looked up again before its call. With listeners 1, 2
    // and 3, if 1 removes 2 and adds 4, then 3 is called next, 2 is skipped and 4 waits for the
    // next load.
    ids.reserve(m_listeners.size());
    for (const auto& entry : m_listeners) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [id](const auto& e) { return e.first == id; });
        if (it == m_listeners.end()) continue;
        // Called through a copy, since a listener that removes itself would otherwise destroy the
        // function while it is running.
        std::function<void(int)> listener = it->second;
        listener(index);
    }
    return true;
}

// Ids count up from 1 and are not handed out again after removal, so an old id cannot remove a
// newer listener.
int SceneManager::AddSceneLoadedListener(std::function<void(int buildIndex)> listener) {
    int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

SceneObject* SceneManager::InstantiateTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    if (objectTemplate.Empty()) {
        Log::Error("cannot instantiate an empty object template");
        return nullptr;
    }
    // Remembers the count so that a failure which added problems of its own can be told from one
    // that added none; only the latter gets the general message below.
    std::size_t before = m_problems.size();
    const SceneObject* prototype = TemplatePrototype(objectTemplate.path);
    if (!prototype) {
        // The loader's own lines name the file when it was tried just now.
        if (m_problems.size() == before)
            Log::Error("cannot instantiate the template \"" + objectTemplate.path +
                       "\": it cannot be loaded");
        return nullptr;
    }
    return m_world.Instantiate(*prototype, parent);
}

// Looks in the cache by normalised path and otherwise lets a loader that shares the cache build
// the prototype. The caller does not own the result.
const SceneObject* SceneManager::TemplatePrototype(const std::string& path) {
    std::string normalised = SceneLoader::NormalisePath(path);
    if (auto it = m_prototypes.find(normalised); it != m_prototypes.end()) return it->second.get();
    if (m_contentDir.empty()) return nullptr;
    SceneLoader loader(m_world, m_contentDir, &m_prototypes);
    std::vector<std::string> problems;
    const SceneObject* prototype = loader.Prototype(path, problems);
    m_problems.insert(m_problems.end(), std::make_move_iterator(problems.begin()),
                      std::make_move_iterator(problems.end()));
    return prototype;
}

// Hands the collected problems over, so each is returned once; the clear gives the moved-from
// vector a known empty state.
std::vector<std::string> SceneManager::TakeProblems() {
    std::vector<std::string> out = std::move(m_problems);
    m_problems.clear();
    return out;
}

}  // namespace Velmora::Platform
