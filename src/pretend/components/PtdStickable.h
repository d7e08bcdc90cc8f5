#pragma once
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/StickableEv.h"
#include "tween/Easing.h"

namespace Velmora::Platform {
class LayoutRect;
class SceneObject;
}

namespace Velmora::Tween {
class CTweenMove;
}

namespace Velmora::Pretend {

// Sticks the object that collided into the other object's area: a short move, then it
// belongs to that object (and is saved there as "collider_area").
class PtdStickable : public PtdComponentActive, public IUpdateableComponent {
public:
    static constexpr Tween::Easing m_moveEase = Tween::Easing::OutQuad;
    // Seconds a centred stick takes when its entry says 0.
    static constexpr float kCentredDefaultDuration = 0.2f;

    std::vector<StickableEv> m_stickEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_stickEvs", m_stickEvs);
    }

    PtdStickable();
    ~PtdStickable() override;

    // Acts on collision events only; always false so the others still see the collision.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    // False (with an error) when the contact lacks the child or the parent area.
    bool DoStick(const StickableEv& ev, PtdObject* parent, Platform::LayoutRect* parentArea, PtdObject* child,
                 Platform::LayoutRect* childArea);

    bool IsSticking() const { return m_tweenMove != nullptr || m_instant; }

private:
    void OnStickDone();

    Tween::CTweenMove* m_tweenMove = nullptr;   // the running move (m_move), or none
    std::unique_ptr<Tween::CTweenMove> m_move;  // kept and replayed while the child stays the same
    Platform::Handle<Platform::SceneObject> m_moveTarget;
    // The stick under way, for its completion: an entry of our own m_stickEvs.
    const StickableEv* m_stickEv = nullptr;
    Platform::Handle<PtdObject> m_child;
    Platform::LayoutRectRef m_parentArea;
    bool m_centred = false;
    // A stick of no duration: its move is applied whole on the next update.
    bool m_instant = false;
    Platform::Vector2 m_instantOffset;
};

}  // namespace Velmora::Pretend
