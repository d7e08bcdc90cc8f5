/*
 * Reshapes a rectangle to a ratio by comparing the current inputs with those of the last layout,
 * and writes only when they differ or the caller forces it. The ratio comes from the cached sprite
 * shape if asked for, then from the set number; 0 means neither is usable and the rectangle stays
 * untouched. Faults are logged once per kind, since the check runs on every update.
 */
#include "platform/AspectRatioFitter.h"

#include <cmath>
#include <cstdio>

#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"

namespace Velmora::Platform {

void AspectRatioFitter::Awake() {
    m_image.Reset(Object().GetBehaviour<Image>());
}

// The flags are never cleared, so a second sprite without a size goes unlogged after the first.
void AspectRatioFitter::ReportOnce(bool& reported, const std::string& why) {
    if (reported) return;
    reported = true;
    Log::Error(Object().LogPrefix("AspectRatioFitter") + why);
}

float AspectRatioFitter::SpriteRatio() {
    // Tried again while the handle is empty, so an image added after Awake can be found.
    if (!m_image) m_image.Reset(Object().GetBehaviour<Image>());
    const Image* image = m_image.Get();
    if (!image) {
        ReportOnce(m_reportedSprite, "no image on the object to take the sprite's shape from");
        return 0.0f;
    }
    // The native size is looked up again only when the sprite or a runtime picture changed.
    const unsigned long long generation = GetWorld() ? GetWorld()->Context().Sprites().RuntimeGeneration() : 0;
    if (!m_spriteRatioKnown || generation != m_ratioGeneration || image->Sprite() != m_ratioSprite) {
        m_ratioSprite = image->Sprite();
        m_ratioGeneration = generation;
        m_spriteRatioKnown = true;
        Vector2 native;
        // An unknown size is cached as 0 too, and asked for again only once the sprite or the
        // generation changes.
        m_spriteRatio =
            image->NativeSize(native) && native.x > 0.0f && native.y > 0.0f ? native.x / native.y : 0.0f;
        if (m_spriteRatio == 0.0f)
            ReportOnce(m_reportedSprite, "the sprite \"" + m_ratioSprite + "\" has no known size");
    }
    return m_spriteRatio;
}

float AspectRatioFitter::EffectiveRatio() {
    if (m_useSpriteAspect) {
        const float sprite = SpriteRatio();
        if (sprite > 0.0f) return sprite;
    }
    if (std::isfinite(m_aspectRatio) && m_aspectRatio > 0.0f) return m_aspectRatio;
    char given[32];
    std::snprintf(given, sizeof(given), "%g", static_cast<double>(m_aspectRatio));
    ReportOnce(m_reportedRatio, std::string("the aspect ratio must be above 0, not ") + given);
    return 0.0f;
}

Vector2 AspectRatioFitter::ParentSize(const LayoutRect& rect) const {
    if (const LayoutRect* parent = rect.Parent()) return parent->RectSize();
    const World* world = GetWorld();
    return world ? world->ScreenSize() : Vector2{1080, 1920};
}

void AspectRatioFitter::Fit(bool always) {
    if (!ObjectPtr() || m_aspectMode == AspectMode::None) {
        // Forgetting the last layout makes the next pass with a mode lay out afresh.
        m_hasApplied = false;
        return;
    }
    LayoutRect& rect = Object().Rect();
    const float ratio = EffectiveRatio();
    const Vector2 parent = ParentSize(rect);
    const Applied now{m_aspectMode, ratio, parent, rect.RectSize()};
    if (!always && m_hasApplied && now == m_applied) return;

    if (ratio > 0.0f) {
        switch (m_aspectMode) {
            case AspectMode::None:
                break;
            case AspectMode::WidthControlsHeight:
                rect.SetSizeWithCurrentAnchors(1, now.ownSize.x / ratio);
                break;
            case AspectMode::HeightControlsWidth:
                rect.SetSizeWithCurrentAnchors(0, now.ownSize.y * ratio);
                break;
            case AspectMode::FitInParent:
            case AspectMode::EnvelopeParent: {
                // Fit takes the parent's height when the parent is wider than the shape;
                // covering takes its width then, and overflows above and below.
                const bool parentWider = parent.x > parent.y * ratio;
                // With ratio 1.6 and a 1000 by 500 parent, 1000 > 800 makes the parent wider:
                // fitting gives 800 by 500, covering gives 1000 by 625.
                const bool byHeight = parentWider == (m_aspectMode == AspectMode::FitInParent);
                const Vector2 size =
                    byHeight ? Vector2{parent.y * ratio, parent.y} : Vector2{parent.x, parent.x / ratio};
                rect.SetAnchors({0, 0}, {1, 1});
                rect.SetAnchoredPosition({0, 0});
                // The anchors span the parent, so the delta is the difference from its size:
                // (-200, 0) for the fitted 800 by 500.
                rect.SetSizeDelta(size - parent);
                break;
            }
        }
    }
    // The size is read back after the layout; keeping the one from before would make the next
    // update see a change.
    m_applied = {m_aspectMode, ratio, parent, rect.RectSize()};
    m_hasApplied = true;
}

}  // namespace Velmora::Platform
