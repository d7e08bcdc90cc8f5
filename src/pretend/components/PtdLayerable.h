#pragma once
#include "platform/LayoutRectRef.h"
#include "pretend/ILayerable.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Pretend {

// Puts a free object in front of or behind the others by how low on the screen it stands.
class PtdLayerable : public PtdComponentBase, public ILayerable {
public:
    Platform::LayoutRectRef m_layerableArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_layerableArea", m_layerableArea);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;

    Platform::LayoutRect* LayerArea() const override { return m_layerArea.Get(); }
    void SetLayerArea(Platform::LayoutRect* area) { m_layerArea = Platform::LayoutRectRef(area ? &area->Owner() : nullptr); }
    // The bottom of the layer area: the owner's anchored y minus half the area's height.
    float Pivot() const override;
    void SortLayer() override;

private:
    Platform::LayoutRectRef m_layerArea;
};

}  // namespace Velmora::Pretend
