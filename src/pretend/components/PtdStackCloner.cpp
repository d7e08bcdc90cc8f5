/*
 * Keeps a pile of pooled images that grows by event and shrinks by tap. StackNew takes an image
 * from m_pool and appends it to m_stacking, and OnTap gives the oldest back. Both end in Restack,
 * which builds a new m_stacker from the current pile, and UpdateComponent lets that stacker move
 * the items. InitComponent must fill the pool first, because StackNew can only use images made
 * there.
 */
#include "pretend/components/PtdStackCloner.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "ui/CGestureHandler.h"
#include "util/ImageExtensions.h"

namespace Velmora::Pretend {

// Defined here, where CGestureHandler is a complete type, as its unique_ptr requires for deletion.
PtdStackCloner::PtdStackCloner() = default;
PtdStackCloner::~PtdStackCloner() = default;

void PtdStackCloner::OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path) {
    ClonePool::CheckCount(ctx, path, "m_maxItem", m_maxItem);
}

void PtdStackCloner::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string where = Object().LogPrefix("PtdStackCloner");
    const std::string folders[] = {m_spriteFolder};
    m_pool.LoadSprites(Object(), where, folders);
    // Its own handler: taps on the pile, not on whatever object gathered this component.
    if (!m_gestureHandler) {
        m_gestureHandler = std::make_unique<UI::CGestureHandler>(Object());
        m_gestureHandler->SetTappable();
        m_gestureHandler->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });
    }
    m_pool.Fill(where, "m_maxItem", m_creamRef.Get(), m_maxItem, m_creamContainer.Get());
    m_stacking.clear();
    // Made() is asked after Fill, so the space reserved follows the images really made rather than
    // m_maxItem.
    m_stacking.reserve(static_cast<std::size_t>(m_pool.Made()));
    m_rects.reserve(static_cast<std::size_t>(m_pool.Made()));
    // Until the first Restack there is no stacker, and UpdateComponent does nothing.
    m_stacker.reset();
}

void PtdStackCloner::OnDestroy() {
    m_gestureHandler.reset();
}

bool PtdStackCloner::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& filter : m_cloneEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        const std::string* sprite = m_pool.Sprite(ev.m_eventId);
        if (!sprite) {
            Platform::Log::Warning(Object().LogPrefix("PtdStackCloner") + "no sprite " +
                                   Platform::Quoted(ev.m_eventId) + " in folder " +
                                   Platform::Quoted(m_spriteFolder) + "; nothing is stacked");
            // The sprite depends on the event id alone, so trying further filters would fail the
            // same way. When it does exist the loop goes on, and two matching filters stack two
            // items.
            break;
        }
        StackNew(*sprite);
    }
    return false;
}

void PtdStackCloner::UpdateComponent(float dt) {
    if (m_stacker) m_stacker->Arrange(dt);
}

void PtdStackCloner::StackNew(const std::string& sprite) {
    Platform::Image* image = m_pool.Pop();
    // With every pooled image in use, the request is dropped; a tap that returns one makes room
    // again.
    if (!image) return;
    image->SetSprite(sprite);
    ImageExtensions::SetMaxSize(*image, kMaxItemSide);
    image->Object().SetAsLastSibling();
    image->Object().SetActive(true);
    m_stacking.emplace_back(image);
    Restack();
}

void PtdStackCloner::Restack() {
    // Items gone with their objects leave the pile.
    m_stacking.erase(std::remove_if(m_stacking.begin(), m_stacking.end(), [](const auto& h) { return !h; }),
                     m_stacking.end());
    m_rects.clear();
    // Each handle is dereferenced here, so the removal of dead ones above has to come first.
    for (const auto& item : m_stacking) m_rects.push_back(&item->Object().Rect());
    Platform::LayoutRect* container = m_creamContainer.Get();
    const Platform::Vector2 start = container ? container->AnchoredPosition() : Platform::Vector2{};
    // Places follow the order in m_rects, so after the bottom item leaves, the former second
    // becomes first and glides to the start. Without a container the start is a default vector.
    m_stacker.emplace(m_rects, start, UI::SwipeAxis::Vertical, 1, m_spacing, kRestackTime);
}

void PtdStackCloner::OnTap(Platform::Vector2 /*pos*/) {
    if (!IsActive() || m_stacking.empty()) return;
    // The front is the oldest item. If its object is already gone nothing returns to the pool, but
    // its entry is still removed.
    if (Platform::Image* bottom = m_stacking.front().Get()) m_pool.Push(*bottom);
    m_stacking.erase(m_stacking.begin());
    Restack();
}

}  // namespace Velmora::Pretend
