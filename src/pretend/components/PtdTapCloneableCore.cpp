/*
 * Moves images between a pool filled at the start and the list m_released. A clone event selects
 * sprite and size, a tap or automatic placement takes an image out of the pool into an area, and
 * an undo event puts the newest one back. InitComponent has to come first, as it fills the pool
 * and gives the tap areas their core. Nothing is placed without a selected sprite or with an empty
 * pool.
 */
#include "pretend/components/PtdTapCloneableCore.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace Velmora::Pretend {

void PtdTapCloneableCore::OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path) {
    ClonePool::CheckCount(ctx, path, "m_maxCount", m_maxCount);
}

void PtdTapCloneableCore::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rand = MathExtensions::GetRandom();
    m_layoutRect = Platform::LayoutRectRef(&Object());
    const std::string where = Object().LogPrefix("PtdTapCloneableCore");
    m_pool.LoadSprites(Object(), where, m_spriteFolders);
    m_pool.Fill(where, "m_maxCount", m_reference.Get(), m_maxCount, m_layoutRect.Get());
    m_released.clear();
    // Room for the case where all pooled images are placed at once.
    m_released.reserve(static_cast<std::size_t>(m_pool.Made()));
    for (const auto& area : m_tapCloneable)
        if (PtdTapCloneable* tap = area.Get()) tap->InitController(*this);
    m_selectedSprite.reset();
    // Automatic placement starts at a random area and goes round from there; the upper bound is
    // exclusive, so three areas give 0, 1 or 2.
    m_activeIndexPlacement = m_rand.Range(0, static_cast<int>(m_tapCloneable.size()));
}

bool PtdTapCloneableCore::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Clone filters are tried before undo filters, so an event that matches both only selects.
    if (const CloneableEv* filter = FirstMatch(m_cloneEvs, ev, scope)) {
        if (const std::string* sprite = m_pool.Sprite(ev.m_eventId)) {
            m_selectedSprite = *sprite;
        } else {
            m_selectedSprite.reset();
            Platform::Log::Warning(Object().LogPrefix("PtdTapCloneableCore") + "no sprite " +
                                   Platform::Quoted(ev.m_eventId) +
                                   " in m_spriteFolders; taps place nothing until a known one is chosen");
        }
        m_selectedMaxSize = filter->m_maxSize;
        m_nativeSizeRatio = filter->m_nativeSizeRatio;
        BroadcastEvent(m_spriteSelectedEv);
        if (m_isAutoPlacement) AutoPlacement();
        return true;
    }
    if (FirstMatch(m_undoEvs, ev, scope)) {
        // One undo takes back one image, the latest. Handles whose image has gone are dropped on
        // the way: with A, B and a dead handle in the list, B returns to the pool and A stays.
        while (!m_released.empty()) {
            Platform::Image* image = m_released.back().Get();
            m_released.pop_back();
            if (!image) continue;
            m_pool.Push(*image);
            if (m_hasUndoneEv) BroadcastEvent(m_undoneEv);
            break;
        }
        return true;
    }
    return false;
}

void PtdTapCloneableCore::ClonedOnTarget(Platform::LayoutRect& area, Platform::Vector2 pos,
                                         bool isAutoPlace) {
    if (!m_selectedSprite || m_pool.Available() == 0) return;
    Platform::Image* image = m_pool.Pop();
    if (!image) return;
    image->SetSprite(*m_selectedSprite);
    ClonePool::SizeClone(*image, m_nativeSizeRatio, m_selectedMaxSize);
    Platform::SceneObject& clone = image->Object();
    clone.SetActive(true);
    clone.SetParent(&area.Owner(), true);
    Platform::LayoutRect& rt = clone.Rect();
    rt.SetLocalScale({1, 1, 1});
    clone.SetAsLastSibling();
    if (isAutoPlace) {
        rt.SetAnchoredPosition(pos);
    } else {
        // The pivot goes to the point under the finger, whatever the clone's anchors.
        const Platform::Vector2 local = area.WorldToLocalPoint(pos);
        // Shifting by the difference avoids working out the anchors: with anchored (10, 0), local
        // (-40, 0) and the finger at local (0, 0), the result is (50, 0). The clone must already
        // be a child of area for both local points to share one space.
        rt.SetAnchoredPosition(rt.AnchoredPosition() + (local - rt.LocalPosition()));
    }
    m_released.emplace_back(image);
    if (m_hasClonedEv) BroadcastEvent(m_clonedEv);
    // True for the clone that uses up the pool, such as the third of three, and again if an undo
    // is followed by another placement.
    if (static_cast<int>(m_released.size()) == m_pool.Made()) BroadcastEvent(m_allReleasedEv);
    MoveParticleController(rt.WorldPosition());
}

void PtdTapCloneableCore::MoveParticleController(Platform::Vector2 worldPos) {
    PtdParticleController* controller = m_particleController.Get();
    if (!controller) return;
    if (Platform::LayoutRect* area = controller->Area()) area->SetWorldPosition(worldPos);
}

void PtdTapCloneableCore::AutoPlacement() {
    if (m_tapCloneable.empty()) return;
    // The list is public and may have shrunk since the index was set; index 3 with two areas left
    // restarts at 0.
    if (m_activeIndexPlacement < 0 || m_activeIndexPlacement >= static_cast<int>(m_tapCloneable.size()))
        m_activeIndexPlacement = 0;
    PtdTapCloneable* tap = m_tapCloneable[static_cast<std::size_t>(m_activeIndexPlacement)].Get();
    Platform::LayoutRect* area = tap ? tap->GetClonedArea() : nullptr;
    if (area) {
        const Platform::Vector2 size = area->RectSize();
        const float x = RandomPos(size.x);
        const float y = RandomPos(size.y);
        ClonedOnTarget(*area, {x, y}, true);
    }
    // The turn passes on even when this area has gone or nothing could be placed.
    m_activeIndexPlacement = (m_activeIndexPlacement + 1) % static_cast<int>(m_tapCloneable.size());
}

float PtdTapCloneableCore::RandomPos(float size) {
    // Converting a float of 2^31 or more to int is undefined, hence the cap at 2147483520, the
    // largest float below that.
    const float half = size * 0.5f;
    // A size past what an int holds (or not a number) gives the widest range there is.
    const int limit = std::isnan(half)        ? 0
                      : half >= 2147483520.0f ? 2147483647
                                              : static_cast<int>(std::trunc(half));
    // A size of 7 gives a half of 3.5 and a limit of 3, so a is 0, 1 or 2 and the result lies
    // between -2 and 2.
    const int a = m_rand.Range(0, limit);
    // The range yields 1 or 2, one for each sign. As both signs of 0 coincide, 0 comes up twice as
    // often as any other single value.
    return m_rand.Range(1, 3) == 1 ? static_cast<float>(-a) : static_cast<float>(a);
}

}  // namespace Velmora::Pretend
