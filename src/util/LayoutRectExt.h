#pragma once
#include <span>

#include "platform/LayoutRect.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Velmora::Platform {
class CanvasScaler;
}

namespace Velmora {

// Shorthands over a scene object's layout rectangle. "Pos" is the anchored position; the
// root is the rectangle of the top object of the hierarchy. Rectangles made here carry the
// anchored position in x and y, read as the centre by RectExt::Intersects.
class LayoutRectExt {
public:
    // --- position ---
    static Platform::Vector2 Pos(const Platform::LayoutRect& rt) { return rt.AnchoredPosition(); }
    static float X(const Platform::LayoutRect& rt) { return rt.AnchoredPosition().x; }
    static float Y(const Platform::LayoutRect& rt) { return rt.AnchoredPosition().y; }
    static void SetPos(Platform::LayoutRect& rt, Platform::Vector2 pos) { rt.SetAnchoredPosition(pos); }
    // (v[0], v[1]). Authored arrays: a short one warns and changes nothing, here and in the
    // other array overloads.
    static void SetPos(Platform::LayoutRect& rt, std::span<const float> v);
    static void SetX(Platform::LayoutRect& rt, float x);
    static void SetY(Platform::LayoutRect& rt, float y);
    static void AddPos(Platform::LayoutRect& rt, Platform::Vector2 offset);
    static void AddPosX(Platform::LayoutRect& rt, float d);
    static void AddPosY(Platform::LayoutRect& rt, float d);

    // --- scale ---
    static Platform::Vector2 Scale(const Platform::LayoutRect& rt) { return rt.LocalScale().XY(); }
    // Local scale = (x, y, 0), as a 2D scale widened to 3D; ignored when x or y is NaN so a
    // bad division upstream never collapses the object.
    static void SetScale(Platform::LayoutRect& rt, Platform::Vector2 scale);
    // (v[0], v[1]) under the same rule.
    static void SetScale(Platform::LayoutRect& rt, std::span<const float> v);
    static void SetDefaultScale(Platform::LayoutRect& rt) { SetScale(rt, Platform::Vector2{1, 1}); }

    // --- size ---
    // With shouldRound each side is rounded to two decimals (MathExtensions::Round).
    static Platform::Vector2 Size(const Platform::LayoutRect& rt, bool shouldRound = false);
    static float Width(const Platform::LayoutRect& rt) { return rt.RectSize().x; }
    static float Height(const Platform::LayoutRect& rt) { return rt.RectSize().y; }
    // Grows or shrinks about the pivot: the pivot point stays where it is, whatever the anchors.
    static void SetSize(Platform::LayoutRect& rt, Platform::Vector2 newSize);
    // Unless ignorePos, the anchored position becomes (rect.x, rect.y) first.
    static void SetSize(Platform::LayoutRect& rt, const Platform::Rect& rect, bool ignorePos);
    static void DivideSize(Platform::LayoutRect& rt, float divider);
    static void MultiplySize(Platform::LayoutRect& rt, float multiplier);
    static void SetWidth(Platform::LayoutRect& rt, float w);
    static void SetHeight(Platform::LayoutRect& rt, float h);
    // Scales both sides down so that the larger one is maxSize; a rectangle that fits stays.
    static void SetMaxSize(Platform::LayoutRect& rt, float maxSize);

    // --- rotation ---
    // World rotation about the screen axis, brought into [0, 360) and rounded to a whole
    // number, halves to even (so 359.5 reads 360).
    static float Rotation(const Platform::LayoutRect& rt);
    // World rotation = angle about the screen axis only (x and y rotations are cleared).
    static void SetRotation(Platform::LayoutRect& rt, float angle);
    static void SetRotation(Platform::LayoutRect& rt, Platform::Vector3 eulerAngles);
    // SetRotation(rt, v[0]).
    static void SetRotation(Platform::LayoutRect& rt, std::span<const float> v);

