// A world of its own over the built game content, drawn offscreen at the content's reference
// resolution, for benchmarks of the shipped scenes. Its own data folder goes with it; random
// draws are seeded once, so every run sees the same effects. Step() tells whether the frame
// was drawn.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"

namespace Velmora::Bench {

class ShippedSceneBench {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // `name` names the data folder; `render`: draw every frame.
    ShippedSceneBench(const std::string& name, bool render) {
        using namespace Velmora::Platform;
        RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_world.Context().Types());
        static const bool once = [] {
            Log::SetStderrLevel(LogLevel::Error);
            Guid::SeedAll(1);
            return true;
        }();
        (void)once;
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("velmora-" + name + "-bench-" + std::to_string(::getpid()));
        m_world.Context().Environment().SetDataFolder(m_dataDir);
        if (!m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR)) {
            m_error = "cannot use the content folder " + std::string(VELMORA_CONTENT_DIR);
            return;
        }
        const Vector2 size = m_world.Scenes().Settings().referenceResolution;
        m_renderer = std::make_unique<SdlRenderer>(static_cast<int>(size.x), static_cast<int>(size.y));
        m_world.SetScreenSize(
            {static_cast<float>(m_renderer->Width()), static_cast<float>(m_renderer->Height())});
        if (render) m_world.SetRenderCallback([this] { m_drew = m_renderer->RenderIfChanged(m_world); });
    }
    ~ShippedSceneBench() {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    ShippedSceneBench(const ShippedSceneBench&) = delete;
    ShippedSceneBench& operator=(const ShippedSceneBench&) = delete;

    const std::string& Error() const { return m_error; }
    int Width() const { return m_renderer ? m_renderer->Width() : 0; }
    int Height() const { return m_renderer ? m_renderer->Height() : 0; }

    bool Step() {
        m_drew = false;
        m_world.Step(kDt);
        return m_drew;
    }

    // The centre of an object on screen, where a finger presses it.
    static Platform::Vector2 CentreOf(const Platform::SceneObject& object) {
        const Platform::LayoutRect& rect = object.Rect();
        return rect.WorldMatrix().Apply(rect.ComputedRect().Center());
    }

protected:
    Platform::World m_world;
    std::string m_error;

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<Platform::SdlRenderer> m_renderer;
    bool m_drew = false;
};

}  // namespace Velmora::Bench
