#pragma once
#include "platform/Behaviour.h"
#include "platform/LayoutRect.h"
#include "platform/LayoutRectRef.h"
#include "platform/RandomGenerator.h"

namespace Oakhaven::Coralbake {

// One pooled bubble: while its object is active it rises at its own speed and wobbles left and
// right; at its target height it hides and is placed for its next rise. Its controller steps it.
class Bubble : public Velmora::Platform::Behaviour {
public:
    // area's width bounds the start x, on both sides of the controller's centre.
    void InitBubble(Velmora::Platform::LayoutRect* area);
    // Placed and sized for the next rise, hidden.
    void Reset();
    void UpdateBubble(float dt);
    bool IsActive() const;
    // A new sideways target 10 to 19 units away and a speed toward it, left or right.
    void SetXTargetAndSpeed();

    float Speed() const { return m_speed; }
    float SpeedX() const { return m_speedX; }
    float TargetX() const { return m_targetX; }
    float TargetY() const { return m_targetY; }
    Velmora::Platform::LayoutRect* Area() const { return m_area.Get(); }

private:
    // A draw from [1, 3) that comes out 1: one chance in two.
    bool CoinFlip() { return m_rand.Range(1, 3) == 1; }

    Velmora::Platform::LayoutRect* m_layoutRect = nullptr;  // its own object's: lives as long as we do
    // None once the area's object is gone: the bubbles then start at the centre.
    Velmora::Platform::LayoutRectRef m_area;
    Velmora::Platform::RandomGenerator m_rand{0};
    float m_speed = 0.0f;
    float m_speedX = 0.0f;
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
};

}  // namespace Oakhaven::Coralbake
