#pragma once
#include <memory>
#include <vector>

#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/DestroyerEv.h"
#include "tween/CTweenChainer.h"
#include "tween/Easing.h"

namespace Velmora::Pretend {

class PtdObject;

// Swallows the released object of a matching collision: moves it inside the destroyer,
// shrinks it away (or plays its own tweens), then marks it destroyed for the destruction
// controller to respawn.
class PtdDestroyer : public PtdComponentActive, public virtual IUpdateableComponent {
public:
    std::vector<DestroyerEv> m_destroyEvs;

    static constexpr float m_destroyTime = 0.3f;
    static constexpr Tween::Easing m_destroyEase = Tween::Easing::InOutQuad;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_destroyEvs", m_destroyEvs);
    }

    PtdDestroyer();
    ~PtdDestroyer() override;

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // Only collision events destroy; true when one did.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

private:
    struct Destruction;
    void DestroyTarget(PtdObject& target, const DestroyerEv& filter);

    Tween::CTweenChainer m_tweener;
    std::vector<std::unique_ptr<Destruction>> m_destructions;
};

}  // namespace Velmora::Pretend
