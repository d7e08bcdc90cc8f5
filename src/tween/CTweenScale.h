/*
 * Declares a tween over horizontal and vertical scale. The constructors fill a list of steps, and
 * Play turns it into segments starting from the scale read at that moment.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "tween/CTweenBase.h"
#include "tween/ScaleData.h"
#include "tween/TweenScaleData.h"

namespace Velmora::Tween {

// Scales a rectangle through its steps, each from where the previous one ended.
class CTweenScale : public CTweenBase<TweenScaleData> {
public:
    CTweenScale(std::string id, Platform::SceneObject* go, Platform::Vector2 scale, float duration,
                float delay, Easing ease, TargetType type);
    CTweenScale(Platform::SceneObject* go, Platform::Vector2 scale, float duration, float delay, Easing ease,
                TargetType type);
    CTweenScale(TargetType type, Platform::SceneObject* go, const ScaleData& data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ScaleData> data);
    CTweenScale(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ScaleData> data,
                const LoopData& loop);

    void Play() override;

    // The source for each Play; edits between plays count from the next one.
    std::vector<ScaleData> m_data;

private:
    // Derived from m_data by Play, which resizes it to one entry per step.
    std::vector<TweenLerpData> m_nodes;
};

}  // namespace Velmora::Tween
