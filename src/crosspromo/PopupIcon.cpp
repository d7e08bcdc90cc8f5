/*
 * Forwards icon setup unchanged to the base class, adding no state.
 */
#include "crosspromo/PopupIcon.h"

namespace CrossPromo {

void PopupIcon::InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize) {
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize);
}

}  // namespace CrossPromo
