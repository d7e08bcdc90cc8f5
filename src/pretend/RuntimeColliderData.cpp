/*
 * Builds a collision area as a new scene object under the parent rectangle, sized from the
 * reference rectangle. The result carries the area's id and a reference to its rectangle, while
 * the scene object itself is owned by the parent.
 */
#include "pretend/RuntimeColliderData.h"

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

std::optional<ColliderData> RuntimeColliderData::Generate() const {
    Platform::LayoutRect* parent = m_parent.Get();
    Platform::LayoutRect* reference = m_reference.Get();
    // Checked before anything is created, so a failure leaves the scene unchanged. With both ends
    // missing, the message names the parent and gives no path.
    if (!parent || !reference) {
        // Named by whichever end is there, so the author can find it.
        const Platform::LayoutRect* known = parent ? parent : reference;
        const std::string where =
            known ? " (" + std::string(parent ? "parent " : "reference ") + known->Owner().Path() + ")" : "";
        Platform::Log::Error("runtime collider area " + m_id + " has no " +
                             (parent ? "reference" : "parent") + " layout rectangle" + where +
                             "; the area is not built");
        return std::nullopt;
    }
    // AddChild works under a parent that is not live yet as well as under a live one.
    Platform::SceneObject& parentObject = parent->Owner();
    Platform::SceneObject* area =
        parentObject.AddChild(std::make_unique<Platform::SceneObject>(parentObject.GetWorld(), m_id));
    Platform::LayoutRect& rt = area->Rect();
    const Platform::Vector2 referenceSize = reference->RectSize();
    const Platform::Vector2 size{referenceSize.x * m_sizeMultiplier.x, referenceSize.y * m_sizeMultiplier.y};
    // With anchors and pivot all at the middle, the size delta is the full size and the anchored
    // position is the offset between the two centres.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    float y = 0.0f;
    // Top and Bottom line up the matching edges. For a reference height of 200 and a multiplier of
    // 0.25 the area is 50 high, so y is 100 - 25 = 75 for Top and -75 for Bottom.
    switch (m_anchor) {
        case AnchorType::Center:
            y = 0.0f;
            break;
        case AnchorType::Top:
            y = referenceSize.y / 2.0f - size.y / 2.0f;
            break;
        case AnchorType::Bottom:
            y = size.y / 2.0f - referenceSize.y / 2.0f;
            break;
    }
    rt.SetAnchoredPosition({0.0f, y});

    ColliderData data;
    data.m_id = m_id;
    data.m_area = Platform::LayoutRectRef(area);
    return data;
}

}  // namespace Velmora::Pretend
