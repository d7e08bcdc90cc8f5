/*
 * Takes images from m_pool on clone events and gives them back on undo events, with m_released as
 * the stack between the two. Clone puts each image it shows on the back, and Undo takes from the
 * back, so the latest clone goes first. The pool is filled in InitComponent; before that there is
 * nothing to show.
 */
#include "pretend/components/PtdCloneable.h"

#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdCloneable::OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path) {
    ClonePool::CheckCount(ctx, path, "m_maxCount", m_maxCount);
}

void PtdCloneable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string where = Object().LogPrefix("PtdCloneable");
    m_pool.LoadSprites(Object(), where, m_spriteFolders);
    m_pool.Fill(where, "m_maxCount", m_reference.Get(), m_maxCount, m_cloneArea.Get());
    m_released.clear();
    m_released.reserve(static_cast<std::size_t>(m_pool.Made()));
}

bool PtdCloneable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (const CloneableEv* filter = FirstMatch(m_cloneEvs, ev, scope)) {
        Clone(ev, *filter);
        return true;
    }
    // Each matching undo filter takes back one clone, so two matches with three clones shown leave
    // one. The loop ends early once nothing is left.
    for (const BaseReceiverEv& undo : m_undoEvs)
        if (undo.Matches(ev, scope, false) && !Undo()) break;
    return false;
}

void PtdCloneable::Clone(const BaseSenderEv& ev, const CloneableEv& filter) {
    Platform::Image* image = m_pool.Pop();
    // With the pool used up, nothing is shown and no cloned event goes out.
    if (!image) return;
    const std::string* sprite = m_pool.Sprite(ev.m_eventId);
    if (!sprite)
        Platform::Log::Warning(Object().LogPrefix("PtdCloneable") + "no sprite " +
                               Platform::Quoted(ev.m_eventId) +
                               " in m_spriteFolders; the clone shows no picture");
    image->SetSprite(sprite ? *sprite : std::string());
    ClonePool::SizeClone(*image, filter.m_nativeSizeRatio, filter.m_maxSize);
    image->Object().SetActive(true);
    // A reused image may still sit among older siblings, so its place is renewed each time.
    image->Object().SetAsLastSibling();
    m_released.emplace_back(image);
    if (m_hasClonedEv) BroadcastEvent(m_clonedEv);
}

bool PtdCloneable::Undo() {
    while (!m_released.empty()) {
        Platform::Image* image = m_released.back().Get();
        m_released.pop_back();
        // An image that no longer exists is dropped without counting as the undo; the next older
        // one is tried.
        if (!image) continue;
        m_pool.Push(*image);
        if (m_hasUndoneEv) BroadcastEvent(m_undoneEv);
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
