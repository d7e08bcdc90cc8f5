/*
 * Fills a strip with the pictures of a sprite folder and announces the one nearest to a tap.
 * InitComponent makes the items from the reference image, gives each its sprite and adds it to
 * m_strip under the sprite's name. From then on m_strip does the scrolling and finds the nearest
 * entry, while this component passes on updates and swipes and sends the event.
 */
#include "pretend/components/PtdSelection.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "util/ImageExtensions.h"

namespace Velmora::Pretend {

void PtdSelection::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_strip.Clear();
    if (PtdObject* owner = Owner()) m_strip.Listen(*owner, [this](Platform::Vector2 pos) { OnTap(pos); });
    const std::string where = Object().LogPrefix("PtdSelection");
    const std::vector<std::string> sprites = SelectionStrip::FolderSprites(Object(), where, m_spriteFolder);
    Platform::Image* reference = m_reference.Get();
    if (!reference) {
        Platform::Log::Error(where + "no reference image (m_reference), the strip stays empty");
    } else if (!sprites.empty()) {
        const auto items =
            SelectionStrip::MakeCopies(where, reference->Object(), sprites.size(), Object(), m_spacing);
        // Item k gets sprite k. The loop runs over the items, so if fewer were made than there are
        // sprites, the last sprites aren't shown.
        for (std::size_t k = 0; k < items.size(); ++k) {
            auto* image = items[k]->GetBehaviour<Platform::Image>();
            if (!image) continue;
            image->SetRaycastTarget(false);
            image->SetSprite(sprites[k]);
            if (m_maxSize > 0.0f) ImageExtensions::SetMaxSize(*image, m_maxSize);
            // The name is read after SetSprite, so the entry carries the new sprite's name, which
            // OnTap sends.
            m_strip.Add(ImageExtensions::SpriteName(*image), *items[k]);
        }
    }
    m_strip.MakeScrollable(Object().Rect(), m_axis, m_limit);
}

void PtdSelection::UpdateComponent(float dt) {
    m_strip.UpdateScroll(dt);
}

void PtdSelection::OnDestroy() {
    m_strip.StopListening();
}

void PtdSelection::OnTap(Platform::Vector2 pos) {
    const SelectionStrip::Entry* item = m_strip.Nearest(Object().Rect(), pos);
    // Without a nearest entry nothing is sent.
    if (item && m_hasSelectedEv) BroadcastEvent(BaseSenderEv(m_senderId, item->name));
}

void PtdSelection::OnBeginScroll(const UI::SwipeEventData&) {
    m_strip.OnBeginScroll();
}
void PtdSelection::OnScroll(const UI::SwipeEventData& ev) {
    m_strip.OnScroll(ev);
}
void PtdSelection::OnEndScroll(const UI::SwipeEventData&) {
    m_strip.OnEndScroll();
}

}  // namespace Velmora::Pretend
