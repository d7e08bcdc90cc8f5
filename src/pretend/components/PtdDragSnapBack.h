#pragma once
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// A draggable that goes home after every release: back under the object it came from, at
// the place it came from.
class PtdDragSnapBack : public PtdDraggable, public IUpdateableComponent {
public:
    // Rectangle for overlap tests; the owner's own rectangle when unset.
    Platform::LayoutRectRef m_checkArea;
    float m_snapBackDuration = 0.0f;
    // Record the current place as the new origin.
    BaseReceiverEv m_setDefaultEv;
    // Return home on request.
    BaseReceiverEv m_snapBackEv;
    // Sent by PtdDragCol on contact.
    BaseSenderEv m_successDropEv;

    template <class V>
    void Fields(V& v) {
        PtdDraggable::Fields(v);
        v("m_checkArea", m_checkArea);
        v("m_snapBackDuration", m_snapBackDuration);
        v("m_setDefaultEv", m_setDefaultEv);
        v("m_snapBackEv", m_snapBackEv);
        v("m_successDropEv", m_successDropEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    void OnStartSwipe(const UI::SwipeEventData& ev) override;
    void OnSwiping(const UI::SwipeEventData& ev) override;
    void OnEndSwipe(const UI::SwipeEventData& ev) override;

    // Records the origin: the owner's parent object and its anchored position.
    void SetParent();
    // Returns to the origin; an object that had no parent object stays where it is.
    void SnapBack();
    // SnapBack on the next frame.
    void DelaySnapBack();

    bool IsSwipeLocked() const { return m_lockSwipe; }
    bool IsSnappingBack() const { return m_snapBackTween != nullptr; }
    PtdObject* OriginParent() const { return m_originParent.Get(); }
    Platform::Vector2 OriginPos() const { return m_originPos; }

protected:
    bool m_lockSwipe = false;
    Platform::Handle<PtdObject> m_originParent;
    Platform::Vector2 m_originPos;
    Tween::CTweenMove* m_snapBackTween = nullptr;  // the running return, our own kept move; or none

private:
    // The rectangle the owner sat in when the origin was recorded (an area of the parent).
    Platform::Handle<Platform::SceneObject> m_originHome;
    bool m_snapBackPending = false;
    long long m_snapBackRequestFrame = 0;
};

}  // namespace Velmora::Pretend
