/*
 * Connects the main menu's buttons and looks to the game's systems. At scene start it finds those
 * systems through the engine, keeps handles to them, and only then draws the switches and the hint
 * and plays the greeting, because those steps read the handles. Button taps arrive as names, are
 * matched against one table and run the member function found there. Volume changes go through
 * OTWSystem, while the switch looks are read back from SfxManager, so a look follows the volume
 * really set.
 */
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
// HasHandler and InvokeHandler both read this table, so they cannot disagree about a name. A new
// button handler needs an entry here and a larger count in the array type.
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
        // Returning here also skips the drawing below, so the switches and the hint keep whatever
        // state the scene gave them.
        Log::Error(Object().LogPrefix("OTWMenu") + "no engine, the menu starts without its systems");
        return;
    }
    OTWSystem* system = engine->GetSystem<OTWSystem>();
    m_system = system;
    if (system) {
        system->HideBannerInMenu(m_hideBannerInMenu);
        system->HideInterstitialInMenu(m_hideInterstitialInMenu);
        // OTWSystem applies this only when the banner has already loaded; before that the call
        // just logs.
        system->ShowBanner(!m_hideBannerInMenu);
    } else {
        Log::Error(Object().LogPrefix("OTWMenu") + "no OTWSystem among the systems");
    }

    auto* audio = engine->GetSystem<Velmora::Audio::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
    if (!m_sfxManager) Log::Error(Object().LogPrefix("OTWMenu") + "no SfxManager in the audio system");

    auto* persisters = engine->GetSystem<Velmora::Serialization::GamePersisters>();
    m_persisters = persisters;
    m_ptdPersister = persisters ? persisters->GetPersister<Velmora::Pretend::PtdPersister>() : nullptr;

    // These four read m_sfxManager and m_ptdPersister, so they must stay below the lookups.
    RenderSoundBtn();
    RenderBGMBtn();
    RenderFirstTapHint();
    PlayOnStartSfx();
}

// Nothing is polled: the switches are drawn at start and after a toggle, so a volume changed
// elsewhere does not show until then.
void OTWMenu::UpdateSceneController(float) {}

void OTWMenu::ToGame() {
    // The greeting is stopped and the first tap saved before the next scene is requested.
    StopOnStartSfx();
    StoreFirstTap();
    if (Velmora::Platform::World* world = GetWorld()) world->Scenes().LoadScene(m_defaultPlayScene);
}

void OTWMenu::OnMoreGames1() {
    if (OTWSystem* system = m_system.Get()) GetWorld()->Context().Links().Open(system->MoreGameLink());
}

void OTWMenu::ToggleSound() {
    // OTWSystem sets the volume to 1 or 0 and stores it, so a middle level is not restored: from
    // 0.4 one tap gives 0 and the next gives 1.
    if (OTWSystem* system = m_system.Get()) system->SetIsSoundOn(!system->IsSoundOn());
    RenderSoundBtn();
}

void OTWMenu::ToggleBGM() {
    if (OTWSystem* system = m_system.Get()) system->SetIsBGMOn(!system->IsBGMOn());
    RenderBGMBtn();
}

bool OTWMenu::HasHandler(std::string_view handler) const {
    for (const auto& [name, fn] : kHandlers)
        if (name == handler) return true;
    return false;
}

// True means the name was found and its handler ran, even if that handler had nothing to do for
// lack of a system.
bool OTWMenu::InvokeHandler(std::string_view handler) {
    for (const auto& [name, fn] : kHandlers) {
        if (name != handler) continue;
        (this->*fn)();
        return true;
    }
    return false;
}

// The off look is active only at volume 0: 0.3 hides it, 0 shows it. Without an SfxManager it is
// left as it was.
void OTWMenu::RenderSoundBtn() {
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (Velmora::Platform::SceneObject* look = m_soundOffBtn.Get(); look && sfx)
        look->SetActive(!(sfx->Volume() > 0.0f));
}

void OTWMenu::RenderBGMBtn() {
    const Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (Velmora::Platform::SceneObject* look = m_BGMOffBtn.Get(); look && sfx)
        look->SetActive(!(sfx->BGMVolume() > 0.0f));
}

void OTWMenu::RenderFirstTapHint() {
    Velmora::Platform::SceneObject* hint = m_firstTapHint.Get();
    if (!hint) return;
    Velmora::Pretend::KVData pair;
    Velmora::Pretend::PtdPersister* store = m_ptdPersister.Get();
    // Without the store the hint shows: a first start is the likelier guess.
    hint->SetActive(!(store && store->GetRecord().TryGetPair(kFirstTapKey, pair)));
}

// The hint is hidden even when nothing can be stored. An existing record ends the method early, so
// later taps neither insert the pair again nor write the store.
void OTWMenu::StoreFirstTap() {
    Velmora::Platform::SceneObject* hint = m_firstTapHint.Get();
    if (!hint) return;
    hint->SetActive(false);
    Velmora::Pretend::PtdPersister* store = m_ptdPersister.Get();
    Velmora::Serialization::GamePersisters* persisters = m_persisters.Get();
    if (!store || !persisters) return;
    Velmora::Pretend::KVData pair;
    if (store->GetRecord().TryGetPair(kFirstTapKey, pair)) return;
    store->GetRecord().InsertPair(Velmora::Pretend::KVData(kFirstTapKey, "1"));
    // Written now: the next save may be a while away, and the hint must not come back.
    store->Save(persisters->Serializer());
}

void OTWMenu::PlayOnStartSfx() {
    Velmora::Audio::SfxManager* manager = m_sfxManager.Get();
    if (!manager) return;
    for (const MenuStartSfx& sfx : m_onStartSfx)
        manager->PlaySound(sfx.m_sfxName, 1, sfx.m_delay, false, nullptr);
}

void OTWMenu::StopOnStartSfx() {
    Velmora::Audio::SfxManager* manager = m_sfxManager.Get();
    if (!manager) return;
    for (const MenuStartSfx& sfx : m_onStartSfx) manager->StopAudioByName(sfx.m_sfxName, false, 0.0f);
}

}  // namespace Oakhaven::Treatworks
