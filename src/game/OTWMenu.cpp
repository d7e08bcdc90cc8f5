#include "game/OTWMenu.h"

#include <array>
#include <utility>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "game/OTWSystem.h"
#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "pretend/persistence/PtdPersister.h"

namespace Oakhaven::Treatworks {

using Velmora::Platform::Log;

namespace {

using Handler = void (OTWMenu::*)();
constexpr std::array<std::pair<std::string_view, Handler>, 4> kHandlers{{
    {"ToGame", &OTWMenu::ToGame},
    {"OnMoreGames1", &OTWMenu::OnMoreGames1},
    {"ToggleSound", &OTWMenu::ToggleSound},
    {"ToggleBGM", &OTWMenu::ToggleBGM},
}};

}  // namespace

void OTWMenu::InitSceneController(Velmora::Core::ISceneStarter&) {}

void OTWMenu::StartSceneController(Velmora::Core::ISceneStarter& sceneStarter) {
    Velmora::Core::VelEngine* engine = sceneStarter.Engine();
    if (!engine) {
        Log::Error("OTWMenu on " + Object().Path() + ": no engine, the menu starts without its systems");
        return;
    }
    m_system = engine->GetSystem<OTWSystem>();
    if (m_system) {
        m_system->HideBannerInMenu(m_hideBannerInMenu);
        m_system->HideInterstitialInMenu(m_hideInterstitialInMenu);
        m_system->ShowBanner(!m_hideBannerInMenu);
    } else {
        Log::Error("OTWMenu on " + Object().Path() + ": no OTWSystem among the systems");
    }

    auto* audio = engine->GetSystem<Velmora::Audio::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
    if (!m_sfxManager) Log::Error("OTWMenu on " + Object().Path() + ": no SfxManager in the audio system");

    m_persisters = engine->GetSystem<Velmora::Serialization::GamePersisters>();
    m_ptdPersister = m_persisters ? m_persisters->GetPersister<Velmora::Pretend::PtdPersister>() : nullptr;

    RenderSoundBtn();
    RenderBGMBtn();
    RenderFirstTapHint();
    PlayOnStartSfx();
}

void OTWMenu::UpdateSceneController(float) {}

void OTWMenu::ToGame() {
    StopOnStartSfx();
    StoreFirstTap();
    if (Velmora::Platform::World* world = GetWorld()) world->Scenes().LoadScene(m_defaultPlayScene);
}

void OTWMenu::OnMoreGames1() {
    if (m_system) GetWorld()->Context().Links().Open(m_system->MoreGameLink());
}

void OTWMenu::ToggleSound() {
    if (m_system) m_system->SetIsSoundOn(!m_system->IsSoundOn());
    RenderSoundBtn();
}

void OTWMenu::ToggleBGM() {
    if (m_system) m_system->SetIsBGMOn(!m_system->IsBGMOn());
    RenderBGMBtn();
}

bool OTWMenu::HasHandler(std::string_view handler) const {
    for (const auto& [name, fn] : kHandlers)
        if (name == handler) return true;
    return false;
}

bool OTWMenu::InvokeHandler(std::string_view handler) {
    for (const auto& [name, fn] : kHandlers) {
        if (name != handler) continue;
        (this->*fn)();
        return true;
    }
    return false;
}

void OTWMenu::RenderSoundBtn() {
    if (Velmora::Platform::SceneObject* look = m_soundOffBtn.Get(); look && m_sfxManager)
        look->SetActive(!(m_sfxManager->Volume() > 0.0f));
}

void OTWMenu::RenderBGMBtn() {
    if (Velmora::Platform::SceneObject* look = m_BGMOffBtn.Get(); look && m_sfxManager)
        look->SetActive(!(m_sfxManager->BGMVolume() > 0.0f));
}

void OTWMenu::RenderFirstTapHint() {
    Velmora::Platform::SceneObject* hint = m_firstTapHint.Get();
    if (!hint) return;
    Velmora::Pretend::KVData pair;
    // Without the store the hint shows: a first start is the likelier guess.
    hint->SetActive(!(m_ptdPersister && m_ptdPersister->GetRecord().TryGetPair(kFirstTapKey, pair)));
}

void OTWMenu::StoreFirstTap() {
    Velmora::Platform::SceneObject* hint = m_firstTapHint.Get();
    if (!hint) return;
    hint->SetActive(false);
    if (!m_ptdPersister || !m_persisters) return;
    Velmora::Pretend::KVData pair;
    if (m_ptdPersister->GetRecord().TryGetPair(kFirstTapKey, pair)) return;
    m_ptdPersister->GetRecord().InsertPair(Velmora::Pretend::KVData(kFirstTapKey, "1"));
    // Written now: the next save may be a while away, and the hint must not come back.
    m_ptdPersister->Save(m_persisters->Serializer());
}

void OTWMenu::PlayOnStartSfx() {
    if (!m_sfxManager) return;
    for (const MenuStartSfx& sfx : m_onStartSfx) m_sfxManager->PlaySound(sfx.m_sfxName, 1, sfx.m_delay, false, nullptr);
}

void OTWMenu::StopOnStartSfx() {
    if (!m_sfxManager) return;
    for (const MenuStartSfx& sfx : m_onStartSfx) m_sfxManager->StopAudioByName(sfx.m_sfxName, false, 0.0f);
}

}  // namespace Oakhaven::Treatworks
