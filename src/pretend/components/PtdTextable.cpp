#include "pretend/components/PtdTextable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdTextable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Said once here rather than on every event: the texts go nowhere, the show event still goes.
    if (!m_text) Platform::Log::Error("PtdTextable on " + Object().Path() + " has no text label (m_text)");
}

bool PtdTextable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const TextEv* filter = FirstMatch(m_textEvs, ev, scope);
    if (!filter) return false;
    SetText(filter->m_text);
    return true;
}

void PtdTextable::SetText(const std::string& text) {
    if (Platform::Text* label = m_text.Get()) label->SetText(text);
    if (m_hasShowEv) BroadcastEvent(m_onShowEv);
}

}  // namespace Velmora::Pretend
