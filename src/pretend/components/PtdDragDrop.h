/*
 * Declares a draggable that is judged once, on release, against a single target rectangle. The
 * release hook runs the overlap test, which sends the matching event if its flag is set and may
 * start a return tween. UpdateComponent has to be called each frame for that tween to advance and
 * for the owner to become free again.
 */
#pragma once
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// A draggable dropped on release: onto its target (success) or anywhere else (failure,
// after which it returns home unless m_snapBackDuration is -1 or less).
class PtdDragDrop : public PtdDraggable, public IUpdateableComponent {
public:
    Platform::LayoutRectRef m_dropTarget;
    // In seconds. It also times the return after a success, where -1 or less does not prevent the
    // move but makes it take 0 seconds.
    float m_snapBackDuration = 0.0f;
    bool m_hasSuccessDropEv = false;
    BaseSenderEv m_successDropEv;
    bool m_hasFailDropEv = false;
    BaseSenderEv m_failedDropEv;
    bool m_snapBackOnSuccess = false;

    template <class V>
    void Fields(V& v) {
        PtdDraggable::Fields(v);
        v("m_dropTarget", m_dropTarget);
        v("m_snapBackDuration", m_snapBackDuration);
        v("m_hasSuccessDropEv", m_hasSuccessDropEv);
        v("m_successDropEv", m_successDropEv);
        v("m_hasFailDropEv", m_hasFailDropEv);
        v("m_failedDropEv", m_failedDropEv);
        v("m_snapBackOnSuccess", m_snapBackOnSuccess);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnEndSwipe(const UI::SwipeEventData& ev) override;
    void UpdateComponent(float dt) override;

    void CheckCollisionWithTarget();

    bool IsSnappingBack() const { return m_snapBackTween != nullptr; }
    PtdObject* OriginParent() const { return m_originParent.Get(); }
    Platform::Vector2 OriginPos() const { return m_originPos; }

protected:
    // Recorded once, in InitComponent. When it is null, a failed drop ends without a return or an
    // event.
    Platform::Handle<PtdObject> m_originParent;
    // An anchored position, so it describes the original place only while the object sits under
    // m_originHome.
    Platform::Vector2 m_originPos;
    Tween::CTweenMove* m_snapBackTween = nullptr;  // the running return, our own kept move; or none

private:
    void StartReturn();

    // What the dragged rectangle sat in at the start, possibly an area deeper inside the parent;
    // ReturnUnder uses the parent itself if this is gone or has moved elsewhere.
    Platform::Handle<Platform::SceneObject> m_originHome;
};

}  // namespace Velmora::Pretend
