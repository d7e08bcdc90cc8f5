#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/SelectionStrip.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Pretend {

// The selection strip for pictures that sit in a frame: the reference is a container object
// whose first child carries the image. Each container (the reference, then copies of it) takes
// its picture's sprite name as its object name, and a tap announces the nearest container's name.
class PtdSelectionWithContainer : public PtdComponentActive, public IUpdateableComponent {
public:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    Platform::Vector2 m_limit;
    Platform::Handle<Platform::SceneObject> m_reference;
    std::string m_spriteFolder;
    float m_maxSize = 0.0f;
    // Container k stands k times this from the reference; (0, 0) leaves every copy where it is.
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

    // The containers in the folder's order (gone ones read as none).
    std::vector<Platform::SceneObject*> Containers() const;
    Platform::LayoutRect& SelectionArea() { return Object().Rect(); }
    UI::CScrollable* Scrollable() const { return m_strip.Scrollable(); }

private:
    SelectionStrip m_strip;
};

}  // namespace Velmora::Pretend
