#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"
#include "tween/FadeData.h"
#include "tween/TweenFadeData.h"

namespace Velmora::Tween {

// Fades an alpha through its steps. With m_shouldFlipOnStart the alpha first jumps to the
// opposite of where the fade ends (0 before a fade to opaque, 1 before any other), so a
// fade-in always starts from invisible.
class CTweenFade : public CTweenBase<TweenFadeData> {
public:
    CTweenFade(Platform::SceneObject* go, float alpha, float duration, TargetType type,
               bool shouldFlipOnStart);
    CTweenFade(Platform::SceneObject* go, float alpha, float duration, float delay, Easing ease,
               TargetType type);
    CTweenFade(TargetType type, Platform::SceneObject* go, const FadeData& data);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
               bool shouldFlipOnStart);
    CTweenFade(TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
               bool shouldFlipOnStart);
    CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
               const LoopData& loop, bool shouldFlipOnStart);

    void Init(std::vector<FadeData> data, const LoopData& loop, bool flipOnStart);
    void Play() override;

    std::vector<FadeData> m_data;
    bool m_shouldFlipOnStart = false;

private:
    std::vector<TweenLerpData> m_nodes;
};

}  // namespace Velmora::Tween
