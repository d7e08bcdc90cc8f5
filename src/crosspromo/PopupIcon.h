/*
 * Gives the pop-up its own icon type, while fields and setup both come from CrossPromoIcon.
 */
#pragma once
#include "crosspromo/CrossPromoIcon.h"

namespace CrossPromo {

// The pop-up's one icon.
class PopupIcon : public CrossPromoIcon {
public:
    template <class V>
    void Fields(V& v) {
        CrossPromoIcon::Fields(v);
    }

    void InitCrossPromoIcon(ICrossPromoView& controller, float scaleSize) override;
};

}  // namespace CrossPromo
