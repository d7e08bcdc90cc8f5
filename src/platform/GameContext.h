#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::Platform {

class AppEnvironment;
class AudioClips;
class AudioOutput;
class Gallery;
class HttpClient;
class LinkGate;
class LinkOpener;
class SpriteCatalog;
class TypeRegistry;

// The services one run of the game shares: the behaviour types it can build, the sprites and
// sound clips of its content, where it keeps its files, where its sound goes, how it opens
// links and fetches from the web, where its photos go, and its engine. The app makes one; a
// test makes its own (a world made without one owns a fresh one). Everything that belongs to a
// world reaches them through World::Context(); nothing else in the program keeps them.
class GameContext {
public:
    // Simulated sound, the platform's link opener, the curl web client, no types yet.
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    TypeRegistry& Types() { return *m_types; }
    const TypeRegistry& Types() const { return *m_types; }
    SpriteCatalog& Sprites() { return *m_sprites; }
    AppEnvironment& Environment() { return *m_environment; }

    // --- sound ---
    AudioOutput& Audio() { return *m_audio; }
    const AudioOutput& Audio() const { return *m_audio; }
    // Replaces the output (every voice of the old one stops; none installs a simulated one).
    // Clips loaded through the old output are stale: the clip cache starts again.
    void InstallAudio(std::unique_ptr<AudioOutput> output);
    // Opens the sound card; when there is none, installs a silent simulated output with one
    // warning and returns false. True at once when the sound card is already in use.
    bool InstallAudioDevice();
    AudioClips& Clips() { return *m_clips; }

    // --- links ---
    LinkOpener& Links() { return *m_links; }
    // Replaces the opener; none restores the platform's. The gate stays installed.
    void InstallLinks(std::unique_ptr<LinkOpener> opener);
    // The gate every link asks first (none: links open at once); kept as a handle, so a gate
    // that goes away lets links through again rather than leaving a dangling one.
    void InstallLinkGate(LinkGate* gate);

    // --- photos ---
    // Where photos of the screen are kept: the one installed, else the "gallery" folder of
    // the data folder (so that nothing is written outside it unless the app says so).
    Gallery& Pictures();
    // Replaces the gallery; none goes back to the data folder's.
    void InstallGallery(std::unique_ptr<Gallery> gallery);
    bool GalleryInstalled() const { return m_galleryInstalled; }

    // --- web requests ---
    // Polled by every step of a world of this context, before its tasks resume.
    HttpClient& Http() { return *m_http; }
    // Replaces the client (requests still pending in the old one fail with "cancelled"); none
    // restores the curl client with the default limits.
    void InstallHttp(std::unique_ptr<HttpClient> client);

    // --- the engine ---
    // The behaviour that owns the run's long-lived systems, once one has claimed the role;
    // none when it is gone.
    Behaviour* Engine() const { return m_engine.Get(); }
    void SetEngine(Behaviour* engine) { m_engine.Reset(engine); }

    // The context of the world that was made or stepped last, for the framework's one static
    // look-up (the engine instance); null when there is none.
    static GameContext* Current() { return s_current; }
    void MakeCurrent() { s_current = this; }

private:
    static inline GameContext* s_current = nullptr;

    // Held apart so that this header stays light: every world's users include it.
    std::unique_ptr<TypeRegistry> m_types;
    std::unique_ptr<SpriteCatalog> m_sprites;
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<AudioOutput> m_audio;
    std::unique_ptr<AudioClips> m_clips;
    std::unique_ptr<LinkOpener> m_links;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<Gallery> m_gallery;  // none until first asked for or installed
    bool m_galleryInstalled = false;
    Handle<Behaviour> m_engine;
};

}  // namespace Velmora::Platform
