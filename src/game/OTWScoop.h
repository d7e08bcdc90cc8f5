#pragma once
#include <vector>

#include "platform/LayoutRectRef.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/events/BaseSenderEv.h"

namespace Oakhaven::Treatworks {

// A scoop the child drags: over a tub it picks up a ball of ice cream, over the pour area
// it lets the ball go, counting the balls up to m_maxCount. The scene shows what it holds
// and where the balls land from the numbered events it sends.
class OTWScoop : public Velmora::Pretend::PtdDraggable {
public:
    Velmora::Platform::LayoutRectRef m_myArea;
    Velmora::Platform::LayoutRectRef m_scoopArea;
    bool m_useMultipleScoopArea = false;
    std::vector<Velmora::Platform::LayoutRectRef> m_scoopAreas;
    Velmora::Platform::LayoutRectRef m_pourArea;
    Velmora::Pretend::BaseSenderEv m_scoopEv;
    Velmora::Pretend::BaseSenderEv m_scoopTargetNameEv;
    Velmora::Pretend::BaseSenderEv m_pourEv;
    Velmora::Pretend::BaseSenderEv m_endDragEv;
    Velmora::Pretend::BaseSenderEv m_doneEv;
    int m_maxCount = 0;

    template <class V>
    void Fields(V& v) {
        PtdDraggable::Fields(v);
        v("m_myArea", m_myArea);
        v("m_scoopArea", m_scoopArea);
        v("m_useMultipleScoopArea", m_useMultipleScoopArea);
        v("m_scoopAreas", m_scoopAreas);
        v("m_pourArea", m_pourArea);
        v("m_scoopEv", m_scoopEv);
        v("m_scoopTargetNameEv", m_scoopTargetNameEv);
        v("m_pourEv", m_pourEv);
        v("m_endDragEv", m_endDragEv);
        v("m_doneEv", m_doneEv);
        v("m_maxCount", m_maxCount);
    }

    void OnStartGame() override;
    void OnSwiping(const Velmora::UI::SwipeEventData& ev) override;
    void OnEndSwipe(const Velmora::UI::SwipeEventData& ev) override;

    bool IsScooping() const { return m_isScooping; }
    int Counter() const { return m_counter; }
    // The tubs in use: m_scoopAreas, or m_scoopArea alone.
    const std::vector<Velmora::Platform::LayoutRectRef>& Tubs() const { return m_tubs; }

private:
    void Scoop(const Velmora::Platform::Rect& own);
    void Pour(const Velmora::Platform::Rect& own);
    // A copy of the template with the suffix appended to its event id, into a reused event.
    void BroadcastWith(const Velmora::Pretend::BaseSenderEv& templateEv, std::string_view suffix);
    void BroadcastNumbered(const Velmora::Pretend::BaseSenderEv& templateEv, int number);

    bool m_isScooping = false;
    int m_counter = 0;
    std::vector<Velmora::Platform::LayoutRectRef> m_tubs;
    Velmora::Pretend::BaseSenderEv m_sentEv;  // reused, so a scoop or pour allocates nothing
};

}  // namespace Oakhaven::Treatworks
