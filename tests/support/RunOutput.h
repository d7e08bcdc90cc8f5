#pragma once
// What a run of the game leaves behind for a test to read: its scene dump and its saved
// scene state (ptddata.txt).
#include <map>
#include <string>

#include "platform/Json.h"

namespace Velmora::Testing {

// One object's entry in a scene dump, copied out so that it outlives the dump.
struct DumpedObject {
    bool found = false;
    Platform::Json entry;
};

inline DumpedObject FindDumped(const Platform::Json& dump, const std::string& path) {
    for (const Platform::Json& o : dump["objects"])
        if (o["path"] == path) return {true, o};
    return {};
}

// The saved pairs of one object of one scene, key to value; none when either is missing.
inline std::map<std::string, std::string> SavedPairs(const Platform::Json& saved, const std::string& sceneId,
                                                     const std::string& objectId) {
    std::map<std::string, std::string> pairs;
    for (const Platform::Json& scene : saved["m_sceneData"]) {
        if (scene["m_sceneId"] != sceneId) continue;
        for (const Platform::Json& rec : scene["m_saveables"])
            if (rec["id"] == objectId)
                for (const Platform::Json& kv : rec["kv"])
                    pairs[kv["k"].get<std::string>()] = kv["v"].get<std::string>();
    }
    return pairs;
}

}  // namespace Velmora::Testing
