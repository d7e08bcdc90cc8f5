/*
 * Derives one scale from the screen and the reference resolution and applies it to the root's
 * rect. Update re-lays only when the screen differs from the one last applied, so a settings
 * change alone needs a call to Refresh.
 */
#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = std::clamp(match, 0.0f, 1.0f);
            // Blending logarithms keeps opposite ratios balanced: sx 2 and sy 0.5 at match 0.5
            // give 1 and -1, hence scale 1, where a plain average gives 1.25.
            float logW = std::log2(sx), logH = std::log2(sy);
            return std::exp2(logW + (logH - logW) * t);
        }
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
    }
    return 1.0f;
}

void CanvasScaler::Refresh() {
    World* world = GetWorld();
    if (!world) return;
    Vector2 screen = world->ScreenSize();
    m_scaleFactor = ScaleFactorFor(screen);
    m_appliedScreen = screen;
    LayoutRect& rect = Object().Root()->Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // Size times scale covers the screen again: 540x960 against 1080x1920 gives scale 0.5 and size
    // 1080x1920.
    rect.SetSizeDelta(screen / m_scaleFactor);
    rect.SetLocalScale({m_scaleFactor, m_scaleFactor, 1});
    rect.SetLocalEulerAngles({0, 0, 0});
    rect.SetAnchoredPosition(screen * 0.5f);
}

void CanvasScaler::Update(float) {
    World* world = GetWorld();
    if (world && world->ScreenSize() != m_appliedScreen) Refresh();
}

}  // namespace Velmora::Platform
