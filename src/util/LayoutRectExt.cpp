/*
 * Moves, sizes, rotates and measures layout rectangles through their anchored position, size delta
 * and world rotation. The resizing methods all end in SetSize with a Vector2, which works on the
 * difference from the current size, so they share its behaviour towards pivot and anchors.
 * Measurements against the root or an ancestor add up anchored positions on the way up the
 * hierarchy; scale and rotation in between are not applied. Screen conversions divide by the
 * screen size or the root's scale, with a zero divisor giving 0.
 */
#include "util/LayoutRectExt.h"

#include <cmath>
#include <string>

#include "platform/CanvasScaler.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/MathExtensions.h"
#include "util/RectExt.h"
#include "util/Vector2Ext.h"

namespace Velmora {

namespace {

using Platform::LayoutRect;
using Platform::Vector2;

// Callers must check the result before indexing v. Values beyond needed are ignored without a
// warning.
bool HasValues(std::span<const float> v, std::size_t needed, const char* operation) {
    if (v.size() >= needed) return true;
    Platform::Log::Warning(std::string("LayoutRectExt.") + operation + ": expected " +
                           std::to_string(needed) + (needed == 1 ? " value, got " : " values, got ") +
                           std::to_string(v.size()));
    return false;
}

const LayoutRect& RootOf(const LayoutRect& rt) {
    return rt.Owner().Root()->Rect();
}

// Component-wise a / b, where a zero divisor gives 0 rather than an infinity that would
// then be written into a position.
Vector2 DivideOrZero(Vector2 a, Vector2 b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f};
}

// Sum of the anchored positions from rt's parent up to, not including, stop; the root is
// never included.
Vector2 SumAncestorsBelow(const LayoutRect& rt, const Platform::SceneObject* stop) {
    Vector2 sum;
    // The root is the object without a parent, so testing o->Parent() ends the walk before adding
    // it. With root > A (10, 0) > B (5, 5) > rt the sum is (15, 5); with A as stop it is (5, 5).
    for (const Platform::SceneObject* o = rt.Owner().Parent(); o && o != stop && o->Parent(); o = o->Parent())
        sum += o->Rect().AnchoredPosition();
    return sum;
}

Vector2 ScreenSizeOf(const LayoutRect& rt) {
    const Platform::World* world = rt.Owner().GetWorld();
    // The layout's own stand-in screen when no world is around.
    return world ? world->ScreenSize() : Vector2{1080, 1920};
}

}  // namespace

// --- position ---

void LayoutRectExt::SetPos(LayoutRect& rt, std::span<const float> v) {
    if (HasValues(v, 2, "SetPos")) rt.SetAnchoredPosition({v[0], v[1]});
}

void LayoutRectExt::SetX(LayoutRect& rt, float x) {
    rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
}
void LayoutRectExt::SetY(LayoutRect& rt, float y) {
    rt.SetAnchoredPosition({rt.AnchoredPosition().x, y});
}
void LayoutRectExt::AddPos(LayoutRect& rt, Vector2 offset) {
    rt.SetAnchoredPosition(rt.AnchoredPosition() + offset);
}
void LayoutRectExt::AddPosX(LayoutRect& rt, float d) {
    AddPos(rt, {d, 0.0f});
}
void LayoutRectExt::AddPosY(LayoutRect& rt, float d) {
    AddPos(rt, {0.0f, d});
}

// --- scale ---

void LayoutRectExt::SetScale(LayoutRect& rt, Vector2 scale) {
    if (std::isnan(scale.x) || std::isnan(scale.y)) return;
    rt.SetLocalScale({scale.x, scale.y, 0.0f});
}

void LayoutRectExt::SetScale(LayoutRect& rt, std::span<const float> v) {
    // Naming Vector2 picks the overload that holds the NaN check.
    if (HasValues(v, 2, "SetScale")) SetScale(rt, Vector2{v[0], v[1]});
}

// --- size ---

Vector2 LayoutRectExt::Size(const LayoutRect& rt, bool shouldRound) {
    Vector2 size = rt.RectSize();
    if (shouldRound) size = {MathExtensions::Round(size.x), MathExtensions::Round(size.y)};
    return size;
}

void LayoutRectExt::SetSize(LayoutRect& rt, Vector2 newSize) {
    // Moving offset-min by -d * pivot and offset-max by d * (1 - pivot) adds d to the size
    // delta and leaves the anchored position alone; doing that directly keeps the position
    // exact instead of round-tripping it through the offsets.
    const Vector2 d = newSize - rt.RectSize();
    // Working with the difference also suits stretched anchors: a width of 100 with a size delta
    // of -20, set to 150, gives d = 50 and a size delta of 30.
    rt.SetSizeDelta(rt.SizeDelta() + d);
}

void LayoutRectExt::SetSize(LayoutRect& rt, const Platform::Rect& rect, bool ignorePos) {
    // The order of these two steps is free, since resizing leaves the anchored position alone.
    if (!ignorePos) rt.SetAnchoredPosition({rect.x, rect.y});
    SetSize(rt, Vector2{rect.width, rect.height});
}

