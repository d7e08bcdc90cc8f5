#pragma once
#include <array>

#include "platform/Affine2D.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Velmora::Platform {

class SceneObject;

// The UI layout rectangle every scene object carries. The rectangle is placed relative to
// its parent's rectangle (a root relative to the screen, whose origin is the bottom-left
// corner, y up): anchors pick a region of the parent, the pivot is the point that the
// anchored position places, the size delta is added to the anchored region's size.
// World values are cached and recomputed lazily after anything above them changes.
class LayoutRect {
public:
    explicit LayoutRect(SceneObject& owner) : m_owner(owner) {}
    LayoutRect(const LayoutRect&) = delete;
    LayoutRect& operator=(const LayoutRect&) = delete;

    SceneObject& Owner() const { return m_owner; }
    LayoutRect* Parent() const;

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    Vector3 LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const { return m_localEuler; }
    float LocalRotation() const { return m_localEuler.z; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v);
    void SetLocalEulerAngles(Vector3 v);
    void SetLocalRotation(float degrees);

    // Offsets of the rectangle's corners from its anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along the axes where the anchors are apart stretches with the parent.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own local space, relative to the pivot.
    Rect ComputedRect() const;
    Vector2 RectSize() const { return ComputedRect().Size(); }
    // Position of the pivot in the parent's local space.
    Vector2 LocalPosition() const;

    const Affine2D& WorldMatrix() const;
    Vector2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    Vector3 WorldEulerAngles() const;
    float WorldRotation() const { return WorldEulerAngles().z; }
    // Product of the local scales up to the root, ignoring skew from rotated ancestors.
    Vector3 LossyScale() const;
    void SetWorldPosition(Vector2 world);
    // Sets the world rotation about the screen axis, keeping x and y rotations.
    void SetWorldRotation(float degrees);
    void SetWorldEulerAngles(Vector3 euler);
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector2, 4> WorldCorners() const;
    // The same corners of a rectangle in this rectangle's local space (a part of it).
    std::array<Vector2, 4> WorldCorners(const Rect& local) const;
    bool ContainsWorldPoint(Vector2 world) const;
    // World (screen) point to the rectangle's local space (relative to the pivot).
    Vector2 WorldToLocalPoint(Vector2 world) const;

    // Marks this rectangle and everything below it as needing new world values.
    void Invalidate();

private:
    friend class SceneObject;
    struct Parent2D {
        Vector2 min;
        Vector2 size;
    };
    Parent2D ParentRectInfo() const;
    void Recompute() const;

    SceneObject& m_owner;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0, 0};
    Vector2 m_sizeDelta{100, 100};
    Vector3 m_localScale{1, 1, 1};
    Vector3 m_localEuler{0, 0, 0};

    mutable bool m_dirty = true;
    mutable Affine2D m_world;
    mutable Vector2 m_rectSize;
    mutable Vector3 m_worldEuler;
    mutable Vector3 m_lossyScale{1, 1, 1};
};

}  // namespace Velmora::Platform
