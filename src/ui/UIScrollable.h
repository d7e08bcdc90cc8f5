#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/LayoutRect.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "ui/CGestureHandler.h"

namespace Velmora::UI {

// Lets the player drag a strip wider than the screen left and right. The range comes from
// m_reference: its width beyond the root's, split evenly, around its own anchored x. The
// strip starts at its left limit and goes back there whenever the root's width changes.
class UIScrollable : public Platform::Behaviour {
public:
    Platform::LayoutRectRef m_reference;

    template <class V>
    void Fields(V& v) {
        v("m_reference", m_reference);
    }

    UIScrollable();
    ~UIScrollable() override;

    void Start() override;
    void Update(float dt) override;

    // The anchored x stays within [-Right(), Left()].
    float Left() const { return m_left; }
    float Right() const { return m_right; }
    float RootWidth() const { return m_rootWidth; }
    // The last drag step in canvas units.
    Platform::Vector2 LastDelta() const { return m_delta; }
    CGestureHandler* SwipeHandler() const { return m_swipeHandler.get(); }

private:
    void OnSwiping(const SwipeEventData& ev);
    void UpdateLimits();

    Platform::LayoutRect* m_layoutRect = nullptr;  // its own object's: lives as long as we do
    Platform::LayoutRectRef m_rootTransform;
    std::unique_ptr<CGestureHandler> m_swipeHandler;
    float m_rootWidth = 0.0f;
    float m_left = 0.0f;
    float m_right = 0.0f;
    Platform::Vector2 m_delta;
};

}  // namespace Velmora::UI
