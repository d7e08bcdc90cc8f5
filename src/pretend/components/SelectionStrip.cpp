/*
 * Builds and runs a strip of pictures that can be scrolled and tapped. FolderSprites gives the
 * paths, MakeCopies the objects to show them on, and Add records each object under a name for
 * Nearest to search. Listen connects the owner's gestures: taps go straight to the caller's
 * function, swipes go through the scroll methods to the model created by MakeScrollable. Until
 * that model exists, swipes and UpdateScroll have no effect.
 */
#include "pretend/components/SelectionStrip.h"

#include <cstdint>

#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"
#include "pretend/PtdObject.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

using Platform::ContentLimits;
using Platform::Log;
using Platform::SceneObject;
using Platform::Vector2;

// The swipe listeners capture this, so they must be gone before the strip is.
SelectionStrip::~SelectionStrip() {
    StopListening();
}

void SelectionStrip::Listen(PtdObject& owner, std::function<void(Vector2)> onTap) {
    // A strip listens to one owner at a time; without this, a second Listen would leave the first
    // owner's listeners behind.
    StopListening();
    owner.InitGestureHandler();
    UI::CGestureHandler* gestures = owner.Gestures();
    if (!gestures) return;
    gestures->SetTappable();
    gestures->SetDraggable();
    gestures->OnTapListeners().Add(this, std::move(onTap));
    gestures->OnStartSwipeListeners().Add(this, [this](const UI::SwipeEventData&) { OnBeginScroll(); });
    gestures->OnSwipingListeners().Add(this, [this](const UI::SwipeEventData& ev) { OnScroll(ev); });
    gestures->OnEndSwipeListeners().Add(this, [this](const UI::SwipeEventData&) { OnEndScroll(); });
    // Remembered only once the listeners are in place, and through a handle, so StopListening can
    // tell whether the owner still exists.
    m_listenedOwner.Reset(&owner);
}

void SelectionStrip::MakeScrollable(Platform::LayoutRect& area, UI::SwipeAxis axis, Vector2 limit) {
    // A further call replaces the model, along with any scroll state it held.
    m_scrollable = std::make_unique<UI::CScrollable>(area, axis, limit);
}

void SelectionStrip::StopListening() {
    // Read before the reset, which would otherwise lose the owner. Once the handle is empty,
    // another call finds nothing to remove.
    PtdObject* owner = m_listenedOwner.Get();
    m_listenedOwner.Reset();
    UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr;
    if (!gestures) return;
    gestures->OnTapListeners().RemoveOwner(this);
    gestures->OnStartSwipeListeners().RemoveOwner(this);
    gestures->OnSwipingListeners().RemoveOwner(this);
    gestures->OnEndSwipeListeners().RemoveOwner(this);
}

std::vector<std::string> SelectionStrip::FolderSprites(const SceneObject& owner, std::string_view where,
                                                       const std::string& folder) {
    Platform::World* world = owner.GetWorld();
    if (!world) return {};
    std::vector<std::string> sprites = world->Context().Sprites().SpritesInFolder(folder);
    if (sprites.empty())
        Log::Warning(std::string(where) + "no sprites in folder " + Platform::Quoted(folder) +
                     " (the sprite index lists none there), the strip stays empty");
    return sprites;
}

// Without a world, or with a count of 0, the list is empty and lacks even the reference. Otherwise
// it can be shorter than count, so callers must go by its size.
std::vector<SceneObject*> SelectionStrip::MakeCopies(std::string_view where, SceneObject& reference,
                                                     std::size_t count, SceneObject& under, Vector2 spacing) {
    std::vector<SceneObject*> out;
    Platform::World* world = reference.GetWorld();
    if (!world || count == 0) return out;
    // A folder's size is the content build's, but a strip must still fit in a scene.
    const int wanted = count > static_cast<std::size_t>(ContentLimits::kMaxSceneObjects)
                           ? static_cast<int>(ContentLimits::kMaxSceneObjects)
                           : static_cast<int>(count);
    // A copy brings its children along, so the limit is worked out from the whole subtree and not
    // from one object per picture.
    const std::uint64_t each = reference.SubtreeCount();
    const int fits = ContentLimits::CopiesThatFit(each, wanted);
    if (static_cast<std::size_t>(fits) != count)
        Log::Error(std::string(where) + std::to_string(count) + " pictures of " + std::to_string(each) +
                   " objects each would make more than " + std::to_string(ContentLimits::kMaxSceneObjects) +
                   " objects; the strip shows " + std::to_string(fits));
    out.reserve(static_cast<std::size_t>(fits));
    out.push_back(&reference);
    // Name and position are taken from the reference once. With the name "Item", origin (10, 0)
    // and spacing (120, 0), copy 2 becomes "Item2" at (250, 0).
    const std::string name = reference.Name();
    const Vector2 origin = reference.Rect().AnchoredPosition();
    for (int k = 1; k < fits; ++k) {
        SceneObject* copy = world->Instantiate(reference, &under);
        // A failed copy ends the loop, keeping the numbering and spacing without gaps.
        if (!copy) break;
        copy->SetName(name + std::to_string(k));
        copy->Rect().SetAnchoredPosition(origin + spacing * static_cast<float>(k));
        out.push_back(copy);
    }
    return out;
}

// The entry refers to the item's rectangle without owning the item; Nearest passes over entries
// whose reference has become empty.
void SelectionStrip::Add(std::string name, SceneObject& item) {
    m_entries.push_back({std::move(name), Platform::LayoutRectRef(&item)});
}

const SelectionStrip::Entry* SelectionStrip::Nearest(const Platform::LayoutRect& area,
                                                     Vector2 screenPos) const {
    if (m_entries.empty()) return nullptr;
    // The screen point is used as a world point, so the two spaces must coincide for the area.
    const Vector2 local = area.WorldToLocalPoint(screenPos);
    const Entry* best = nullptr;
    // Starting at the radius makes one comparison do both jobs: an entry exactly 200 away is not
    // picked, and of two at 150 the earlier stays.
    float bestDistance = kTapRadius;
    for (const Entry& e : m_entries) {
        const Platform::LayoutRect* rt = e.rect.Get();
        if (!rt) continue;
        // The entry's place in the area's coordinates: its local position when it is a child.
        const float d = Vector2::Distance(area.WorldToLocalPoint(rt->WorldPosition()), local);
        if (d < bestDistance) {
            bestDistance = d;
            best = &e;
        }
    }
    return best;
}

void SelectionStrip::OnBeginScroll() {
    // The listeners are added in Listen, possibly before MakeScrollable, so a swipe can arrive
    // while there is no model.
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void SelectionStrip::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void SelectionStrip::OnEndScroll() {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

// Moves the model on by dt; the strip does not call this itself, so its user has to.
void SelectionStrip::UpdateScroll(float dt) {
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

}  // namespace Velmora::Pretend
