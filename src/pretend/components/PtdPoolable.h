#pragma once
#include <string>
#include <vector>

#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/PoolItemData.h"
#include "pretend/events/PoolableEv.h"
#include "pretend/events/PoolableSenderEv.h"

namespace Velmora::Pretend {

// Hands out a fixed set of scene objects one at a time, in list order, and takes each back
// to where it started once a destroyer has swallowed it. Each handed-out item is saved as a
// "pool_release" + component id pair holding its object id, so it is out again on reopening.
// Nothing is left to hand out: a request sends m_runOutEv (when m_hasRunOutEv) instead.
class PtdPoolable : public PtdComponentActive, public IUpdateableComponent {
public:
    std::vector<PoolableEv> m_poolEvs;
    std::vector<PoolItemData> m_items;
    bool m_hasRetainEv = false;
    PoolableSenderEv m_retainEv;
    bool m_hasRunOutEv = false;
    PoolableSenderEv m_runOutEv;
    bool m_showOnStart = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_poolEvs", m_poolEvs);
        v("m_items", m_items);
        v("m_hasRetainEv", m_hasRetainEv);
        v("m_retainEv", m_retainEv);
        v("m_hasRunOutEv", m_hasRunOutEv);
        v("m_runOutEv", m_runOutEv);
        v("m_showOnStart", m_showOnStart);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void OnLoaded() override;

    void ReleaseItem();

private:
    std::string m_saveKey;  // "pool_release" + component id
};

}  // namespace Velmora::Pretend
