/*
 * Ties three behaviour classes to the strings scene files use; changing a string breaks scenes
 * holding the old one.
 */
#include "ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/UIDraggable.h"
#include "ui/UIMask.h"
#include "ui/UIScrollable.h"

namespace Velmora::UI {

void RegisterUiTypes(Platform::TypeRegistry& r) {
    r.Register<UIScrollable>("UIScrollable");
    r.Register<UIDraggable>("UIDraggable");
    r.Register<UIMask>("UIMask");
}

}  // namespace Velmora::UI
