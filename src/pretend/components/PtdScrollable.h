#pragma once
#include <memory>
#include <vector>

#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/ScrollableCell.h"
#include "ui/CGestureHandler.h"
#include "ui/CScrollable.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Pretend {

// A strip of objects that scrolls along one axis with momentum and hard limits; unless
// m_isChildBlock, every interactive object below it scrolls the strip when swiped and can
// still be dragged out of it.
class PtdScrollable : public PtdComponentBase, public IUpdateableComponent {
public:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    Platform::Vector2 m_limit;
    bool m_isChildBlock = false;

    template <class V>
    void Fields(V& v) {
        v("m_axis", m_axis);
        v("m_limit", m_limit);
        v("m_isChildBlock", m_isChildBlock);
    }

    PtdScrollable();
    ~PtdScrollable() override;

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& controller) override;
    void UpdateComponent(float dt) override;

    void OnBeginScroll();
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll();

    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }
    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }

private:
    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
    std::unique_ptr<UI::CGestureHandler> m_gestureHandler;
    std::unique_ptr<UI::CScrollable> m_scrollable;
};

}  // namespace Velmora::Pretend
