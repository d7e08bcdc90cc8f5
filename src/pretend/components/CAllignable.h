#pragma once
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "util/Timer.h"

namespace Velmora::Pretend {

// Glides one rectangle in a straight line from where it stands to m_end over a fixed time.
class CAllignable {
public:
    CAllignable(Platform::LayoutRect& rt, Platform::Vector2 end, float time);

    void Arrange(float dt);

    Platform::LayoutRect* LayoutRect() const { return m_layoutRect.Get(); }
    Platform::Vector2 Start() const { return m_start; }
    Platform::Vector2 End() const { return m_end; }

private:
    Platform::LayoutRectRef m_layoutRect;
    Platform::Vector2 m_start;
    Platform::Vector2 m_end;
    Chrono::Timer m_timer;
};

}  // namespace Velmora::Pretend
