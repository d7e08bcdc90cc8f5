#pragma once
#include <memory>
#include <span>

#include "audio/SfxData.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ResizeableImage.h"
#include "pretend/events/BaseSenderEv.h"
#include "tween/OnCompleteCallback.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Audio {
class SfxManager;
}

namespace Velmora::Tween {
class CTweenMove;
}

namespace Velmora::Pretend {

// Lets the player pick the owner up with a finger: the owner's swipe gestures move its
// layout rectangle, and the game controller hears when the object is taken and let go.
// Subclasses decide what happens on release through the three swipe hooks.
class PtdDraggable : public PtdComponentActive {
public:
    bool m_hasBeginEv = false;
    BaseSenderEv m_beginEv;
    bool m_hasEndEv = false;
    BaseSenderEv m_endEv;
    Audio::SfxData m_beginDragSfx;
    Audio::SfxData m_endDragSfx;
    ResizeableImage m_tapArea;
    bool m_parentRemains = false;
    bool m_siblingRemains = false;
    bool m_onlyHorizontalMove = false;
    bool m_onlyVerticalMove = false;
    bool m_isUsingBorder = false;
    Platform::LayoutRectRef m_border;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_hasBeginEv", m_hasBeginEv);
        v("m_beginEv", m_beginEv);
        v("m_hasEndEv", m_hasEndEv);
        v("m_endEv", m_endEv);
        v("m_beginDragSfx", m_beginDragSfx);
        v("m_endDragSfx", m_endDragSfx);
        v("m_tapArea", m_tapArea);
        v("m_parentRemains", m_parentRemains);
        v("m_siblingRemains", m_siblingRemains);
        v("m_onlyHorizontalMove", m_onlyHorizontalMove);
        v("m_onlyVerticalMove", m_onlyVerticalMove);
        v("m_isUsingBorder", m_isUsingBorder);
        v("m_border", m_border);
    }

    PtdDraggable();
    ~PtdDraggable() override;

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnDestroy() override;

    virtual void OnStartSwipe(const UI::SwipeEventData& ev);
    virtual void OnSwiping(const UI::SwipeEventData& ev);
    virtual void OnEndSwipe(const UI::SwipeEventData& ev);

    // Active, and the owner is not busy.
    bool CanStartDrag() const;
    // Pulls the drag target back inside m_border, one axis per call (x first).
    void CheckOutOfBorder();

    bool HasDragged() const { return m_hasDragged; }
    // A drag accepted by this component is in progress and the component is still active:
    // what the swiping step moves by, and what the variants' contact tests require.
    bool IsDragging() const { return IsActive() && m_hasDragged; }
    Platform::LayoutRect* DragTarget() const { return m_dragTarget; }

protected:
    void PlaySfx(const Audio::SfxData& sfx) const;
    void PlaySfx(std::span<const Audio::SfxData> sfxs) const;
    // Makes parent the owner's parent object again and moves the drag target under home
    // (when alive and inside parent) or else under parent's own rectangle, keeping its place
    // on screen.
    void ReturnUnder(PtdObject& parent, Platform::SceneObject* home);
    // Starts the owner's linear move to an anchored position over duration seconds. One
    // tween is kept and replayed, so releasing again allocates nothing.
    Tween::CTweenMove* StartMoveTo(Platform::Vector2 pos, float duration, Tween::OnCompleteCallback onComplete);

    bool m_hasDragged = false;
    // The owner's root rectangle: the one that moves. The owner's object is ours or an ancestor.
    Platform::LayoutRect* m_dragTarget = nullptr;
    Platform::Handle<Audio::SfxManager> m_sfxManager;

private:
    Platform::Handle<PtdObject> m_listenedOwner;  // whose gesture handler holds our listeners
    std::unique_ptr<Tween::CTweenMove> m_moveTween;
    bool m_reportedNoRoot = false;
};

}  // namespace Velmora::Pretend
