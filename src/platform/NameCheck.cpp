/*
 * Collects complaints about names in content files that lead to nothing. CheckFile points m_file
 * and m_item at one authored item and runs the registered checks, which call back into the field
 * methods; those test the value and append to m_lines through Miss, Invalid or ClipAt. Clip names
 * are only queued, because a later file may still add to m_clipFolders. Finish therefore has to
 * run after the last CheckFile: it settles the queued names and hands the remaining lines over in
 * order.
 */
#include "platform/NameCheck.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "platform/AudioClips.h"
#include "platform/Behaviour.h"
#include "platform/ContentChecks.h"
#include "platform/Quoted.h"
#include "platform/RegularFile.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {

namespace fs = std::filesystem;

NameCheck::NameCheck(fs::path contentDir, std::vector<std::string> scenes, const ContentChecks& checks)
    : m_contentDir(std::move(contentDir)), m_checks(checks), m_scenes(std::move(scenes)) {
    m_sprites.SetContentFolder(m_contentDir);
}

// Null means that no item is set, its JSON is no object or the field is absent; a field written as
// JSON null still gives a pointer.
const Json* NameCheck::Value(std::string_view field) const {
    if (!m_item || !m_item->json || !m_item->json->is_object()) return nullptr;
    auto it = m_item->json->find(std::string(field));
    return it == m_item->json->end() ? nullptr : &*it;
}

const Json* NameCheck::Element(std::string_view field, std::size_t index) const {
    const Json* list = Value(field);
    if (!list || !list->is_array() || index >= list->size()) return nullptr;
    return &(*list)[index];
}

std::string NameCheck::At(std::string_view field) const {
    std::string at;
    // The 5 covers ": ", "/" and ": ", so the three parts fit in one allocation.
    at.reserve(m_file->size() + m_item->path.size() + field.size() + 5);
    at.append(*m_file).append(": ").append(m_item->path).append("/").append(field).append(": ");
    return at;
}

std::string NameCheck::At(std::string_view field, std::size_t index) const {
    std::string at = At(field);
    // Drops the closing ": " to put the index in front of it: "a.json: /x/sprites: " with index 3
    // becomes "a.json: /x/sprites/3: ".
    at.resize(at.size() - 2);
    return at.append("/").append(std::to_string(index)).append(": ");
}

void NameCheck::Miss(std::string_view field, const std::string& reason) {
    const Json* value = Value(field);
    if (!value || !value->is_string()) return;
    m_lines.push_back({At(field) + reason, {}});
}

void NameCheck::Miss(std::string_view field, std::size_t index, const std::string& reason) {
    const Json* value = Element(field, index);
    if (!value || !value->is_string()) return;
    m_lines.push_back({At(field, index) + reason, {}});
}

// Needs only that the field is present, so a number or null is reported here where Miss would stay
// silent.
void NameCheck::Invalid(std::string_view field, const std::string& reason) {
    if (!Value(field)) return;
    m_lines.push_back({At(field) + reason, {}});
}

void NameCheck::RectValue(const SceneObject& object, std::string_view key, const std::string& reason) {
    // The holder's path ends in "/behaviours/N"; each object above it is one "/children/N" less.
    std::string path = m_item->path;
    // Cutting from the last match on also handles a path that goes on into the behaviour's fields.
    // With object one level above the holder's, "/root/children/2/behaviours/1" becomes
    // "/root/children/2" here and "/root" after one turn of the loop.
    const std::size_t behaviours = path.rfind("/behaviours/");
    if (behaviours == std::string::npos) return;
    path.resize(behaviours);
    for (const SceneObject* o = &Holder().Object(); o != &object; o = o->Parent()) {
        const std::size_t children = path.rfind("/children/");
        // Running out of parents means that object is neither the holder's own nor above it; then
        // nothing is reported.
        if (!o || children == std::string::npos) return;
        path.resize(children);
    }
    std::string line = *m_file + ": " + path + "/rect/" + std::string(key) + ": " + reason;
    // Several behaviours may complain about the same object; the set lets only the first of
    // identical lines through.
    if (m_rectLines.insert(line).second) m_lines.push_back({std::move(line), {}});
}

