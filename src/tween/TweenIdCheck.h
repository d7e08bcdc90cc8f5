#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {
class ContentChecks;
class NameCheck;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Tween {

// Tween ids that content names, resolved the way a chainer matches them (ignoring letter
// case) among the tween behaviours of the object whose chainer plays them.
class TweenIdCheck {
public:
    // A tween behaviour with this id on the object, or with includeChildren on it or any
    // descendant (inactive ones too).
    static bool HasTween(const Platform::SceneObject& object, std::string_view id, bool includeChildren);
    // A miss for a non-empty id that names no tween there.
    static void OnObject(Platform::NameCheck& check, std::string_view field, const std::string& id,
                         const Platform::SceneObject& object, bool includeChildren);
    static void OnObject(Platform::NameCheck& check, std::string_view field,
                         const std::vector<std::string>& ids, const Platform::SceneObject& object,
                         bool includeChildren);
    // "no tween "tw_x" on object "Canvas/Cup"" and the like.
    static std::string Reason(std::string_view id, const Platform::SceneObject& object, bool includeChildren);
    // The checks of the tween layer's own types; TweenTypes registers them.
    static void Register(Platform::ContentChecks& checks);
};

}  // namespace Velmora::Tween
