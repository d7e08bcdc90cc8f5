#include "pretend/components/PtdTappable.h"

#include "audio/SfxManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/SfxManagerLookup.h"
#include "pretend/persistence/SaveKeys.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

void PtdTappable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_saveKey = std::string(SaveKeys::TappableIndex) + ComponentId();

    const int count = static_cast<int>(m_tapData.size());
    m_idx = m_startIdx;
    if (count == 0) {
        Platform::Log::Warning(Object().LogPrefix() +
                               "PtdTappable has no tap steps (m_tapData); taps do nothing");
        m_idx = 0;
    } else if (m_startIdx >= count || m_startIdx < 0) {
        // Either way the first tap plays the first step, which is what a start outside the
        // list can only have meant.
        Platform::Log::Warning(Object().LogPrefix() + "PtdTappable m_startIdx " + std::to_string(m_startIdx) +
                               " is outside its " + std::to_string(count) +
                               " tap steps; it starts at the last (" + std::to_string(count - 1) +
                               "), so the first tap plays step 0");
        m_idx = count - 1;
    }

    m_sfxManager.Reset(FindSfxManager(sceneStarter));

    PtdObject* owner = Owner();
    if (!owner) return;
    owner->InitGestureHandler();
    UI::CGestureHandler* gestures = owner->Gestures();
    if (!gestures) return;
    gestures->SetTappable();
    gestures->OnTapListeners().Add(this, [this](Platform::Vector2 pos) { OnTap(pos); });
    m_listenedOwner.Reset(owner);
}

void PtdTappable::OnDestroy() {
    // The handler belongs to the object and may outlive this component.
    PtdObject* owner = m_listenedOwner.Get();
    UI::CGestureHandler* gestures = owner ? owner->Gestures() : nullptr;
    if (gestures) gestures->OnTapListeners().RemoveOwner(this);
    m_listenedOwner.Reset();
}

void PtdTappable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    PtdObject* owner = Owner();
    if (!owner) return;
    int saved = 0;
    if (!owner->ObjectData().TryGetInt(m_saveKey, saved)) return;
    // A save from before the tap list was shortened must not point past its end.
    if (saved < 0 || saved >= static_cast<int>(m_tapData.size())) {
        Platform::Log::Warning(Object().LogPrefix() + "PtdTappable saved tap step " + std::to_string(saved) +
                               " is outside its " + std::to_string(m_tapData.size()) +
                               " tap steps; it stays at step " + std::to_string(m_idx));
        return;
    }
    m_idx = saved;
}

void PtdTappable::UpdateComponent(float dt) {
    if (m_tapDelayTimer && !m_tapDelayTimer->UpdateTimer(dt)) m_tapDelayTimer.reset();
}

void PtdTappable::OnTap(Platform::Vector2 /*pos*/) {
    if (!IsTappable() || m_tapData.empty()) return;
    m_idx = m_idx + 1 >= static_cast<int>(m_tapData.size()) ? 0 : m_idx + 1;
    const TapSenderEv& step = m_tapData[static_cast<std::size_t>(m_idx)];
    // Saved and blocked before the event goes out: a reaction may leave the scene, which saves.
    if (PtdObject* owner = Owner()) owner->ObjectData().InsertPair(KVData(m_saveKey, m_idx));
    if (m_hasNextTapDelay) m_tapDelayTimer.emplace(m_delayTapTime);
    if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(step.m_sfxs);
    BroadcastEvent(step);
}

}  // namespace Velmora::Pretend
