#include "platform/ContentChecker.h"

#include <algorithm>
#include <system_error>

#include "platform/AppSettings.h"
#include "platform/GameContext.h"
#include "platform/NameCheck.h"
#include "platform/RegularFile.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace fs = std::filesystem;

int ContentChecker::Run(GameContext& context, const fs::path& contentDir, std::vector<std::string>& problems) {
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
    World world(context);
    SceneLoader::PrototypeCache prototypes;
    SceneLoader loader(world, contentDir, &prototypes);
    loader.SetLogErrors(false);
    NameCheck names(contentDir, scenes, context.Types().Checks());
    loader.SetNameCheck(&names);
    const std::string buildList = SceneLoader::DisplayName(contentDir, "build.json");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string& scene = scenes[i];
        if (scene.empty()) continue;  // already reported by the build list
        // A scene the list names but the folder lacks is the list's fault.
        const std::string path = SceneManager::ScenePath(scene);
        if (!fs::is_regular_file(contentDir / path, ec)) {
            problems.push_back(buildList + ": /scenes/" + std::to_string(i) + ": no scene file \"" + path +
                               "\"");
            continue;
        }
        loader.LoadFile(path, problems);
    }

    // Templates already loaded through a scene come from the cache, so each fault shows once.
    std::vector<std::string> templates;
    fs::path templateDir = contentDir / "templates";
    if (fs::is_directory(templateDir, ec) && !RegularFile::IsInside(templateDir, contentDir)) {
        // One line for the folder, not one per file found wherever the link leads.
        problems.push_back(SceneLoader::DisplayName(contentDir, "templates") +
                           ": leads outside the content folder");
    } else if (fs::is_directory(templateDir, ec)) {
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

    // The names are resolved last: clip names need every sound manager's folder.
    names.Finish(problems);
    return problems.size() == before ? 0 : 1;
}

}  // namespace Velmora::Platform
