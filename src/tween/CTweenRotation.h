#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/RotationData.h"
#include "tween/TweenRotationData.h"

namespace Velmora::Tween {

// Turns a rectangle about the screen axis. Start angles above 180 degrees are taken as
// negative (330 plays as -30), so a small turn never spins the long way round.
class CTweenRotation : public CTweenBase<TweenRotationData> {
public:
    CTweenRotation(TargetType type, Platform::SceneObject* go, const RotationData& data);
    CTweenRotation(Platform::SceneObject* go, float rotation, float duration, Easing ease, TargetType type);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go, const RotationData& data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                   std::vector<RotationData> data);
    CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go, std::vector<RotationData> data,
                   const LoopData& loop);

    void Play() override;

    std::vector<RotationData> m_data;

private:
    std::vector<TweenLerpData> m_nodes;
};

}  // namespace Velmora::Tween
