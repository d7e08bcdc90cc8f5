#pragma once
#include "platform/Rect.h"

namespace Velmora {

// Rectangle tests on the rectangles the layout helpers make: x and y are the centre.
class RectExt {
public:
    // Overlap with touching edges counting as overlap.
    static bool Intersects(const Platform::Rect& r1, const Platform::Rect& r2);
};

}  // namespace Velmora
