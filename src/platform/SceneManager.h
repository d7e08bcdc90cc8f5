#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AppSettings.h"
#include "platform/ObjectTemplate.h"

namespace Velmora::Platform {

class SceneObject;
class World;

// The content folder's scenes (content/build.json gives their build order; index 0 is the
// main menu) and object templates. Scene loads are deferred to the end of the frame:
// every live root that does not survive scene loads is destroyed, the new scene's objects
// are built and awoken, then the scene-loaded listeners hear the build index.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads content/build.json and content/app.json; problems are logged as errors.
    bool SetContentFolder(const std::filesystem::path& contentDir);
    const std::filesystem::path& ContentFolder() const { return m_contentDir; }
    const AppSettings& Settings() const { return m_settings; }
    const std::vector<std::string>& BuildList() const { return m_buildList; }
    int BuildIndexOf(std::string_view sceneName) const;  // -1 when not in the build list
    // The same for names typed by people (--scene): an exact match first, else the first entry
    // that differs only in letter case.
    int BuildIndexIgnoringCase(std::string_view sceneName) const;
    // "menu, slushy, demo": the build list for messages.
    std::string BuildListText() const;

    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view sceneName);
    // Loads at once (start-up, tests); returns false when the scene cannot be found. Not from
    // inside a frame's updates: the behaviours being updated would be destroyed under them.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view sceneName);
    int ActiveSceneIndex() const { return m_activeIndex; }
    const std::string& ActiveSceneName() const { return m_activeName; }
    bool HasPendingLoad() const { return m_pending.has_value(); }
    void ProcessPendingLoad();
    // Scene changes made in play (deferred loads that replaced a scene; LoadSceneNow does not
    // count), and the world's frame and time of the last one: the picture fades from the old
    // scene to the new one on them, while the new scene is already live.
    unsigned long long SceneChanges() const { return m_changes; }
    long long LastChangeFrame() const { return m_changeFrame; }
    double LastChangeTime() const { return m_changeTime; }

    int AddSceneLoadedListener(std::function<void(int buildIndex)> listener);
    void RemoveSceneLoadedListener(int id);

    // A live copy of an object template under parent (a root when null); null with one error
    // naming the path when the template cannot be loaded.
    SceneObject* InstantiateTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    // The loaded, never-live original of a template (cached), or null.
    const SceneObject* TemplatePrototype(const std::string& path);

    // Problems found while loading content since the last call (file: JSON path: reason).
    std::vector<std::string> TakeProblems();

    // content/build.json: {"scenes": ["menu", ...]}. False when the file cannot be used;
    // every fault is appended to errors. A faulty entry stays in the list as an empty name so
    // that the build indices after it do not move.
    static bool ReadBuildList(const std::filesystem::path& contentDir, std::vector<std::string>& scenes,
                              std::vector<std::string>& errors);
    // content/app.json, strictly; fields with faults keep their defaults. False when the file
    // cannot be used.
    static bool ReadAppSettings(const std::filesystem::path& contentDir, AppSettings& settings,
                                std::vector<std::string>& errors);
    // "scenes/<name>.json".
    static std::string ScenePath(std::string_view sceneName);

private:
    struct PendingLoad {
        int index;
        std::string name;
    };
    bool DoLoad(int index, const std::string& name);
    void Report(std::vector<std::string>& problems);

    World& m_world;
    std::filesystem::path m_contentDir;
    AppSettings m_settings;
    std::vector<std::string> m_buildList;
    std::optional<PendingLoad> m_pending;
    int m_activeIndex = -1;
    unsigned long long m_changes = 0;
    long long m_changeFrame = 0;
    double m_changeTime = 0.0;
    std::string m_activeName;
    std::vector<std::pair<int, std::function<void(int)>>> m_listeners;
    int m_nextListenerId = 1;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> m_prototypes;
    std::vector<std::string> m_problems;
};

}  // namespace Velmora::Platform