    // --- root ---
    // The canvas scaler on the root object; when it has none and shouldFindInChildren, the
    // first among the root's descendants (hierarchy order, inactive ones included). nullptr
    // when there is none.
    static Platform::CanvasScaler* GetRootUiScaler(const Platform::LayoutRect& rt, bool shouldFindInChildren);
    static Platform::LayoutRect* GetRootUiScalerRect(const Platform::LayoutRect& rt,
                                                     bool shouldFindInChildren);

    // --- rectangles ---
    // (anchored x, anchored y, width, height).
    static Platform::Rect Rect(const Platform::LayoutRect& rt);
    // (world x, world y, width, height).
    static Platform::Rect RectWorldPos(const Platform::LayoutRect& rt);
    // Sum of the anchored positions of rt's ancestors below the root (rt and the root excluded).
    static Platform::Vector2 OffsetToRoot(const Platform::LayoutRect& rt);
    static Platform::Rect RectAgainstRoot(const Platform::LayoutRect& rt);
    // Like RectAgainstRoot, summing the ancestors below other. When other is not an ancestor
    // of rt (other is rt itself, elsewhere in the scene, or nullptr) the result is
    // RectAgainstRoot, without a message: collision calls this every frame.
    static Platform::Rect RectAgainstOther(const Platform::LayoutRect& rt, const Platform::LayoutRect* other);
    // Rect(rt) moved by offset's anchored position; unmoved when offset is rt or nullptr.
    static Platform::Rect RectWithOffset(const Platform::LayoutRect& rt, const Platform::LayoutRect* offset);
    static bool Intersects(const Platform::LayoutRect& rt1, const Platform::LayoutRect& rt2);
    // rt1's rectangle placed at offset (replacing its position, not added to it).
    static bool Intersects(const Platform::LayoutRect& rt1, const Platform::LayoutRect& rt2,
                           Platform::Vector2 offset);

    // --- screen ---
    // Screen pixels (origin bottom-left) to an anchored position on a centred canvas whose
    // size delta spans the screen. The overlay canvas maps the screen directly, so the
    // viewport point is screenPos over the world's screen size.
    static Platform::Vector2 ScreenToAnchoredPos(const Platform::LayoutRect& canvasRt,
                                                 Platform::Vector2 screenPos);
    static void SetFromScreenPos(Platform::LayoutRect& rt, const Platform::LayoutRect& canvasRt,
                                 Platform::Vector2 screenPos);
    // screenPos divided by the root's local scale; an axis scaled to 0 gives 0.
    static Platform::Vector2 GetScaledPos(const Platform::LayoutRect& rt, Platform::Vector2 screenPos);
    // Adds GetScaledPos to the position (a delta, not a placement).
    static void SetScaledPos(Platform::LayoutRect& rt, Platform::Vector2 screenPos);
    static void Clamp(Platform::LayoutRect& rt, Platform::Vector2 min, Platform::Vector2 max);

    // --- placement against the root ---
    // The root's anchored position over its local scale: for a scaled canvas, its centre in
    // canvas units. An axis scaled to 0 gives 0.
    static Platform::Vector2 CenterRootPoint(const Platform::LayoutRect& rt);
    // With c = CenterRootPoint: (m.x c.x - m.x w/2, m.y c.y - m.y h/2) + offset.
    static Platform::Vector2 AnchoredPosFromRoot(const Platform::LayoutRect& rt, Platform::Vector2 m,
                                                 Platform::Vector2 offset);
    static Platform::Vector2 AnchorFromSize(const Platform::LayoutRect& rt, Platform::Vector2 anchor);
    // Per axis: 1 when rt's anchored position is greater than other's, else -1.
    static Platform::Vector2 PivotAgainstOther(const Platform::LayoutRect& rt,
                                               const Platform::LayoutRect& other);
    // Its outer edge along x, measured from the root's centre and counting its ancestors'
    // positions, lies past CenterRootPoint().x (half a scaled canvas's width).
    static bool IsOutOfWidth(const Platform::LayoutRect& rt);
    // The same along y for rt's y plus offsetPos.y; ancestors are not counted here.
    static bool IsOutOfHeight(const Platform::LayoutRect& rt, Platform::Vector2 offsetPos);
};

}  // namespace Velmora
