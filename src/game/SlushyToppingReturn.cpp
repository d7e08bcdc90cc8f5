#include "game/SlushyToppingReturn.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdObject.h"

namespace Oakhaven::Coralbake {

void SlushyToppingReturn::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                        Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Velmora::Pretend::PtdObject* owner = Owner();
    m_respawnable = owner ? owner->ComponentSystem().GetComponent<Velmora::Pretend::IRespawnable>() : nullptr;
    if (!m_respawnable)
        Velmora::Platform::Log::Error("SlushyToppingReturn on " + Object().Path() +
                                      " has no PtdRespawnable on its object: the topping cannot go back");
}

bool SlushyToppingReturn::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                                         Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !FirstMatch(m_returnEvs, ev, scope)) return false;
    Velmora::Pretend::PtdObject* owner = Owner();
    // The destruction controller takes it from here: the respawnable puts it back in its
    // first place (no longer on the cup, so the next save forgets the cup) and grows it in.
    if (owner && m_respawnable && owner->Parent() && !owner->IsDestroyed() && !owner->IsInAction())
        owner->SetIsDestroyed(true);
    return true;
}

}  // namespace Oakhaven::Coralbake
