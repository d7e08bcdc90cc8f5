#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

class Image;
class LayoutRect;

enum class AspectMode {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
};
VELMORA_ENUM_NAMES(AspectMode, {"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2},
                   {"FitInParent", 3}, {"EnvelopeParent", 4})

// Keeps its object's rectangle at one shape (width over height) whatever the screen does:
// - WidthControlsHeight, HeightControlsWidth: one side follows the other;
// - FitInParent: as large as fits inside the parent (the play area on any screen);
// - EnvelopeParent: as small as covers the parent, overflowing it on one axis (a background,
//   cropped rather than squashed).
// In the two parent modes the rectangle is anchored over the whole parent and its pivot
// chooses what stays in place: (0.5, 0.5) centred, (0.5, 0) standing on the parent's bottom.
// The shape is aspectRatio, or the shape of the sprite of the image on the same object.
// It lays the rectangle out again only when the parent's or its own size, the mode, the
// ratio or the sprite changed, so an unchanged screen costs nothing but a comparison.
class AspectRatioFitter : public Behaviour {
public:
    template <class V>
    void Fields(V& v) {
        v("aspectMode", m_aspectMode);
        v("aspectRatio", m_aspectRatio);
        v("useSpriteAspect", m_useSpriteAspect);
    }

    AspectMode Mode() const { return m_aspectMode; }
    void SetMode(AspectMode mode) { m_aspectMode = mode; }
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float ratio) { m_aspectRatio = ratio; }
    bool UseSpriteAspect() const { return m_useSpriteAspect; }
    void SetUseSpriteAspect(bool use) { m_useSpriteAspect = use; }
    // The ratio in use: the sprite's when asked for and known, else aspectRatio; 0 when
    // neither is usable.
    float EffectiveRatio();

    // Lays the rectangle out now, even when nothing seems to have changed.
    void Refit() { Fit(true); }

    void Awake() override;
    void OnEnable() override { Fit(true); }
    void Update(float) override { Fit(false); }

private:
    struct Applied {
        AspectMode mode = AspectMode::None;
        float ratio = 0.0f;
        Vector2 parentSize{-1, -1};
        Vector2 ownSize{-1, -1};
        bool operator==(const Applied&) const = default;
    };

    void Fit(bool always);
    Vector2 ParentSize(const LayoutRect& rect) const;
    float SpriteRatio();
    void ReportOnce(bool& reported, const std::string& why);

    AspectMode m_aspectMode = AspectMode::None;
    float m_aspectRatio = 1.0f;
    bool m_useSpriteAspect = false;

    Handle<Image> m_image;
    // The sprite whose shape was last read, and the runtime-picture generation it was read at.
    std::string m_ratioSprite;
    unsigned long long m_ratioGeneration = 0;
    float m_spriteRatio = 0.0f;
    bool m_spriteRatioKnown = false;
    Applied m_applied;
    bool m_hasApplied = false;
    bool m_reportedRatio = false;
    bool m_reportedSprite = false;
};

}  // namespace Velmora::Platform
