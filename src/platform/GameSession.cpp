#include "platform/GameSession.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/AppEnvironment.h"
#include "platform/AudioOutput.h"
#include "platform/FileSystem.h"
#include "platform/FolderGallery.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Handle.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/SdlEventPump.h"
#include "platform/SdlLinkOpener.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDefaultDt = 1.0f / 60.0f;
// A stall (a dragged window, a debugger) must not throw objects across the screen.
constexpr float kMaxWindowDt = 0.1f;
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr double kOverlayPeriod = 0.5;

// A window for a portrait phone screen on a desktop: the reference resolution scaled down
// until it fits 90% of the display.
void WindowSize(Vector2 reference, int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / reference.x,
                            0.9f * static_cast<float>(usable.h) / reference.y});
    w = std::max(1, static_cast<int>(std::lround(reference.x * scale)));
    h = std::max(1, static_cast<int>(std::lround(reference.y * scale)));
}

// Logs the live objects and the process's resident memory and its peak (kB, from the
// system's status of this process; -1 where it does not tell).
void LogMemory(World& world, long long frame) {
    long long resident = -1, peak = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long long kb = 0;
            if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1)
                resident = kb;
            else if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1)
                peak = kb;
        }
        std::fclose(status);
    }
    Log::Info("memory: frame " + std::to_string(frame) + ", scene " + world.Scenes().ActiveSceneName() +
              ", live objects " + std::to_string(Tracked::LiveCount()) + ", resident " +
              std::to_string(resident) + " kB, peak " + std::to_string(peak) + " kB");
}

// Frame time and rate for the debug overlay, averaged over half a second of real time.
class FrameMeter {
public:
    // True when the averages were renewed.
    bool Add(double frameSeconds, double realSeconds) {
        m_work += frameSeconds;
        m_real += realSeconds;
        ++m_frames;
        if (m_real < kOverlayPeriod) return false;
        std::snprintf(m_text, sizeof(m_text), "%.2f ms  %.0f fps", 1000.0 * m_work / m_frames, m_frames / m_real);
        m_work = m_real = 0;
        m_frames = 0;
        return true;
    }
    const char* Text() const { return m_text; }

private:
    double m_work = 0, m_real = 0;
    int m_frames = 0;
    char m_text[64] = "...";
};

class Session {
public:
    Session(GameContext& context, const GameSessionOptions& options)
        : m_context(context), m_options(options), m_world(context) {}
    ~Session() {
        // The sound card closes before SDL goes away; later runs in this process get
        // simulated sound again.
        if (m_deviceAudio) m_context.InstallAudio(nullptr);
        if (m_recordingLinks) m_context.InstallLinks(nullptr);
        if (m_ownGallery) m_context.InstallGallery(nullptr);
        m_renderer.reset();
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int Run();

private:
    bool OpenScreen(Vector2 reference);
    bool SaveFrame(const std::string& path);

    GameContext& m_context;
    const GameSessionOptions& m_options;
    World m_world;
    SDL_Window* m_window = nullptr;
    bool m_videoStarted = false;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_drewThisFrame = false;
    bool m_deviceAudio = false;
    bool m_recordingLinks = false;
    bool m_ownGallery = false;
};

bool Session::OpenScreen(Vector2 reference) {
    int w = m_options.width > 0 && m_options.height > 0 ? m_options.width : static_cast<int>(reference.x);
    int h = m_options.width > 0 && m_options.height > 0 ? m_options.height : static_cast<int>(reference.y);
    if (m_options.window) {
        // Touch stays touch and the mouse stays the mouse: no synthesised copies.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("cannot open a window: ") + SDL_GetError() + " (use --headless without a display)");
            return false;
        }
        m_videoStarted = true;
        if (m_options.width <= 0 || m_options.height <= 0) WindowSize(reference, w, h);
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            Log::Error(std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        m_renderer = std::make_unique<SdlRenderer>(m_window);
    } else {
        m_renderer = std::make_unique<SdlRenderer>(w, h);
    }
    if (!m_renderer->IsValid()) {
        Log::Error("cannot create the renderer");
        return false;
    }
    m_world.SetScreenSize({static_cast<float>(m_renderer->Width()), static_cast<float>(m_renderer->Height())});
    m_renderer->SetOverlay(m_options.overlay);
    // Drawn inside the frame, before end-of-frame tasks, so that they can read the screen.
    m_world.SetRenderCallback([this] { m_drewThisFrame = m_renderer->RenderIfChanged(m_world); });
    m_world.SetScreenReader([this](Texture2D& out) {
        // A window's back buffer is gone after presenting, and an unchanged frame was not drawn.
        if (m_renderer->IsWindow() && !m_drewThisFrame) {
            m_renderer->Render(m_world);
            m_drewThisFrame = true;
        }
        return m_renderer->ReadInto(out);
    });
    return true;
}

bool Session::SaveFrame(const std::string& path) {
    // A window's back buffer is gone after presenting; an offscreen image keeps its frame.
    if (m_renderer->IsWindow() && !m_drewThisFrame) {
        m_renderer->Render(m_world);
        m_drewThisFrame = true;
    }
    return m_renderer->SavePng(path);
}

int Session::Run() {
    if (m_options.seed) Guid::SeedAll(*m_options.seed);
    m_context.Environment().SetDataFolder(m_options.dataDir.empty() ? FileSystem::DefaultDataFolder()
                                                                    : m_options.dataDir);
    std::error_code ec;
    if (!std::filesystem::exists(m_options.contentDir, ec)) {
        Log::Error("the content folder " + m_options.contentDir.string() + " does not exist");
        return 1;
    }
    if (!std::filesystem::is_directory(m_options.contentDir, ec)) {
        Log::Error("the content folder " + m_options.contentDir.string() + " is not a folder");
        return 1;
    }
    if (!m_world.Scenes().SetContentFolder(m_options.contentDir)) {
        Log::Error("cannot use the content folder " + m_options.contentDir.string());
        return 1;
    }

    // A scene named on the command line is found in any letter case; a typo lists the names.
    int sceneIndex = 0;
    if (!m_options.scene.empty()) {
        sceneIndex = m_world.Scenes().BuildIndexIgnoringCase(m_options.scene);
        if (sceneIndex < 0) {
            Log::Error("no scene \"" + m_options.scene + "\" in " +
                       (m_options.contentDir / "build.json").string() +
                       "; the scenes are: " + m_world.Scenes().BuildListText());
            return 1;
        }
    }

    InputScript script;
    if (!m_options.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!script.Load(m_options.inputFile, errors)) {
            for (const std::string& e : errors) Log::Error(e);
            return 1;
        }
    }
    if (!OpenScreen(m_world.Scenes().Settings().referenceResolution)) return 1;
    if (!m_options.window && dynamic_cast<SdlLinkOpener*>(&m_context.Links())) {
        // A headless play-through (or a monkey test) must not open browsers on this machine.
        m_context.InstallLinks(std::make_unique<RecordingLinkOpener>());
        m_recordingLinks = true;
    }
    if (!m_context.GalleryInstalled()) {
        // Photos go to the player's pictures; a headless run keeps them in its data folder, so
        // that test runs never write into anybody's home folder.
        m_context.InstallGallery(std::make_unique<FolderGallery>(
            m_options.window ? FolderGallery::GameFolder() : m_context.Environment().DataFolder() / "gallery"));
        m_ownGallery = true;
    }
    if (m_options.window || m_options.audio) {
        m_context.InstallAudioDevice();  // no device: silent, with one warning
        m_deviceAudio = true;
    }

