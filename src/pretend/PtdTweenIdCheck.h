#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {
class Behaviour;
class NameCheck;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Pretend {

// Tween ids that components name, resolved among the tweens of the interactive object whose
// tweener plays them: the tween behaviours on the object's own scene object and on its
// descendants that are not interactive objects themselves, as the object gathers them.
class PtdTweenIdCheck {
public:
    // The scene object of the interactive object a component on object belongs to: the
    // nearest one carrying a PtdObject, object itself or above it; null when there is none
    // (the component then never plays anything).
    static const Platform::SceneObject* InteractiveObjectOf(const Platform::SceneObject& object);
    static bool HasTween(const Platform::SceneObject& interactive, std::string_view id);
    // A miss for a non-empty id that the interactive object lacks.
    static void OnObject(Platform::NameCheck& check, std::string_view field, const std::string& id,
                         const Platform::SceneObject& interactive);
    // The same on the interactive object the component belongs to (nothing when it belongs to none).
    static void OnOwner(Platform::NameCheck& check, std::string_view field, const std::string& id,
                        const Platform::Behaviour& component);
    static void OnOwner(Platform::NameCheck& check, std::string_view field,
                        const std::vector<std::string>& ids, const Platform::Behaviour& component);
};

}  // namespace Velmora::Pretend
