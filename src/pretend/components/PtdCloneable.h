#pragma once
#include <string>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ClonePool.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/CloneableEv.h"

namespace Velmora::Pretend {

// Shows a copy of its reference image where that image sits, with the picture an event names,
// each time a clone filter matches; undo filters take the latest copies back.
class PtdCloneable : public PtdComponentActive {
public:
    Platform::Handle<Platform::Image> m_reference;
    Platform::LayoutRectRef m_cloneArea;  // parent of the copies
    std::vector<std::string> m_spriteFolders;
    int m_maxCount = 0;  // at most ContentLimits::kMaxClones
    std::vector<CloneableEv> m_cloneEvs;
    std::vector<BaseReceiverEv> m_undoEvs;
    bool m_hasClonedEv = false;
    BaseSenderEv m_clonedEv;
    bool m_hasUndoneEv = false;
    BaseSenderEv m_undoneEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_reference", m_reference);
        v("m_cloneArea", m_cloneArea);
        v("m_spriteFolders", m_spriteFolders);
        v("m_maxCount", m_maxCount);
        v("m_cloneEvs", m_cloneEvs);
        v("m_undoEvs", m_undoEvs);
        v("m_hasClonedEv", m_hasClonedEv);
        v("m_clonedEv", m_clonedEv);
        v("m_hasUndoneEv", m_hasUndoneEv);
        v("m_undoneEv", m_undoneEv);
    }

    void OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    // True when a clone filter matched (also with no image left); undoing answers false, so
    // that other components still see the event.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    const ClonePool& Pool() const { return m_pool; }
    // The clones shown, the most recent last.
    const std::vector<Platform::Handle<Platform::Image>>& Released() const { return m_released; }

private:
    void Clone(const BaseSenderEv& ev, const CloneableEv& filter);
    bool Undo();

    ClonePool m_pool;
    std::vector<Platform::Handle<Platform::Image>> m_released;
};

}  // namespace Velmora::Pretend
