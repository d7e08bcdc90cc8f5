#pragma once
#include <string>

namespace Velmora::Platform {

// A field that names an object template file, relative to the content folder
// ("templates/audio.json"); instantiated through the scene manager.
struct ObjectTemplate {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const ObjectTemplate&) const = default;
};

}  // namespace Velmora::Platform
