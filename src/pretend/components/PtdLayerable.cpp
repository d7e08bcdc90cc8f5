/*
 * Gives a free object a height to be ordered by and a way to move last among its siblings.
 * InitComponent settles which rectangle marks the object's foot, and Pivot reads it afresh on each
 * call.
 */
#include "pretend/components/PtdLayerable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

void PtdLayerable::InitComponent(Core::ISceneStarter&, IGameController&) {
    m_layerArea = m_layerableArea;
    if (!m_layerArea) {
        Platform::Log::Warning(Object().LogPrefix() +
                               "PtdLayerable has no m_layerableArea; the object's own rectangle is used");
        if (const PtdObject* owner = Owner(); owner && owner->RootTransform())
            m_layerArea = Platform::LayoutRectRef(&owner->RootTransform()->Owner());
    }
}

float PtdLayerable::Pivot() const {
    const PtdObject* owner = Owner();
    const Platform::LayoutRect* root = owner ? owner->RootTransform() : nullptr;
    if (!root) return 0.0f;
    const Platform::LayoutRect* area = m_layerArea.Get();
    // An anchored y of -100 with an area 60 high gives -130. The area lends its height alone; its
    // own offset from the root is not counted.
    return root->AnchoredPosition().y - (area ? area->RectSize().y / 2.0f : 0.0f);
}

void PtdLayerable::SortLayer() {
    // One call places just this object, so a full ordering comes from the sequence of calls.
    if (const PtdObject* owner = Owner(); owner && owner->RootTransform()) owner->RootTransform()->Owner().SetAsLastSibling();
}

}  // namespace Velmora::Pretend
