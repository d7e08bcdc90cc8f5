/*
 * Turns the sprites of a folder into a row of framed pictures and reports which one was tapped.
 * InitComponent makes one container per sprite from the reference, gives each its picture and
 * name, and adds it to m_strip. From then on the strip does the work: the update and scroll
 * handlers pass straight through to it, while OnTap and Containers read its entries. A missing
 * reference, or one without an image on its first child, is logged and leaves the strip without
 * entries.
 */
#include "pretend/components/PtdSelectionWithContainer.h"

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Quoted.h"
#include "pretend/PtdObject.h"
#include "util/ImageExtensions.h"

namespace Velmora::Pretend {

namespace {
Platform::Image* ContainerImage(const Platform::SceneObject& container) {
    return container.ChildCount() > 0 ? container.Child(0)->GetBehaviour<Platform::Image>() : nullptr;
}
}  // namespace

void PtdSelectionWithContainer::InitComponent(Core::ISceneStarter& sceneStarter,
                                              IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_strip.Clear();
    if (PtdObject* owner = Owner()) m_strip.Listen(*owner, [this](Platform::Vector2 pos) { OnTap(pos); });
    const std::string where = Object().LogPrefix("PtdSelectionWithContainer");
    const std::vector<std::string> sprites = SelectionStrip::FolderSprites(Object(), where, m_spriteFolder);
    Platform::SceneObject* reference = m_reference.Get();
    if (!reference) {
        Platform::Log::Error(where + "no reference container (m_reference), the strip stays empty");
    } else if (!ContainerImage(*reference)) {
        Platform::Log::Error(where + "the container " + Platform::Quoted(reference->Path()) +
                             " has no image as its first child, the strip stays empty");
    } else if (!sprites.empty()) {
        // The count asked for is the number of sprites, so container k below pairs with
        // sprites[k].
        const auto containers =
            SelectionStrip::MakeCopies(where, *reference, sprites.size(), Object(), m_spacing);
        for (std::size_t k = 0; k < containers.size(); ++k) {
            Platform::Image* image = ContainerImage(*containers[k]);
            // A container without an image is passed over, so the strip can hold fewer entries
            // than there are sprites, and later entries then no longer sit at their sprite's
            // index.
            if (!image) continue;
            image->SetRaycastTarget(false);
            image->SetSprite(sprites[k]);
            // A limit of 0 or less means the picture keeps the size it has.
            if (m_maxSize > 0.0f) ImageExtensions::SetMaxSize(*image, m_maxSize);
            // The rename has to come before Add, which is handed the new name; OnTap falls back on
            // that stored name.
            containers[k]->SetName(ImageExtensions::SpriteName(*image));
            m_strip.Add(containers[k]->Name(), *containers[k]);
        }
    }
    m_strip.MakeScrollable(Object().Rect(), m_axis, m_limit);
}

void PtdSelectionWithContainer::UpdateComponent(float dt) {
    m_strip.UpdateScroll(dt);
}

void PtdSelectionWithContainer::OnDestroy() {
    // The listener set in InitComponent captures this component, so it must be gone before the
    // component is.
    m_strip.StopListening();
}

void PtdSelectionWithContainer::OnTap(Platform::Vector2 pos) {
    const SelectionStrip::Entry* container = m_strip.Nearest(Object().Rect(), pos);
    if (!container || !m_hasSelectedEv) return;
    // The name as it is now: a container renamed since stays the one that was tapped.
    const Platform::LayoutRect* rt = container->rect.Get();
    // Once the container's rect is gone, the name stored when it was added is sent instead.
    BroadcastEvent(BaseSenderEv(m_senderId, rt ? rt->Owner().Name() : container->name));
}

std::vector<Platform::SceneObject*> PtdSelectionWithContainer::Containers() const {
    std::vector<Platform::SceneObject*> out;
    // A container that is gone still takes a slot as null, so positions in the result match the
    // strip's entries; callers must check each pointer.
    for (const SelectionStrip::Entry& e : m_strip.Entries())
        out.push_back(e.rect ? &e.rect.Get()->Owner() : nullptr);
    return out;
}

void PtdSelectionWithContainer::OnBeginScroll(const UI::SwipeEventData&) {
    m_strip.OnBeginScroll();
}
void PtdSelectionWithContainer::OnScroll(const UI::SwipeEventData& ev) {
    m_strip.OnScroll(ev);
}
void PtdSelectionWithContainer::OnEndScroll(const UI::SwipeEventData&) {
    m_strip.OnEndScroll();
}

}  // namespace Velmora::Pretend
