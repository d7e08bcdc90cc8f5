#pragma once
#include "platform/Behaviour.h"
#include "platform/EnumNames.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
VELMORA_ENUM_NAMES(ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})

// Lays its canvas (the root it sits on) over the whole screen: the canvas measures the
// reference resolution along the matched side and its scale maps reference units to pixels.
class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;  // 0: match the width, 1: match the height (logarithmic blend between)

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchMode", matchMode);
        v("match", match);
    }

    // Scale factor for a screen size under the current settings.
    float ScaleFactorFor(Vector2 screen) const;
    float ScaleFactor() const { return m_scaleFactor; }
    // Re-lays the canvas now (after a settings change).
    void Refresh();

    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Update(float dt) override;

private:
    float m_scaleFactor = 1.0f;
    Vector2 m_appliedScreen{-1, -1};
};

}  // namespace Velmora::Platform
