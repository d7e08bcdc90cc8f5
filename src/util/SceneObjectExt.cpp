/*
 * Walks the tree below an object depth first, recursing only where the visitor returns true.
 */
#include "util/SceneObjectExt.h"

#include "platform/SceneObject.h"

namespace Velmora {

void SceneObjectExt::Walk(Platform::SceneObject& obj, Visit visit, void* visitor) {
    // ChildCount is read afresh each pass, because visitors may change it.
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        Platform::SceneObject& child = *obj.Child(i);
        if (visit(visitor, child)) Walk(child, visit, visitor);
    }
}

}  // namespace Velmora
