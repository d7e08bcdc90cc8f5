#include <set>
#include <string>

#include "game/TreatworksTypes.h"
#include "platform/Json.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

using namespace Velmora::Platform;

namespace {
// The keys the scene loader itself reads: the file, each object, its rectangle and the two a
// behaviour's entry has besides its fields.
constexpr const char* kFormatKeys[] = {
    "format",  "objects", "name", "active",    "rect",      "behaviours", "children", "template", "type",
    "enabled", "pos",     "size", "anchorMin", "anchorMax", "pivot",      "scale",    "rotation",
};

void AddKeys(const Json& value, std::set<std::string>& keys) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            keys.insert(it.key());
            AddKeys(it.value(), keys);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) AddKeys(element, keys);
    }
}

// One libFuzzer dictionary entry: the text in double quotes, with quotes, backslashes and
// anything outside printable ASCII escaped.
std::string Entry(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
}  // namespace

std::string SceneDictionary() {
    TypeRegistry registry;
    Oakhaven::Treatworks::RegisterEveryContentType(registry);
    std::set<std::string> keys(std::begin(kFormatKeys), std::end(kFormatKeys));
    std::set<std::string> typeNames;
    for (const std::string& name : registry.Names()) {
        typeNames.insert(name);
        const TypeInfo* info = registry.Find(name);
        if (!info) continue;
        // A default behaviour written out names every field of its type and of its records.
        auto behaviour = info->create();
        AddKeys(info->write(*behaviour), keys);
    }

    std::string out =
        "# Scene files (\"velmora-scene/1\") for the scene_file harness: written by fuzz_scene_dictionary "
        "from\n"
        "# the type registry; a test checks that it matches.\n";
    out += Entry(SceneLoader::kFormat) + "\n";
    for (const char* path :
         {"templates/t1.json", "templates/t2.json", "templates/t3.json", "templates/t4.json"})
        out += Entry(path) + "\n";
    out += Entry(std::string(1, '\0')) + "\n";
    for (const char* token : {"{", "}", "[", "]", "\":", ",", "true", "false", "null", "[0, 0]", "[1, 1]"})
        out += Entry(token) + "\n";
    for (const std::string& key : keys) out += Entry("\"" + key + "\":") + "\n";
    for (const std::string& name : typeNames) out += Entry("\"" + name + "\"") + "\n";
    return out;
}

}  // namespace Velmora::Fuzz
