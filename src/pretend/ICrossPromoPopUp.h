#pragma once

namespace Velmora::Pretend {

// A long-lived system that shows the cross-promotion pop-up, so that a scene component can
// ask for it without knowing the service. Delays are whole seconds; isAnyScene lifts the
// system's own list of scenes that may show it (its other conditions still hold).
class ICrossPromoPopUp {
public:
    virtual ~ICrossPromoPopUp() = default;
    virtual void ShowPopup(int delay, bool isAnyScene) = 0;
};

}  // namespace Velmora::Pretend
