#pragma once
#include "platform/LayoutRectRef.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"

namespace Oakhaven::Nurseryplay {

// Keeps its own object turned as far as another object, from the start and every frame.
class PtdRotationMimic : public Velmora::Pretend::PtdComponentActive,
                         public Velmora::Pretend::IUpdateableComponent {
public:
    Velmora::Platform::LayoutRectRef m_mimicTarget;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_mimicTarget", m_mimicTarget);
    }

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    void UpdateComponent(float dt) override;

private:
    void Mimic();
};

}  // namespace Oakhaven::Nurseryplay
