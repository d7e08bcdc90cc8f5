#include "platform/ContentChecker.h"

#include <algorithm>
#include <system_error>

#include "platform/AppSettings.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace fs = std::filesystem;

int ContentChecker::Run(const fs::path& contentDir, std::vector<std::string>& problems) {
    std::size_t before = problems.size();
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        problems.push_back(contentDir.string() + ": no such content folder");
        return 1;
    }

    std::vector<std::string> scenes;
    SceneManager::ReadBuildList(contentDir, scenes, problems);
    AppSettings settings;
    SceneManager::ReadAppSettings(contentDir, settings, problems);

    // The caller prints every problem; logging them as well would show each twice.
    World world;
    SceneLoader::PrototypeCache prototypes;
    SceneLoader loader(world, contentDir, &prototypes);
    loader.SetLogErrors(false);
    for (const std::string& scene : scenes) {
        if (scene.empty()) continue;  // already reported by the build list
        loader.LoadFile(SceneManager::ScenePath(scene), problems);
    }

    // Templates already loaded through a scene come from the cache, so each fault shows once.
    std::vector<std::string> templates;
    fs::path templateDir = contentDir / "templates";
    if (fs::is_directory(templateDir, ec)) {
        for (auto it = fs::recursive_directory_iterator(templateDir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                templates.push_back(it->path().lexically_relative(contentDir).generic_string());
        }
        if (ec)
            problems.push_back(SceneLoader::DisplayName(contentDir, "templates") +
                               ": cannot list the folder");
    }
    std::sort(templates.begin(), templates.end());
    for (const std::string& path : templates) loader.Prototype(path, problems);

    return problems.size() == before ? 0 : 1;
}

}  // namespace Velmora::Platform
