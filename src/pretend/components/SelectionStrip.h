#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "ui/CScrollable.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Pretend {

class PtdObject;

// What the two selection strips share: the pictures of a sprite folder laid out as copies of
// one reference under the strip, the owner's gestures (a tap picks the nearest entry, a drag
// scrolls the strip) and the scrolling itself.
class SelectionStrip {
public:
    // A tap picks an entry only this close to it, in the strip's own units.
    static constexpr float kTapRadius = 200.0f;

    struct Entry {
        std::string name;
        Platform::LayoutRectRef rect;
    };

    SelectionStrip() = default;
    ~SelectionStrip();
    SelectionStrip(const SelectionStrip&) = delete;
    SelectionStrip& operator=(const SelectionStrip&) = delete;

    // The strip is area; onTap hears every tap on the owner's object (screen position). The
    // scroll model over area comes last, once the copies stand where they belong.
    void Listen(PtdObject& owner, std::function<void(Platform::Vector2)> onTap);
    void MakeScrollable(Platform::LayoutRect& area, UI::SwipeAxis axis, Platform::Vector2 limit);
    // Takes the listeners back from the owner's gestures, which may outlive the component.
    void StopListening();

    // The sprite paths of the folder, in the sprite index's order; an unknown or empty folder
    // is one warning beginning with `where`.
    static std::vector<std::string> FolderSprites(const Platform::SceneObject& owner, std::string_view where,
                                                  const std::string& folder);
    // The reference followed by count - 1 copies of it named the reference's name followed by
    // k, under `under` with their local values, copy k moved by k times spacing from where the
    // reference stands. Held to the objects a scene may have (one error line when it must be).
    static std::vector<Platform::SceneObject*> MakeCopies(std::string_view where,
                                                          Platform::SceneObject& reference, std::size_t count,
                                                          Platform::SceneObject& under,
                                                          Platform::Vector2 spacing);

    void Add(std::string name, Platform::SceneObject& item);
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

    // The entry nearest to the screen point within kTapRadius, measured in the area's own
    // coordinates; on equal distances the earlier entry. None when there is none.
    const Entry* Nearest(const Platform::LayoutRect& area, Platform::Vector2 screenPos) const;

    void OnBeginScroll();
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll();
    void UpdateScroll(float dt);
    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }

private:
    std::vector<Entry> m_entries;
    std::unique_ptr<UI::CScrollable> m_scrollable;
    Platform::Handle<PtdObject> m_listenedOwner;
};

}  // namespace Velmora::Pretend
