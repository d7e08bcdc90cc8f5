#pragma once
#include <string_view>

#include "ui/ViewState.h"

namespace Velmora::UI {

// Hears the show and hide transitions of a view manager's views.
class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(std::string_view viewId, ViewState state) = 0;
};

}  // namespace Velmora::UI
