#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/SelectionStrip.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Pretend {

// A scrolling strip of every picture of a sprite folder, tapped to choose one: the reference
// image shows the first picture and a copy of it each further one; a tap picks the picture
// nearest to the finger and, with m_hasSelectedEv, announces its sprite name from m_senderId.
// The strip is this component's own object; the owner's gestures scroll it.
class PtdSelection : public PtdComponentActive, public IUpdateableComponent {
public:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    Platform::Vector2 m_limit;
    Platform::Handle<Platform::Image> m_reference;
    std::string m_spriteFolder;
    float m_maxSize = 0.0f;
    // Copy k stands k times this from the reference; (0, 0) leaves every copy where it is.
    Platform::Vector2 m_spacing;
    bool m_hasSelectedEv = false;
    std::string m_senderId;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_axis", m_axis);
        v("m_limit", m_limit);
        v("m_reference", m_reference);
        v("m_spriteFolder", m_spriteFolder);
        v("m_maxSize", m_maxSize);
        v("m_spacing", m_spacing);
        v("m_hasSelectedEv", m_hasSelectedEv);
        v("m_senderId", m_senderId);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;
    void OnDestroy() override;

    // A tap at a screen position; chooses whether or not the component is active.
    void OnTap(Platform::Vector2 pos);
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    // Sprite name and picture, in the folder's order.
    const std::vector<SelectionStrip::Entry>& Items() const { return m_strip.Entries(); }
    Platform::LayoutRect& SelectionArea() { return Object().Rect(); }
    UI::CScrollable* Scrollable() const { return m_strip.Scrollable(); }

private:
    SelectionStrip m_strip;
};

}  // namespace Velmora::Pretend
