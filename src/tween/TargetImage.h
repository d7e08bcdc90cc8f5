#pragma once
#include "platform/Handle.h"
#include "platform/Image.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenColorData.h"
#include "tween/TweenFadeData.h"
#include "tween/TweenMoveData.h"
#include "tween/TweenRotationData.h"
#include "tween/TweenScaleData.h"
#include "tween/TweenTargetBase.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Tween {

// Drives a UI image: its rectangle (move, rotation, scale) and its colour (fade, colour).
class TargetImage final : public TweenTargetBase,
                          public ITweenTarget<TweenMoveData>,
                          public ITweenTarget<TweenRotationData>,
                          public ITweenTarget<TweenScaleData>,
                          public ITweenTarget<TweenFadeData>,
                          public ITweenTarget<TweenColorData> {
public:
    explicit TargetImage(Platform::SceneObject& go);

    bool IsTargetAlive() const override { return static_cast<bool>(m_image); }

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;

    // Colour rules shared with the text adapter: [r, g, b, a] in, and out component by
    // component for as many values as there are, the rest kept.
    static void ReadColor(const Platform::Color& color, TweenValues& out);
    static Platform::Color WriteColor(Platform::Color color, const TweenValues& v);

private:
    Platform::Handle<Platform::Image> m_image;
};

}  // namespace Velmora::Tween
