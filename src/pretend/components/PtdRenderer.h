#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/RendererEv.h"

namespace Velmora::Pretend {

// Stamps: each tap on its object shows a copy of the reference picture under the finger, in
// m_parentArea; a flush filter takes them all away again. Copies are made as taps need them,
// up to as many as fit in a scene (ContentLimits); past that the oldest stamp moves to the tap.
class PtdRenderer : public PtdComponentActive {
public:
    Platform::Handle<Platform::Image> m_reference;
    Platform::LayoutRectRef m_parentArea;
    std::vector<RendererEv> m_flushEvs;
    bool m_hasRenderedEv = false;
    BaseSenderEv m_onRenderedEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_reference", m_reference);
        v("m_parentArea", m_parentArea);
        v("m_flushEvs", m_flushEvs);
        v("m_hasRenderedEv", m_hasRenderedEv);
        v("m_onRenderedEv", m_onRenderedEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnDestroy() override;

    // Hides every shown stamp and makes it available again.
    void Flush();
    // pos: the tap's screen point.
    void OnTap(Platform::Vector2 pos);

    // Hidden stamps, the next one handed out last.
    const std::vector<Platform::Handle<Platform::Image>>& Renderers() const { return m_renderers; }
    // Shown stamps, oldest first.
    const std::vector<Platform::Handle<Platform::Image>>& Showings() const { return m_showings; }
    // How many stamps there may be at most: the copies of the reference that fit in a scene.
    int Capacity() const { return m_capacity; }
    // Stamps made so far, the reference included.
    int Made() const { return m_made; }

private:
    // A hidden stamp, a new copy while there may be more, or else the oldest shown one.
    Platform::Image* NextStamp();

    std::vector<Platform::Handle<Platform::Image>> m_renderers;
    std::vector<Platform::Handle<Platform::Image>> m_showings;
    int m_capacity = 0;
    int m_made = 0;
    Platform::Handle<PtdObject> m_listenedOwner;  // whose gesture handler holds our listener
};

}  // namespace Velmora::Pretend
