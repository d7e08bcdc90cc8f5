/*
 * Builds and owns the services of one run and swaps them on request. The constructor fills all but
 * the gallery with defaults, and passing null to an Install function brings the default back. The
 * gallery's default is made only when Pictures is first called.
 */
#include "platform/GameContext.h"

#include "platform/AppEnvironment.h"
#include "platform/AudioClips.h"
#include "platform/AudioOutput.h"
#include "platform/HttpClient.h"
#include "platform/FolderGallery.h"
#include "platform/Gallery.h"
#include "platform/LinkOpener.h"
#include "platform/SpriteCatalog.h"
#include "platform/TypeRegistry.h"

#include "platform/CurlHttpClient.h"
#include "platform/Log.h"
#include "platform/MixerAudioOutput.h"
#include "platform/SdlLinkOpener.h"
#include "platform/SimulatedAudioOutput.h"

namespace Velmora::Platform {

// Members are built in the header's order, so AudioClips gets a context whose links, web client
// and gallery do not exist yet; its constructor must not use them.
GameContext::GameContext()
    : m_types(std::make_unique<TypeRegistry>()),
      m_sprites(std::make_unique<SpriteCatalog>()),
      m_environment(std::make_unique<AppEnvironment>()),
      m_audio(std::make_unique<SimulatedAudioOutput>()),
      m_clips(std::make_unique<AudioClips>(*this)),
      m_links(std::make_unique<SdlLinkOpener>()),
      m_http(std::make_unique<CurlHttpClient>()) {}

GameContext::~GameContext() {
    // Another context may have become current since; that one must stay.
    if (s_current == this) s_current = nullptr;
}

void GameContext::InstallAudio(std::unique_ptr<AudioOutput> output) {
    if (!output) output = std::make_unique<SimulatedAudioOutput>();
    // The old output is freed here, stopping its voices; it may have shared the device with
    // the new one only through SDL_mixer's open count.
    m_audio = std::move(output);
}

bool GameContext::InstallAudioDevice() {
    if (m_audio->IsDevice()) return true;
    std::string reason;
    std::unique_ptr<AudioOutput> device = MixerAudioOutput::Open(reason);
    if (!device) {
        InstallAudio(nullptr);
        Log::Warning("no audio device: running silent (" + reason + ")");
        return false;
    }
    InstallAudio(std::move(device));
    return true;
}

void GameContext::InstallLinks(std::unique_ptr<LinkOpener> opener) {
    if (!opener) opener = std::make_unique<SdlLinkOpener>();
    // The gate is held by the opener, so it is copied across before the old opener is freed.
    opener->SetGate(m_links ? m_links->Gate() : nullptr);
    m_links = std::move(opener);
}

void GameContext::InstallHttp(std::unique_ptr<HttpClient> client) {
    if (!client) client = std::make_unique<CurlHttpClient>();
    m_http = std::move(client);
}

void GameContext::InstallLinkGate(LinkGate* gate) { m_links->SetGate(gate); }

Gallery& GameContext::Pictures() {
    // The path is fixed at the first call, so the data folder has to be set before it.
    // GalleryInstalled stays false for this default.
    if (!m_gallery) m_gallery = std::make_unique<FolderGallery>(m_environment->DataFolder() / "gallery");
    return *m_gallery;
}

void GameContext::InstallGallery(std::unique_ptr<Gallery> gallery) {
    // Read before the move, which leaves the parameter null.
    m_galleryInstalled = gallery != nullptr;
    m_gallery = std::move(gallery);
}

}  // namespace Velmora::Platform
