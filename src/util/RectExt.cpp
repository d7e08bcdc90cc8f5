/*
 * Tests two centre-based rectangles for overlap by comparing their edges on both axes.
 */
#include "util/RectExt.h"

namespace Velmora {

bool RectExt::Intersects(const Platform::Rect& r1, const Platform::Rect& r2) {
    const float halfW1 = r1.width / 2.0f;
    const float halfH1 = r1.height / 2.0f;
    const float halfW2 = r2.width / 2.0f;
    const float halfH2 = r2.height / 2.0f;
    // Widths of 2 centred at x 0 and 2 share the edge 1, which counts.
    return r1.x - halfW1 <= r2.x + halfW2 && r1.x + halfW1 >= r2.x - halfW2 &&
           r1.y + halfH1 >= r2.y - halfH2 && r1.y - halfH1 <= r2.y + halfH2;
}

}  // namespace Velmora
