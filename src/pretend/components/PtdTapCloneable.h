#pragma once
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"

namespace Velmora::Pretend {

class PtdTapCloneableCore;

// A place where a tap puts a clone of its core's reference image: where the finger is, under
// m_clonedArea (its own rectangle when that is not set).
class PtdTapCloneable : public PtdComponentActive {
public:
    Platform::LayoutRectRef m_clonedArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_clonedArea", m_clonedArea);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnDestroy() override;

    void InitController(PtdTapCloneableCore& core);
    PtdTapCloneableCore* Controller() const { return m_controller.Get(); }
    bool IsTappable() const { return IsActive(); }
    Platform::LayoutRect* GetClonedArea() const { return m_clonedArea.Get(); }
    Platform::LayoutRect* GetRect() const { return m_layoutRect.Get(); }
    // pos: the pointer's screen position.
    void OnTap(Platform::Vector2 pos);

private:
    Platform::Handle<PtdTapCloneableCore> m_controller;
    Platform::LayoutRectRef m_layoutRect;
    Platform::Handle<PtdObject> m_listenedOwner;  // whose gesture handler holds our listener
};

}  // namespace Velmora::Pretend
