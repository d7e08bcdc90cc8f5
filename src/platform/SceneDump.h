#pragma once
#include <string>

#include "platform/Json.h"

namespace Velmora::Platform {

class World;

// The scene graph as one flat list in hierarchy order, for tests and tools:
// {"scene": "slushy", "frame": 600, "objects": [{"path": "Canvas/Main/Cup", "active": true,
//  "activeInHierarchy": true, "pos": [0, -200], "size": [300, 420], "scale": [1, 1],
//  "rotation": 0, "sibling": 3, "sprite": "art/cup", "text": null, "behaviours": [...]}]}
// "size" is the computed rect size; fields may be added, never renamed.
class SceneDump {
public:
    static Json Build(World& world);
    static bool WriteFile(World& world, const std::string& path);
};

}  // namespace Velmora::Platform
