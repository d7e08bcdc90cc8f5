#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Text.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/TextEv.h"

namespace Velmora::Pretend {

// Shows the text of the first matching filter on a text label, and can announce it.
class PtdTextable : public PtdComponentActive {
public:
    std::vector<TextEv> m_textEvs;
    Platform::Handle<Platform::Text> m_text;
    bool m_hasShowEv = false;
    BaseSenderEv m_onShowEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_textEvs", m_textEvs);
        v("m_text", m_text);
        v("m_hasShowEv", m_hasShowEv);
        v("m_onShowEv", m_onShowEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void SetText(const std::string& text);
};

}  // namespace Velmora::Pretend