std::string NameCheck::SpriteProblem(const std::string& spritePath) {
    fs::path file = m_sprites.FileOf(spritePath);
    if (file.empty()) return "sprite path " + Quoted(spritePath) + " must stay inside the content folder";
    std::error_code ec;
    std::string png = spritePath + ".png";
    // Only files that really are in the content folder count, whatever a link says.
    if (fs::exists(file, ec) && !RegularFile::IsInside(file, m_contentDir))
        return "sprite " + Quoted(spritePath) + ": " + png + " leads outside the content folder";
    // A size means the image can be drawn; what follows only picks the wording. The link test has
    // to come first, or a good PNG outside the content folder would pass here.
    if (m_sprites.NativeSize(spritePath)) return {};
    const std::string why = m_sprites.Problem(spritePath);
    // Matches the catalog's own text "not a PNG", so rewording it there would send such files to
    // the "cannot be drawn" branch.
    if (fs::exists(file, ec) && (why.empty() || why == "not a PNG"))
        return "sprite " + Quoted(spritePath) + ": " + png + " is not a PNG image";
    if (fs::exists(file, ec))
        return "sprite " + Quoted(spritePath) + ": " + png + " cannot be drawn (" + why + ")";
    if (InsideFile(spritePath + ".svg"))
        return "no sprite " + Quoted(spritePath) + " (no file " + png + "; the build makes it from " +
               spritePath + ".svg)";
    return "no sprite " + Quoted(spritePath) + " (no file " + png + ")";
}

void NameCheck::Sprite(std::string_view field, const std::string& spritePath) {
    if (spritePath.empty()) return;
    if (std::string problem = SpriteProblem(spritePath); !problem.empty()) Miss(field, problem);
}

void NameCheck::Sprites(std::string_view field, const std::vector<std::string>& spritePaths) {
    for (std::size_t i = 0; i < spritePaths.size(); ++i) {
        // Skipping an empty name still counts i, so a reported index matches the place in the
        // written list.
        if (spritePaths[i].empty()) continue;
        if (std::string problem = SpriteProblem(spritePaths[i]); !problem.empty()) Miss(field, i, problem);
    }
}

std::string NameCheck::SpriteFolderMiss(const std::string& folder) const {
    if (!m_sprites.SpritesInFolder(folder).empty()) return {};
    const std::string& problem = m_sprites.IndexProblem();
    if (!problem.empty())
        return "no sprites in folder " + Quoted(folder) + ": the sprite index " + SpriteCatalog::kIndexFile +
               " cannot be read (" + problem + ")";
    return "no sprites in folder " + Quoted(folder) + " (the sprite index " + SpriteCatalog::kIndexFile +
           " lists none there)";
}

void NameCheck::SpriteFolder(std::string_view field, const std::string& folder) {
    if (folder.empty()) return;
    if (std::string why = SpriteFolderMiss(folder); !why.empty()) Miss(field, why);
}

void NameCheck::SpriteFolders(std::string_view field, const std::vector<std::string>& folders) {
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].empty()) continue;
        if (std::string why = SpriteFolderMiss(folders[i]); !why.empty()) Miss(field, i, why);
    }
}

void NameCheck::ClipFile(std::string_view field, const std::string& clipPath) {
    if (clipPath.empty()) return;
    auto known = m_clipFiles.find(clipPath);
    // Both outcomes are cached, so a path is looked up on disk once, while each field naming a
    // missing clip still goes through Miss.
    if (known == m_clipFiles.end())
        known = m_clipFiles.emplace(clipPath, !AudioClips::FileOf(m_contentDir, clipPath).empty()).first;
    if (!known->second)
        Miss(field,
             "no sound clip " + Quoted(clipPath) + " (no .wav or .ogg file" + RecipeNote(clipPath) + ")");
}