void LayoutRectExt::DivideSize(LayoutRect& rt, float divider) {
    SetSize(rt, rt.RectSize() / divider);
}
void LayoutRectExt::MultiplySize(LayoutRect& rt, float multiplier) {
    SetSize(rt, rt.RectSize() * multiplier);
}
void LayoutRectExt::SetWidth(LayoutRect& rt, float w) {
    // Passing the current height back makes the difference along y zero, so only the width
    // changes.
    SetSize(rt, Vector2{w, rt.RectSize().y});
}
void LayoutRectExt::SetHeight(LayoutRect& rt, float h) {
    SetSize(rt, Vector2{rt.RectSize().x, h});
}

void LayoutRectExt::SetMaxSize(LayoutRect& rt, float maxSize) {
    const Vector2 size = rt.RectSize();
    const float larger = size.x > size.y ? size.x : size.y;
    // One factor for both sides keeps the proportions: 400 x 200 with a limit of 100 is scaled by
    // 0.25 to 100 x 50. For a limit of 0 or more, the test also means that larger is above zero
    // when it divides.
    if (larger > maxSize) SetSize(rt, size * (maxSize / larger));
}

// --- rotation ---

float LayoutRectExt::Rotation(const LayoutRect& rt) {
    // World angles are sums of local ones and may leave [0, 360).
    float angle = std::fmod(rt.WorldRotation(), 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and needs the full turn added to read
    // 270; 725 is already 5.
    if (angle < 0.0f) angle += 360.0f;
    return std::nearbyint(angle) + 0.0f;  // default rounding mode: halves to even; + 0 drops -0
}

void LayoutRectExt::SetRotation(LayoutRect& rt, float angle) {
    rt.SetWorldEulerAngles({0.0f, 0.0f, angle});
}
void LayoutRectExt::SetRotation(LayoutRect& rt, Platform::Vector3 eulerAngles) {
    rt.SetWorldEulerAngles(eulerAngles);
}

void LayoutRectExt::SetRotation(LayoutRect& rt, std::span<const float> v) {
    if (HasValues(v, 1, "SetRotation")) SetRotation(rt, v[0]);
}

// --- root ---

Platform::CanvasScaler* LayoutRectExt::GetRootUiScaler(const LayoutRect& rt, bool shouldFindInChildren) {
    const Platform::SceneObject& root = *rt.Owner().Root();
    if (auto* scaler = root.GetBehaviour<Platform::CanvasScaler>()) return scaler;
    if (!shouldFindInChildren) return nullptr;
    return root.GetBehaviourInChildren<Platform::CanvasScaler>();
}

LayoutRect* LayoutRectExt::GetRootUiScalerRect(const LayoutRect& rt, bool shouldFindInChildren) {
    Platform::CanvasScaler* scaler = GetRootUiScaler(rt, shouldFindInChildren);
    // This is the rectangle of the scaler's own object, which is not the root's when the scaler
    // was found in a descendant.
    return scaler ? &scaler->Object().Rect() : nullptr;
}

// --- rectangles ---

Platform::Rect LayoutRectExt::Rect(const LayoutRect& rt) {
    const Vector2 pos = rt.AnchoredPosition();
    const Vector2 size = rt.RectSize();
    return {pos.x, pos.y, size.x, size.y};
}

Platform::Rect LayoutRectExt::RectWorldPos(const LayoutRect& rt) {
    const Vector2 pos = rt.WorldPosition();
    const Vector2 size = rt.RectSize();
    return {pos.x, pos.y, size.x, size.y};
}

Vector2 LayoutRectExt::OffsetToRoot(const LayoutRect& rt) {
    // No object in the walk equals a null stop, so it runs all the way up to just below the root.
    return SumAncestorsBelow(rt, nullptr);
}

Platform::Rect LayoutRectExt::RectAgainstRoot(const LayoutRect& rt) {
    // A rectangle at (10, -5) inside a panel at (100, 50) directly under the root gives (110, 45).
    const Vector2 pos = rt.AnchoredPosition() + OffsetToRoot(rt);
    const Vector2 size = rt.RectSize();
    return {pos.x, pos.y, size.x, size.y};
}

// The position of other itself is left out, so the result is measured from other. Passing the root
// gives the same as RectAgainstRoot, which leaves the root out too.
Platform::Rect LayoutRectExt::RectAgainstOther(const LayoutRect& rt, const LayoutRect* other) {
    // A non-ancestor is never met on the way up, so the walk ends below the root as
    // RectAgainstRoot's does.
    const Vector2 pos = rt.AnchoredPosition() + SumAncestorsBelow(rt, other ? &other->Owner() : nullptr);
    const Vector2 size = rt.RectSize();
    return {pos.x, pos.y, size.x, size.y};
}

Platform::Rect LayoutRectExt::RectWithOffset(const LayoutRect& rt, const LayoutRect* offset) {
    Platform::Rect r = Rect(rt);
    // Owners are compared so that a rectangle given as its own offset does not have its position
    // counted twice.
    if (offset && &offset->Owner() != &rt.Owner()) {
        const Vector2 by = offset->AnchoredPosition();
        r.x += by.x;
        r.y += by.y;
    }
    return r;
}

// Anchored positions are compared as they stand, so the answer has meaning only when both are
// measured from the same point. For rectangles under different parents, bring them to a common
// ancestor first with RectAgainstRoot or RectAgainstOther.
bool LayoutRectExt::Intersects(const LayoutRect& rt1, const LayoutRect& rt2) {
    return RectExt::Intersects(Rect(rt1), Rect(rt2));
}

bool LayoutRectExt::Intersects(const LayoutRect& rt1, const LayoutRect& rt2, Vector2 offset) {
    Platform::Rect r1 = Rect(rt1);
    r1.x = offset.x;
    r1.y = offset.y;
    return RectExt::Intersects(r1, Rect(rt2));
}

// --- screen ---

Vector2 LayoutRectExt::ScreenToAnchoredPos(const LayoutRect& canvasRt, Vector2 screenPos) {
    const Vector2 viewport = DivideOrZero(screenPos, ScreenSizeOf(canvasRt));
    const Vector2 s = canvasRt.SizeDelta();
    // Subtracting half the size moves the origin from the bottom-left corner to the centre. On a
    // 1080 x 1920 screen with a 540 x 960 canvas, (810, 480) is the viewport point (0.75, 0.25)
    // and lands at (135, -240). A screen side of 0 puts that axis at the left or bottom edge.
    return {viewport.x * s.x - s.x / 2.0f, viewport.y * s.y - s.y / 2.0f};
}

void LayoutRectExt::SetFromScreenPos(LayoutRect& rt, const LayoutRect& canvasRt, Vector2 screenPos) {
    rt.SetAnchoredPosition(ScreenToAnchoredPos(canvasRt, screenPos));
}

Vector2 LayoutRectExt::GetScaledPos(const LayoutRect& rt, Vector2 screenPos) {
    // With a root scale of 0.5, a movement of 10 pixels becomes 20 canvas units.
    return DivideOrZero(screenPos, RootOf(rt).LocalScale().XY());
}

void LayoutRectExt::SetScaledPos(LayoutRect& rt, Vector2 screenPos) {
    AddPos(rt, GetScaledPos(rt, screenPos));
}

void LayoutRectExt::Clamp(LayoutRect& rt, Vector2 min, Vector2 max) {
    rt.SetAnchoredPosition(Vector2Ext::ClampVec2(rt.AnchoredPosition(), min, max));
}

// --- placement against the root ---

Vector2 LayoutRectExt::CenterRootPoint(const LayoutRect& rt) {
    const LayoutRect& root = RootOf(rt);
    // A root at (540, 960) with scale 0.5 gives (1080, 1920).
    return DivideOrZero(root.AnchoredPosition(), root.LocalScale().XY());
}

Vector2 LayoutRectExt::AnchoredPosFromRoot(const LayoutRect& rt, Vector2 m, Vector2 offset) {
    const Vector2 c = CenterRootPoint(rt);
    const Vector2 size = rt.RectSize();
    // Each component of m picks a side: 1 or -1 puts the rectangle's outer edge at the distance c
    // from the centre, and 0 centres it. With c = (540, 960), a size of 100 x 40 and m = (1, -1),
    // the result before offset is (490, -940).
    return Vector2{m.x * c.x - m.x * size.x / 2.0f, m.y * c.y - m.y * size.y / 2.0f} + offset;
}

Vector2 LayoutRectExt::AnchorFromSize(const LayoutRect& rt, Vector2 anchor) {
    // The anchor is a fraction of the size: (0.5, 0) on 200 x 80 gives (100, 0).
    return Vector2::Scale(anchor, rt.RectSize());
}

Vector2 LayoutRectExt::PivotAgainstOther(const LayoutRect& rt, const LayoutRect& other) {
    const Vector2 a = rt.AnchoredPosition();
    const Vector2 b = other.AnchoredPosition();
    // Equal positions give -1, so an axis is never 0.
    return {a.x > b.x ? 1.0f : -1.0f, a.y > b.y ? 1.0f : -1.0f};
}

bool LayoutRectExt::IsOutOfWidth(const LayoutRect& rt) {
    const float c = CenterRootPoint(rt).x;
    const float w = rt.RectSize().x;
    // Taking w / 2 from both sides leaves c < |x| + w / 2, the outer edge passing c. With c = 540
    // and w = 100 the rectangle is out once |x| exceeds 490; at exactly 490 it still counts as
    // inside. The absolute value covers the left and right sides with one test.
    return c + w / 2.0f < std::abs(OffsetToRoot(rt).x + rt.AnchoredPosition().x) + w;
}

bool LayoutRectExt::IsOutOfHeight(const LayoutRect& rt, Vector2 offsetPos) {
    const float c = CenterRootPoint(rt).y;
    const float h = rt.RectSize().y;
    // The same comparison as in IsOutOfWidth, but a nested rectangle needs its ancestors' y
    // supplied through offsetPos. With c = 960 and h = 40 the limit for |y| is 940.
    return c + h / 2.0f < std::abs(rt.AnchoredPosition().y + offsetPos.y) + h;
}

}  // namespace Velmora
