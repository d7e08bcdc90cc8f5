#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Json.h"
#include "platform/SpriteCatalog.h"

namespace Velmora::Platform {

class Behaviour;
class ContentChecks;
class SceneObject;

// One look at the names a content folder's files give: sprite paths, sound clips, scenes
// and whatever the framework's checks resolve themselves (tween ids on the objects that
// play them). A check (ContentChecks) is handed one authored record or behaviour at a time
// and names its fields; only a field written in the file is looked at, and an empty name
// means "none". Each miss becomes one line "<file>: <JSON path>: <reason>"; the lines come
// out in the order the names were met once the whole folder has been seen, because clip
// names can only be resolved when every sound manager's folder is known.
class NameCheck {
public:
    // What a content file gave that has checks: a behaviour, or a record in its fields.
    struct Item {
        std::type_index type = typeid(void);
        const void* record = nullptr;       // null for the behaviour itself
        const Behaviour* holder = nullptr;  // the behaviour read from the file
        const Json* json = nullptr;         // the authored object of the record or behaviour
        std::string path;                   // its JSON path
    };

    // scenes: the build list, one name per entry (empty for an entry that is faulty); checks:
    // those of the registered types.
    NameCheck(std::filesystem::path contentDir, std::vector<std::string> scenes, const ContentChecks& checks);

    // ---- for the checks, about the record or behaviour being checked ----
    // The behaviour read from the file that is or holds it; its object is fully built, with
    // references resolved.
    const Behaviour& Holder() const { return *m_item->holder; }
    // A sprite path: the PNG "<content>/<path>.png" must exist.
    void Sprite(std::string_view field, const std::string& spritePath);
    // Each element of a list of sprite paths, reported at its index.
    void Sprites(std::string_view field, const std::vector<std::string>& spritePaths);
    // A resource folder whose sprites are loaded together: the sprite index
    // (SpriteCatalog::kIndexFile) must list sprites directly in it.
    void SpriteFolder(std::string_view field, const std::string& folder);
    void SpriteFolders(std::string_view field, const std::vector<std::string>& folders);
    // A clip path as an audio source loads it ("audio/tap": audio/tap.wav or .ogg).
    void ClipFile(std::string_view field, const std::string& clipPath);
    // A clip name that a sound manager plays: one of the clips in a folder some sound
    // manager of the content loads (ClipFolder). Exact, as they are looked up.
    void Clip(std::string_view field, const std::string& clipName);
    void Clips(std::string_view field, const std::vector<std::string>& clipNames);
    // The folder a sound manager loads its clips from; it must hold at least one.
    void ClipFolder(std::string_view field, const std::string& folder);
    // A scene loaded by name: it must be in the build list (exact, as scenes are loaded).
    void Scene(std::string_view field, const std::string& sceneId);
    // A name the check resolved itself and found nothing for: reason says what is missing.
    // Nothing when the field (or list element) is not a name written in the file.
    void Miss(std::string_view field, const std::string& reason);
    void Miss(std::string_view field, std::size_t index, const std::string& reason);
    // A value the check found wrong (a number out of range) in a field written in the file,
    // whatever its JSON type.
    void Invalid(std::string_view field, const std::string& reason);
    // A value of the layout rectangle ("size", "scale", ...) of the holder's object or of an
    // object above it, reported once at that object's "rect" in the file.
    void RectValue(const SceneObject& object, std::string_view key, const std::string& reason);

    // ---- for the scene loader and the content checker ----
    // Runs the checks of every item of one built file; displayFile names it in the lines.
    void CheckFile(const std::string& displayFile, const std::vector<Item>& items);
    // Resolves the clip names and appends every miss, in the order met.
    void Finish(std::vector<std::string>& problems);

private:
    struct Line {
        std::string text;  // "<file>: <JSON path>: " and, unless it waits for the clips, the reason
        std::string clip;  // a clip name still to resolve
    };

    const Json* Value(std::string_view field) const;
    const Json* Element(std::string_view field, std::size_t index) const;
    std::string At(std::string_view field) const;
    std::string At(std::string_view field, std::size_t index) const;
    void ClipAt(std::string at, const std::string& clipName);
    // Why a sprite path names no drawable sprite, "" when it does.
    std::string SpriteProblem(const std::string& spritePath);
    // "; the build makes it from <clipPath>.sfx" when that sound recipe exists, else "".
    std::string RecipeNote(const std::string& clipPath) const;
    // Why a sprite folder gives nothing, or "" when it gives sprites.
    std::string SpriteFolderMiss(const std::string& folder) const;
    // A file at relPath exists, and really inside the content folder.
    bool InsideFile(const std::string& relPath) const;

    std::filesystem::path m_contentDir;
    // The type registry's, which outlives every check run.
    const ContentChecks& m_checks;
    std::vector<std::string> m_scenes;
    SpriteCatalog m_sprites;
    std::vector<Line> m_lines;
    std::set<std::string> m_clipFolders;
    std::map<std::string, bool> m_clipFiles;  // clip paths looked at, found or not
    std::set<std::string> m_rectLines;        // reported already, from another behaviour
    const std::string* m_file = nullptr;
    const Item* m_item = nullptr;
};

}  // namespace Velmora::Platform
