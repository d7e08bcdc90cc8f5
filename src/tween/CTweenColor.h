#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "tween/CTweenBase.h"
#include "tween/ColorData.h"
#include "tween/TweenColorData.h"

namespace Velmora::Tween {

// Tints a colour through its steps; a By step adds to all four channels.
class CTweenColor : public CTweenBase<TweenColorData> {
public:
    CTweenColor(Platform::SceneObject* go, Platform::Color color, float duration, float delay, Easing ease,
                TargetType type);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ColorData> data);
    CTweenColor(std::string id, TargetType type, Platform::SceneObject* go, std::vector<ColorData> data,
                const LoopData& loop);

    void Play() override;

    std::vector<ColorData> m_data;

private:
    std::vector<TweenLerpData> m_nodes;
};

}  // namespace Velmora::Tween
