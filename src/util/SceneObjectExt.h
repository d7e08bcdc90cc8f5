#pragma once
#include <concepts>
#include <memory>
#include <type_traits>

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora {

class SceneObjectExt {
public:
    // Visits obj's children in hierarchy order, each before its own children. shouldRecursive
    // is both the visitor and the decision to descend: when it returns true for a child, that
    // child's children are walked before the next sibling. Inactive children are visited too.
    // The walk goes by index, so a visitor may add or remove children safely (children
    // appended meanwhile are visited; one removed before its turn shifts the rest forward).
    template <class F>
    requires std::predicate<F&, Platform::SceneObject&>
    static void IterateChildren(Platform::SceneObject& obj, F&& shouldRecursive) {
        // A plain function pointer over the callable: no allocation, one walk in the .cpp.
        Walk(
            obj,
            [](void* visitor, Platform::SceneObject& child) {
                return static_cast<bool>((*static_cast<std::remove_reference_t<F>*>(visitor))(child));
            },
            const_cast<void*>(static_cast<const void*>(std::addressof(shouldRecursive))));
    }

private:
    using Visit = bool (*)(void* visitor, Platform::SceneObject& child);
    static void Walk(Platform::SceneObject& obj, Visit visit, void* visitor);
};

}  // namespace Velmora
