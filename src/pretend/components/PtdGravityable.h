#pragma once
#include "platform/LayoutRect.h"
#include "platform/LayoutRectRef.h"
#include "platform/Rect.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/RuntimeColliderData.h"

namespace Velmora::Pretend {

// Makes a released object fall, land on a ground, bounce when it lands hard, and come back
// into the canvas when it lands beyond its edges. Driven by the ground controller.
class PtdGravityable : public PtdComponentBase, public IGravityable {
public:
    static constexpr float m_initialSpeed = 120.0f;
    // Added once per frame, whatever the frame's length.
    static constexpr float m_gravitySpeed = 60.0f;
    static constexpr float m_minSpeedToBounce = 900.0f;
    static constexpr float m_minDistanceFromBottom = 10.0f;
    static constexpr float m_minSpeedToPushUp = 500.0f;
    // Units per second.
    static constexpr float m_backSpeed = 350.0f;

    // Test against the ground with an area of its own instead of the whole object.
    bool m_useOtherArea = false;
    RuntimeColliderData m_otherArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_useOtherArea", m_useOtherArea);
        v("m_otherArea", m_otherArea);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;

    Platform::LayoutRect* GroundedArea() const override;
    Platform::Rect GroundBound() const override;
    bool ShouldFall() const override { return m_shouldFall; }
    void SetShouldFall(bool shouldFall) override;
    bool BeganLanded() const override { return m_beganLanded; }
    void SetBeganLanded(bool beganLanded) override;
    void OnFalling(float dt) override;
    bool HasGrounded(float dt) override;

    // Canvas units per second, positive downwards.
    float Speed() const { return m_speed; }
    bool IsBouncing() const { return m_shouldBounce; }
    Platform::LayoutRect* GroundArea() const { return m_groundArea.Get(); }

private:
    // Whose root-space rectangle is tested against the grounds.
    Platform::LayoutRectRef m_groundArea;
    Platform::LayoutRectRef m_builtArea;
    bool m_otherAreaBuilt = false;
    bool m_shouldFall = false;
    bool m_beganLanded = false;
    bool m_shouldBounce = false;
    float m_speed = m_initialSpeed;
    // Where a bounce or push-up settles.
    float m_posY = 0.0f;
};

}  // namespace Velmora::Pretend
