/*
 * Fits one image's rectangle to another's with a lower limit per side, at the moment Resize is
 * called; later changes to the reference need another call.
 */
#include "pretend/components/ResizeableImage.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "pretend/Constants.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

void ResizeableImage::Resize() {
    Platform::Image* reference = m_reference.Get();
    Platform::Image* target = m_target.Get();
    if (!reference || !target) return;
    const Platform::Vector2 size = reference->Object().Rect().RectSize();
    // The sides are raised separately, so proportions may change: with a limit of 80 by 80, 50 by
    // 120 becomes 80 by 120.
    LayoutRectExt::SetSize(target->Object().Rect(), Platform::Vector2{std::max(size.x, Constants::TapAreaThreshold.x),
                                                                      std::max(size.y, Constants::TapAreaThreshold.y)});
}

}  // namespace Velmora::Pretend
