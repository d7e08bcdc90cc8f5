#pragma once
#include <vector>

#include "platform/LayoutRectRef.h"
#include "pretend/components/PtdDragSnapBack.h"

namespace Velmora::Pretend {

// A snap-back draggable that is dropped the moment it touches one of its targets: it stays
// there, locked, until a snap-back request brings it home.
class PtdDragCol : public PtdDragSnapBack {
public:
    std::vector<Platform::LayoutRectRef> m_dropTargets;

    template <class V>
    void Fields(V& v) {
        PtdDragSnapBack::Fields(v);
        v("m_dropTargets", m_dropTargets);
    }

    void OnSwiping(const UI::SwipeEventData& ev) override;
    // The first target (in list order) that overlaps m_checkArea takes the drop.
    void CheckDragCollision(const UI::SwipeEventData& ev);

private:
    BaseSenderEv m_dropEv;  // reused, so a drop builds its event id without allocating
};

}  // namespace Velmora::Pretend
