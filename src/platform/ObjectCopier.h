#pragma once
#include <memory>

namespace Velmora::Platform {

class SceneObject;
class World;

// Deep copies of subtrees: names, active flags, layout values, behaviours with their fields.
// References that point inside the copied subtree are re-pointed at the copies.
class ObjectCopier {
public:
    static std::unique_ptr<SceneObject> Copy(World& world, const SceneObject& original);
};

}  // namespace Velmora::Platform
