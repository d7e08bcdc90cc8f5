/*
 * Records where a pooled object stands and puts it back there later. InitPoolItem has to run while
 * the item is still at home, before Release, because Retain relies on what it stored.
 */
#include "pretend/components/PoolItemData.h"

#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

void PoolItemData::InitPoolItem() {
    PtdObject* item = m_item.Get();
    Platform::LayoutRect* root = item ? item->RootTransform() : nullptr;
    if (!root) return;
    m_originPos = root->AnchoredPosition();
    m_originRotation = LayoutRectExt::Rotation(*root);
    m_originTrasformParent.Reset(root->Owner().Parent());
    m_originParent.Reset(item->Parent());
}

void PoolItemData::Release() {
    if (PtdObject* item = m_item.Get()) item->Object().SetActive(true);
    m_isReleased = true;
}

void PoolItemData::Retain(bool showOnStart) {
    m_isReleased = false;
    PtdObject* item = m_item.Get();
    Platform::LayoutRect* root = item ? item->RootTransform() : nullptr;
    if (!root) return;
    // The parent comes first because an anchored position is relative to it. If the old parent is
    // gone, the item stays under its present one.
    if (Platform::SceneObject* parent = m_originTrasformParent.Get()) root->Owner().SetParent(parent, false);
    root->SetAnchoredPosition(m_originPos);
    LayoutRectExt::SetRotation(*root, m_originRotation);
    root->SetLocalScale({1.0f, 1.0f, 1.0f});
    item->SetParent(m_originParent.Get());
    item->Object().SetActive(showOnStart);
}

}  // namespace Velmora::Pretend
