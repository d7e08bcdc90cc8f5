#include "ui/ViewComponent.h"

namespace Velmora::UI {

// Out of line so the class's vtable lives in one translation unit.
ViewComponent::~ViewComponent() = default;

}  // namespace Velmora::UI
