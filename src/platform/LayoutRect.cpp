/*
 * Turns anchors, pivot, position, size and local transform into a rectangle and a world matrix for
 * each object of the scene tree. Setters store a value and mark the object and its descendants
 * dirty, without computing anything. The getters of world values recompute on demand and ask the
 * parent first, so a chain of dirty ancestors is resolved from the top down. The cache is mutable,
 * so even a const getter may write to it.
 */
#include "platform/LayoutRect.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// Each axis has its own t, so a pivot of (0, 1) takes x from a and y from b.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

LayoutRect* LayoutRect::Parent() const { return m_owner.Parent() ? &m_owner.Parent()->Rect() : nullptr; }

void LayoutRect::Invalidate() {
    // Dirty nodes only ever have dirty descendants, so a dirty node ends the walk.
    if (m_dirty) return;
    m_dirty = true;
    for (const auto& c : m_owner.Children()) c->Rect().Invalidate();
    if (m_owner.IsLive() && m_owner.GetWorld()) m_owner.GetWorld()->MarkVisualDirty();
}

// The return leaves the calling setter, so storing an equal value neither dirties the subtree nor
// marks the world.
#define VELMORA_SET_AND_INVALIDATE(member, value) \
    do {                                          \
        if (member == (value)) return;            \
        member = (value);                         \
        Invalidate();                             \
    } while (0)

void LayoutRect::SetAnchorMin(Vector2 v) { VELMORA_SET_AND_INVALIDATE(m_anchorMin, v); }
void LayoutRect::SetAnchorMax(Vector2 v) { VELMORA_SET_AND_INVALIDATE(m_anchorMax, v); }
// The second setter's Invalidate ends at once when the first has already left this rectangle
// dirty.
void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void LayoutRect::SetPivot(Vector2 v) { VELMORA_SET_AND_INVALIDATE(m_pivot, v); }
void LayoutRect::SetAnchoredPosition(Vector2 v) { VELMORA_SET_AND_INVALIDATE(m_anchoredPosition, v); }
void LayoutRect::SetSizeDelta(Vector2 v) { VELMORA_SET_AND_INVALIDATE(m_sizeDelta, v); }
void LayoutRect::SetLocalScale(Vector3 v) { VELMORA_SET_AND_INVALIDATE(m_localScale, v); }
void LayoutRect::SetLocalEulerAngles(Vector3 v) { VELMORA_SET_AND_INVALIDATE(m_localEuler, v); }
void LayoutRect::SetLocalRotation(float degrees) { SetLocalEulerAngles({m_localEuler.x, m_localEuler.y, degrees}); }

#undef VELMORA_SET_AND_INVALIDATE

Vector2 LayoutRect::OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 LayoutRect::OffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2{1, 1} - m_pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0 the offsets are -50 and 50; setting -30 gives a change of 20, size 80 and position 10, so they
// become -30 and 50. The change has to be taken before size and position are written, as OffsetMin
// reads both.
void LayoutRect::SetOffsetMin(Vector2 v) {
    Vector2 change = v - OffsetMin();
    m_sizeDelta -= change;
    m_anchoredPosition += Vector2::Scale(change, Vector2{1, 1} - m_pivot);
    Invalidate();
}

// The mirror case: the size grows by the change and the position moves by the pivot's share of it,
// which keeps OffsetMin where it was.
void LayoutRect::SetOffsetMax(Vector2 v) {
    Vector2 change = v - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Vector2::Scale(change, m_pivot);
    Invalidate();
}

void LayoutRect::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = ParentRectInfo().size;
    Vector2 sd = m_sizeDelta;
    // Solves Recompute's size formula for the delta: in a parent 400 wide with anchors at 0 and
    // 0.5, a width of 300 needs a delta of 300 - 200 = 100. Any axis other than 0 is taken as y.
    if (axis == 0) sd.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else sd.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(sd);
}

LayoutRect::Parent2D LayoutRect::ParentRectInfo() const {
    if (const LayoutRect* p = Parent()) {
        // The parent's rectangle is relative to its own pivot, so its min is usually not zero and
        // has to be carried along with the size.
        Rect r = p->ComputedRect();
        return {r.Min(), r.Size()};
    }
    // A root is laid out against the screen, whose origin is its bottom-left corner.
    World* world = m_owner.GetWorld();
    Vector2 screen = world ? world->ScreenSize() : Vector2{1080, 1920};
    return {{0, 0}, screen};
}

