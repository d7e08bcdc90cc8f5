/*
 * Maps each record path to one file and sorts loads into three cases. A missing file returns false
 * without a warning, a usable one returns true, and an unusable one is reported and returns false
 * after an attempt to move it aside. IDataSerializer::Load turns false into an empty optional, so
 * a partly filled record does not reach the caller.
 */
#include "core/JsonDataSerializer.h"

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Velmora::Serialization {

using Platform::FileSystem;
using Platform::Json;
using Platform::JsonText;
using Platform::Log;

namespace {
// Persisted files live directly in their folder; the folder is the root of the access.
struct FileAt {
    FileSystem folder;
    std::filesystem::path name;
    // For "save/a.json" the folder is "save" and the name is "a.json".
    explicit FileAt(const std::string& path)
        : folder(std::filesystem::path(path).parent_path()), name(std::filesystem::path(path).filename()) {}
};
}  // namespace

bool JsonDataSerializer::Exists(const std::string& path) {
    FileAt f(path);
    return f.folder.Exists(f.name);
}

void JsonDataSerializer::Delete(const std::string& path) {
    FileAt f(path);
    if (f.folder.Exists(f.name)) f.folder.Delete(f.name);
}

bool JsonDataSerializer::SaveText(const std::string& text, const std::string& path) {
    FileAt f(path);
    return f.folder.WriteText(f.name, text);
}

bool JsonDataSerializer::LoadInto(const std::string& path, const Reader& reader) {
    FileAt f(path);
    // Having no file yet is normal, as on a first run, so it must not reach the warning below.
    if (!f.folder.Exists(f.name)) return false;
    std::optional<std::string> text = f.folder.ReadText(f.name);
    std::string problem;
    std::vector<std::string> notes;
    Platform::ReadContext ctx;
    ctx.mode = Platform::ReadContext::Mode::Lenient;
    ctx.errors = &notes;
    // The reader runs only when there is text; otherwise NotJson merely fills the outcome, and the
    // !text branch is tested first to give the real reason.
    const auto outcome = text ? reader(*text, ctx, &problem) : Platform::FieldTextReader::Outcome::NotJson;
    if (!text) {
        problem = "it cannot be read";
    } else if (outcome == Platform::FieldTextReader::Outcome::NotJson) {
        problem = "it is not valid JSON (" + problem + ")";
    } else if (outcome == Platform::FieldTextReader::Outcome::NotObject) {
        problem = "it does not hold a JSON object";
    } else {
        if (ctx.structuralErrors == 0) {
            // A wrongly typed plain value keeps its default; say so once per value.
            for (const std::string& note : notes) Log::Warning("the saved file " + path + ": " + note + "; keeping the default");
            return true;
        }
        problem = "a record or list in it has the wrong kind (" + notes.front() + ")";
    }
    // Moving the file frees its name, so the next save does not overwrite the unreadable data.
    std::optional<std::filesystem::path> aside = f.folder.MoveAside(f.name);
    Log::Warning("the saved file " + path + " is unreadable: " + problem + "; " +
                 (aside ? "moved aside to " + f.folder.FullPath(*aside).string() : std::string("could not move it aside")) +
                 "; starting from the defaults");
    return false;
}

}  // namespace Velmora::Serialization
