/*
 * Passes taps from the owner's gesture handler on to a core, which makes itself known through
 * InitController; until then taps have no effect. The listener is registered under this
 * component's address, and OnDestroy removes it by that same key.
 */
#include "pretend/components/PtdTapCloneable.h"

#include "pretend/PtdObject.h"
#include "pretend/components/PtdTapCloneableCore.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

void PtdTapCloneable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_layoutRect = Platform::LayoutRectRef(&Object());
    if (!m_clonedArea) m_clonedArea = m_layoutRect;
    PtdObject* owner = Owner();
    if (!owner) return;
    owner->InitGestureHandler();
    UI::CGestureHandler* gestures = owner->Gestures();
    if (!gestures) return;
    gestures->SetTappable();
    gestures->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });
    // Remembered only once the listener is added, so after an early return above OnDestroy finds
    // nothing to remove.
    m_listenedOwner.Reset(owner);
}

void PtdTapCloneable::OnDestroy() {
    // The handler belongs to the object and may outlive this component.
    PtdObject* owner = m_listenedOwner.Get();
    if (UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr)
        gestures->OnTapListeners().RemoveOwner(this);
    m_listenedOwner.Reset();
}

void PtdTapCloneable::InitController(PtdTapCloneableCore& core) {
    m_controller.Reset(&core);
}

void PtdTapCloneable::OnTap(Platform::Vector2 pos) {
    if (!IsTappable()) return;
    PtdTapCloneableCore* core = m_controller.Get();
    Platform::LayoutRect* area = m_clonedArea.Get();
    // The false marks pos as a screen position, which the core converts into the area's space.
    if (core && area) core->ClonedOnTarget(*area, pos, false);
}

}  // namespace Velmora::Pretend
