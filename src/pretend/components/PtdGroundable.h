#pragma once
#include "platform/LayoutRectRef.h"
#include "pretend/IGroundable.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Pretend {

// A ground that falling objects land on.
class PtdGroundable : public PtdComponentBase, public IGroundable {
public:
    Platform::LayoutRectRef m_groundArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_groundArea", m_groundArea);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // The root-space rectangles of m_groundArea and the gravityable's bound overlap
    // (touching counts).
    bool IsGrounded(const IGravityable& gravityable) const override;
};

}  // namespace Velmora::Pretend