// Checking the source folder instead of the built content misses every generated clip; say so.
std::string NameCheck::RecipeNote(const std::string& clipPath) const {
    if (!InsideFile(clipPath + ".sfx")) return {};
    return "; the build makes it from " + clipPath + ".sfx";
}

bool NameCheck::InsideFile(const std::string& relPath) const {
    // With an error code, exists answers false on a file system error instead of throwing.
    std::error_code ec;
    const fs::path file = m_contentDir / relPath;
    return fs::exists(file, ec) && RegularFile::IsInside(file, m_contentDir);
}

void NameCheck::ClipAt(std::string at, const std::string& clipName) {
    // The text stops after the path, and the non-empty clip marks the line as open until Finish.
    m_lines.push_back({std::move(at), clipName});
}

void NameCheck::Clip(std::string_view field, const std::string& clipName) {
    const Json* value = Value(field);
    if (clipName.empty() || !value || !value->is_string()) return;
    ClipAt(At(field), clipName);
}

void NameCheck::Clips(std::string_view field, const std::vector<std::string>& clipNames) {
    for (std::size_t i = 0; i < clipNames.size(); ++i) {
        const Json* value = Element(field, i);
        if (clipNames[i].empty() || !value || !value->is_string()) continue;
        ClipAt(At(field, i), clipNames[i]);
    }
}

void NameCheck::ClipFolder(std::string_view field, const std::string& folder) {
    if (folder.empty()) return;
    if (AudioClips::NamesInFolder(m_contentDir, folder).empty())
        Miss(field, "no sound clips (.wav or .ogg) in folder " + Quoted(folder));
    // Listed either way: its clips are resolved at the end, and a fault is reported once.
    m_clipFolders.insert(folder);
}

void NameCheck::Scene(std::string_view field, const std::string& sceneId) {
    if (sceneId.empty()) return;
    if (std::find(m_scenes.begin(), m_scenes.end(), sceneId) == m_scenes.end())
        Miss(field, "no scene " + Quoted(sceneId) + " in the build list");
}

void NameCheck::CheckFile(const std::string& displayFile, const std::vector<Item>& items) {
    m_file = &displayFile;
    for (const Item& item : items) {
        m_item = &item;
        // An item for a record can carry its holder too, so record is tested first; the other way
        // round the behaviour's check would run in place of the record's.
        if (item.record)
            m_checks.CheckRecord(item.type, item.record, *this);
        else if (item.holder)
            m_checks.CheckBehaviour(*item.holder, *this);
    }
    // Both pointers are borrowed from the caller's arguments. At and Holder dereference them
    // unchecked, so they can be used only while a check runs.
    m_item = nullptr;
    m_file = nullptr;
}

void NameCheck::Finish(std::vector<std::string>& problems) {
    std::unordered_set<std::string> clips;
    std::string folders;
    for (const std::string& folder : m_clipFolders) {
        for (std::string& name : AudioClips::NamesInFolder(m_contentDir, folder))
            clips.insert(std::move(name));
        folders.append(folders.empty() ? "" : ", ").append(Quoted(folder));
    }
    for (Line& line : m_lines) {
        if (!line.clip.empty()) {
            if (clips.count(line.clip)) continue;
            if (m_clipFolders.empty())
                line.text += "no sound clip " + Quoted(line.clip) + ": no sound manager names a clip folder";
            else
                line.text += "no sound clip " + Quoted(line.clip) + " in " +
                             (m_clipFolders.size() == 1 ? "folder " : "folders ") + folders;
            for (const std::string& folder : m_clipFolders) {
                std::string note = RecipeNote(folder + "/" + line.clip);
                if (note.empty()) continue;
                // substr(2) removes the leading "; ", so the line ends in "(the build makes it
                // from audio/tap.sfx)". The break leaves it at the first folder with a recipe.
                line.text += " (" + note.substr(2) + ")";
                break;
            }
        }
        problems.push_back(std::move(line.text));
    }
    // The texts were moved out. m_clipFolders and m_rectLines stay, so they still count for files
    // checked later.
    m_lines.clear();
}

}  // namespace Velmora::Platform
