#pragma once
#include <vector>

#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/MovableUnit.h"

namespace Velmora::Pretend {

// Runs the children of its own scene object along a path of points; rebuilt whenever
// children come or go.
class PtdMovable : public PtdComponentBase, public IUpdateableComponent {
public:
    // The path, in order.
    std::vector<Platform::LayoutRectRef> m_pointReferences;
    float m_speed = 0.3f;
    bool m_shouldLoop = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_pointReferences", m_pointReferences);
        v("m_speed", m_speed);
        v("m_shouldLoop", m_shouldLoop);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    const std::vector<Platform::Vector2>& Points() const { return m_points; }
    const std::vector<MovableUnit>& Units() const { return m_children; }

private:
    std::vector<Platform::Vector2> m_points;
    std::vector<MovableUnit> m_children;
    std::size_t m_childCount = 0;
};

}  // namespace Velmora::Pretend
