/*
 * Swaps an image's sprite when a matching event arrives. The first filter that matches decides how
 * much of the event id is cut off, and the rest is looked up by LoadSprite in the sprite index
 * through FindSprite. With m_useSelectedImage that rest is ignored and a fixed sprite is used.
 * Either way ShowSprite puts the picture on the image and may resize it; when there is no sprite
 * to show, the old picture stays and a warning is logged.
 */
#include "pretend/components/PtdResourceLoadable.h"

#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

using Platform::Log;
using Platform::Quoted;

void PtdResourceLoadable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!m_targetImage) m_targetImage.Reset(Object().GetBehaviour<Platform::Image>());
    if (!m_targetImage)
        Log::Error(Object().LogPrefix("PtdResourceLoadable") +
                   "no m_targetImage and no image on its own object; it shows nothing");
}

bool PtdResourceLoadable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const BaseReceiverEv* filter = FirstMatch(m_onShouldLoadSpriteEv, ev, scope);
    if (!filter) return false;
    LoadSprite(EventSuffix(*filter, ev));
    return true;
}

std::string_view PtdResourceLoadable::EventSuffix(const BaseReceiverEv& filter, const BaseSenderEv& ev) {
    // The cut goes by length alone, without comparing text: filter id "hat_" and event id
    // "hat_red" give "red". The result is a view of the event's id, so it must not be kept longer
    // than the event.
    const std::string_view id = ev.m_eventId;
    const std::size_t n = filter.m_eventId.size();
    return n >= id.size() ? std::string_view{} : id.substr(n);
}

const std::string* PtdResourceLoadable::FindSprite(std::string_view suffix) const {
    Platform::World* world = Object().GetWorld();
    if (!world) return nullptr;
    // Only names the index lists directly in the folder can match, so an id holding "/" or
    // "../" finds nothing instead of a path outside it.
    const std::size_t nameLength = m_fileNamePrefix.size() + suffix.size();
    for (const std::string& path : world->Context().Sprites().SpritesInFolder(m_folderName)) {
        // The exact length makes the two tests below enough: prefix and suffix can neither overlap
        // nor leave a gap. For folder "hats", prefix "pic_" and suffix "red" it is 4 + 1 + 7 = 12,
        // the length of "hats/pic_red". It also keeps the substr below within the path.
        if (path.size() != m_folderName.size() + 1 + nameLength) continue;
        const std::string_view name = std::string_view(path).substr(m_folderName.size() + 1);
        if (name.starts_with(m_fileNamePrefix) && name.ends_with(suffix)) return &path;
    }
    return nullptr;
}

void PtdResourceLoadable::ShowSprite(Platform::Image& image, const std::string& sprite,
                                     float nativeSizeRatio) {
    image.SetSprite(sprite);
    Platform::Vector2 native;
    // A sprite of unknown size keeps the size the image has.
    if (nativeSizeRatio <= 0.0f || !image.NativeSize(native)) return;
    image.SetNativeSize();
    // A native size of 200 by 100 with a ratio of 0.5 becomes 100 by 50.
    LayoutRectExt::SetSize(image.Object().Rect(), native * nativeSizeRatio);
}

void PtdResourceLoadable::LoadSprite(std::string_view suffix) {
    Platform::Image* image = m_targetImage.Get();
    if (!image) return;
    // The fixed picture is settled first, so the sprite index isn't searched in this mode, even
    // when m_selectedImage is empty.
    if (m_useSelectedImage) {
        if (m_selectedImage.empty()) {
            Log::Warning(Object().LogPrefix("PtdResourceLoadable") +
                         "m_useSelectedImage is on but m_selectedImage is empty; the picture stays as it is");
            return;
        }
        ShowSprite(*image, m_selectedImage, m_nativeSizeRatio);
        return;
    }
    const std::string* sprite = FindSprite(suffix);
    if (!sprite) {
        // A picture a child was looking at stays rather than turning blank.
        std::string name = m_fileNamePrefix;
        name.append(suffix);
        Log::Warning(Object().LogPrefix("PtdResourceLoadable") + "no sprite " + Quoted(name) + " in folder " +
                     Quoted(m_folderName) +
                     " (the sprite index lists none by that name); the picture stays as it is");
        return;
    }
    ShowSprite(*image, *sprite, m_nativeSizeRatio);
}

}  // namespace Velmora::Pretend