// This must stay the same sum as the local position in Recompute, because SetWorldPosition
// measures its move from here.
Vector2 LayoutRect::LocalPosition() const {
    Parent2D parent = ParentRectInfo();
    Vector2 anchorRef = Lerp(m_anchorMin, m_anchorMax, m_pivot);
    return parent.min + Vector2::Scale(parent.size, anchorRef) + m_anchoredPosition;
}

void LayoutRect::Recompute() const {
    const LayoutRect* parent = Parent();
    Parent2D info = ParentRectInfo();  // recomputes the parent first when it is dirty
    // Anchors 0 and 1 in a parent 400 wide with a delta of -20 give 380; with equal anchors the
    // first term is zero and the delta is the whole size.
    m_rectSize = Vector2::Scale(info.size, m_anchorMax - m_anchorMin) + m_sizeDelta;
    Vector2 anchorRef = Lerp(m_anchorMin, m_anchorMax, m_pivot);
    Vector2 local = info.min + Vector2::Scale(info.size, anchorRef) + m_anchoredPosition;
    // Only the z angle and the x and y scale shape the matrix; the other components are just
    // carried on in m_worldEuler and m_lossyScale.
    Affine2D localMatrix = Affine2D::Trs(local, m_localEuler.z, {m_localScale.x, m_localScale.y});
    if (parent) {
        m_world = parent->WorldMatrix() * localMatrix;
        m_worldEuler = parent->WorldEulerAngles() + m_localEuler;
        Vector3 ps = parent->LossyScale();
        m_lossyScale = {ps.x * m_localScale.x, ps.y * m_localScale.y, ps.z * m_localScale.z};
    } else {
        m_world = localMatrix;
        m_worldEuler = m_localEuler;
        m_lossyScale = m_localScale;
    }
    // The parent is clean by now as well, which keeps the rule behind Invalidate's early return:
    // nothing below a dirty rectangle is clean.
    m_dirty = false;
}

Rect LayoutRect::ComputedRect() const {
    if (m_dirty) Recompute();
    // The pivot is the local origin: a width of 200 with pivot 0.25 runs from -50 to 150.
    return {-m_pivot.x * m_rectSize.x, -m_pivot.y * m_rectSize.y, m_rectSize.x, m_rectSize.y};
}

const Affine2D& LayoutRect::WorldMatrix() const {
    if (m_dirty) Recompute();
    return m_world;
}

Vector3 LayoutRect::WorldEulerAngles() const {
    if (m_dirty) Recompute();
    return m_worldEuler;
}

Vector3 LayoutRect::LossyScale() const {
    if (m_dirty) Recompute();
    return m_lossyScale;
}

void LayoutRect::SetWorldPosition(Vector2 world) {
    Vector2 localTarget = world;
    if (const LayoutRect* p = Parent()) localTarget = p->WorldMatrix().Inverse().Apply(world);
    // Anchored position is in the parent's units, so a difference in the parent's space can be
    // added to it directly, whatever the anchors are.
    Vector2 delta = localTarget - LocalPosition();
    SetAnchoredPosition(m_anchoredPosition + delta);
}

void LayoutRect::SetWorldRotation(float degrees) {
    // World angles are plain sums down the tree, so subtracting the parent's gives the local
    // angle.
    float parentZ = Parent() ? Parent()->WorldRotation() : 0.0f;
    SetLocalRotation(degrees - parentZ);
}

void LayoutRect::SetWorldEulerAngles(Vector3 euler) {
    Vector3 parentEuler = Parent() ? Parent()->WorldEulerAngles() : Vector3{};
    SetLocalEulerAngles(euler - parentEuler);
}

std::array<Vector2, 4> LayoutRect::WorldCorners() const {
    return WorldCorners(ComputedRect());
}

std::array<Vector2, 4> LayoutRect::WorldCorners(const Rect& r) const {
    const Affine2D& m = WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

Vector2 LayoutRect::WorldToLocalPoint(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }

bool LayoutRect::ContainsWorldPoint(Vector2 world) const {
    // A scale of 0 on either axis flattens the rectangle and leaves the matrix without an inverse,
    // so it contains no point.
    if (WorldMatrix().Determinant() == 0.0f) return false;
    return ComputedRect().Contains(WorldToLocalPoint(world));
}

}  // namespace Velmora::Platform
