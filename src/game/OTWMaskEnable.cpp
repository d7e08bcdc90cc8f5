/*
 * Checks at init that each entry has a mask, then applies the flag of every entry that matches an
 * incoming event.
 */
#include "game/OTWMaskEnable.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Oakhaven::Glacette {

void OTWMaskEnable::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                  Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    for (std::size_t i = 0; i < m_maskActivatorEvs.size(); ++i) {
        // An entry without a mask is only reported; it stays in the list, and the event loop skips
        // it.
        if (m_maskActivatorEvs[i].m_mask) continue;
        Velmora::Platform::Log::Error(Object().LogPrefix("OTWMaskEnable") + "m_maskActivatorEvs[" +
                                      std::to_string(i) + "] (event \"" + m_maskActivatorEvs[i].m_eventId +
                                      "\") names no RectMask; that entry does nothing");
    }
}

bool OTWMaskEnable::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                                   Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const MaskEnableEvent& entry : m_maskActivatorEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        // Entries act in list order with no early exit, so the last match wins on a shared mask:
        // flags true, then false, leave it disabled.
        if (Velmora::Platform::RectMask* mask = entry.m_mask.Get()) mask->SetEnabled(entry.m_flag);
    }
    return false;
}

}  // namespace Oakhaven::Glacette
