#pragma once
#include <vector>

#include "tween/TweenRef.h"
#include "ui/ViewData.h"

namespace Velmora::UI {

// A screen a view manager can show and hide. The property names the type it returns, so
// the type is spelled in full inside the class.
class IView {
public:
    virtual ~IView() = default;

    virtual const Velmora::UI::ViewData& ViewData() const = 0;
    // The tween behaviours the view's transitions choose from; entries whose behaviour is
    // gone read as none.
    virtual const std::vector<Tween::TweenRef>& Tweens() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace Velmora::UI
