/*
 * Reads and writes a canvas group's alpha through a handle that is looked up on each call, with
 * the group's input flags following the alpha written.
 */
#include "tween/TargetGroupAlpha.h"

#include "platform/SceneObject.h"

namespace Velmora::Tween {

TargetGroupAlpha::TargetGroupAlpha(Platform::SceneObject& go) {
    Platform::CanvasGroup* group = go.GetBehaviour<Platform::CanvasGroup>();
    if (!group) group = go.AddBehaviour<Platform::CanvasGroup>();
    m_groupAlpha.Reset(group);
}

TweenFadeData& TargetGroupAlpha::GetTargetData(TweenFadeData& data) {
    if (Platform::CanvasGroup* group = m_groupAlpha.Get()) data.TargetData() = {group->Alpha()};
    return data;
}

void TargetGroupAlpha::SetTargetData(const TweenFadeData& data) {
    Platform::CanvasGroup* group = m_groupAlpha.Get();
    if (!group || data.TargetData().Empty()) return;
    const float alpha = data.TargetData()[0];
    group->SetAlpha(alpha);
    // An alpha of 0.99 turns both flags off, and 1.0 turns both on.
    const bool opaque = alpha >= 1.0f;
    group->SetInteractable(opaque);
    group->SetBlocksRaycasts(opaque);
}

}  // namespace Velmora::Tween
