#pragma once
#include <string_view>

#include "ui/ViewState.h"

namespace Velmora::UI {

class IView;
class IViewListener;

// Knows a scene's screens by id and switches them with their transitions. Implementations
// derive from Platform::Tracked too, so that components holding one see it go.
class IViewManager {
public:
    virtual ~IViewManager() = default;

    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView& view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener& listener) = 0;
    // Whether a switch started: false for an unknown id, a view already in that state, or
    // while a transition refuses it.
    virtual bool SwitchView(std::string_view viewId, bool flag) = 0;
    virtual void OnSwitchedView(std::string_view viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
};

}  // namespace Velmora::UI