    if (!m_world.Scenes().LoadSceneNow(sceneIndex)) {
        Log::Error("cannot load the scene " +
                   (m_options.scene.empty() ? std::string("at build index 0") : m_options.scene));
        return 1;
    }
    if (!m_options.screenshotsDir.empty()) std::filesystem::create_directories(m_options.screenshotsDir, ec);

    long long frames = m_options.frames;
    if (frames < 0 && !m_options.window)
        frames = m_options.inputFile.empty() ? GameSession::kDefaultFrames : script.LastFrame() + 1;
    SdlEventPump pump(m_window);
    FrameMeter meter;
    int result = 0;
    Clock::time_point last = Clock::now();
    float realDt = kDefaultDt;
    long long frame = 1, memoryLogged = 0;
    for (; frames < 0 || frame <= frames; ++frame) {
        const Clock::time_point start = Clock::now();
        bool redraw = false;
        if (m_window) {
            SdlEventPump::Result r = pump.PumpAll(m_world);
            if (r.resized && m_renderer->UpdateSize())
                m_world.SetScreenSize({static_cast<float>(m_renderer->Width()), static_cast<float>(m_renderer->Height())});
            redraw = r.redraw;
        }
        script.Apply(m_world, frame);
        m_drewThisFrame = false;
        m_world.Step(m_options.dt ? *m_options.dt : m_window ? realDt : kDefaultDt);
        if (m_world.Keys().WentDown("F3")) m_renderer->SetOverlay(!m_renderer->OverlayOn());

        if (!m_options.screenshotsDir.empty() && m_options.every > 0 && frame % m_options.every == 0) {
            char name[32];
            std::snprintf(name, sizeof(name), "frame_%06lld.png", frame);
            SaveFrame((std::filesystem::path(m_options.screenshotsDir) / name).string());
        }
        const bool last_frame = m_world.QuitRequested() || (frames >= 0 && frame == frames);
        if (last_frame && !m_options.screenshotFile.empty() && !SaveFrame(m_options.screenshotFile)) {
            result = 1;
            break;
        }
        if (m_window && (m_drewThisFrame || redraw)) {
            if (!m_drewThisFrame) m_renderer->Render(m_world);
            m_renderer->Present();
        }

        const Clock::time_point done = Clock::now();
        if (m_window) {
            // Without vsync (or while nothing is presented) keep to about 60 frames a second.
            const double busy = std::chrono::duration<double>(done - start).count();
            if (busy < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - busy) * 1000.0));
        }
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        realDt = std::clamp(static_cast<float>(real), 0.0f, kMaxWindowDt);
        if (meter.Add(std::chrono::duration<double>(done - start).count(), real)) m_renderer->SetOverlayText(meter.Text());
        if (m_options.memoryEvery > 0 && frame % m_options.memoryEvery == 0) {
            LogMemory(m_world, frame);
            memoryLogged = frame;
        }
        if (m_world.QuitRequested()) break;
    }
    // The frame the loop ended on: the one that quit, or the last one run.
    const long long lastFrame = frame <= frames || frames < 0 ? frame : frames;
    if (m_options.memoryEvery > 0 && memoryLogged != lastFrame) LogMemory(m_world, lastFrame);

    // Every orderly end saves what was done, whether the window closed, the script quit or
    // its frames ran out: a scripted run ends as a player's visit does.
    m_world.NotifyAppLeave(AppLeave::Quit);
    if (!m_options.dumpFile.empty() && !SceneDump::WriteFile(m_world, m_options.dumpFile)) return 1;
    return result;
}

}  // namespace

int GameSession::Run(GameContext& context, const GameSessionOptions& options) {
    Session session(context, options);
    return session.Run();
}

}  // namespace Velmora::Platform
