#pragma once
#include "platform/LayoutRectRef.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenMoveData.h"
#include "tween/TweenRotationData.h"
#include "tween/TweenScaleData.h"
#include "tween/TweenTargetBase.h"

namespace Velmora::Platform {
class LayoutRect;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Tween {

// Moves, rotates and scales an object's own layout rectangle.
class TargetLayoutRect final : public TweenTargetBase,
                               public ITweenTarget<TweenMoveData>,
                               public ITweenTarget<TweenRotationData>,
                               public ITweenTarget<TweenScaleData> {
public:
    explicit TargetLayoutRect(Platform::SceneObject& go);

    bool IsTargetAlive() const override { return static_cast<bool>(m_layoutRect); }

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;

    // The rectangle rules, shared with the image adapter (which drives its image's rectangle).
    static void ReadMove(const Platform::LayoutRect& rect, TweenValues& out);
    static void WriteMove(Platform::LayoutRect& rect, const TweenValues& v);
    // World rotation about the screen axis in [0, 360] degrees, rounded to a whole number
    // with halves to even.
    static void ReadRotation(const Platform::LayoutRect& rect, TweenValues& out);
    static void WriteRotation(Platform::LayoutRect& rect, const TweenValues& v);
    static void ReadScale(const Platform::LayoutRect& rect, TweenValues& out);
    // Nothing is written when either value is not a number, so a bad value cannot make the
    // rectangle vanish for good.
    static void WriteScale(Platform::LayoutRect& rect, const TweenValues& v);

private:
    Platform::LayoutRectRef m_layoutRect;
};

}  // namespace Velmora::Tween
