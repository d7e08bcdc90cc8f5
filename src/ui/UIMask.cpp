#include "ui/UIMask.h"

#include "platform/RectMask.h"
#include "platform/SceneObject.h"

namespace Velmora::UI {

void UIMask::Start() {
    // A second mask would clip to the same rectangle; one is enough.
    if (!Object().GetBehaviour<Platform::RectMask>()) Object().AddBehaviour<Platform::RectMask>();
}

}  // namespace Velmora::UI
