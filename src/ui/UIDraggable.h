#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/LayoutRect.h"
#include "ui/CGestureHandler.h"

namespace Velmora::UI {

// Lets the player drag a UI element anywhere. It comes to the front of its siblings when the
// drag starts and moves only once the drag passes the gesture threshold, so it trails the
// finger by that much.
class UIDraggable : public Platform::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    UIDraggable();
    ~UIDraggable() override;

    void Awake() override;

    CGestureHandler* GestureHandler() const { return m_gestureHandler.get(); }

private:
    void OnStartSwipe(const SwipeEventData& ev);
    void OnSwiping(const SwipeEventData& ev);

    std::unique_ptr<CGestureHandler> m_gestureHandler;
    Platform::LayoutRect* m_layoutRect = nullptr;  // its own object's: lives as long as we do
};

}  // namespace Velmora::UI
