#pragma once
#include "platform/Handle.h"
#include "platform/Text.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenColorData.h"
#include "tween/TweenFadeData.h"
#include "tween/TweenNumberData.h"
#include "tween/TweenTargetBase.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Tween {

// Drives a text label: its colour (fade, colour) and the number it shows.
class TargetText final : public TweenTargetBase,
                         public ITweenTarget<TweenFadeData>,
                         public ITweenTarget<TweenColorData>,
                         public ITweenTarget<TweenNumberData> {
public:
    explicit TargetText(Platform::SceneObject& go);

    bool IsTargetAlive() const override { return static_cast<bool>(m_text); }

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;
    // A label's text is not read back: a number tween always counts from its own start.
    TweenNumberData& GetTargetData(TweenNumberData& data) override { return data; }
    // The value as a whole number, halves away from zero ("2.5" shows 3, "-0.4" shows 0).
    void SetTargetData(const TweenNumberData& data) override;

private:
    Platform::Handle<Platform::Text> m_text;
};

}  // namespace Velmora::Tween
