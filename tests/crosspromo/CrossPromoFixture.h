// The cross-promotion fixture (tests/fixtures/crosspromo): a real world with the engine, the
// persisters, the game system and the cross-promotion system with its views (a top strip of
// three slots 100 wide on a 1000 x 1000 canvas, and the pop-up), a data folder of the test's
// own, a recording link opener and a web client that answers from a table.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CannedHttpClient.h"
#include "core/VelEngine.h"
#include "crosspromo/BannerIcon.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/PopupIcon.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"

namespace CrossPromo::Testing {

namespace fs = std::filesystem;

class CrossPromoFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;  // exact in binary
    static constexpr const char* kCatalogueUrl = "http://127.0.0.1:9/android.json";

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
        auto links = std::make_unique<Velmora::Platform::RecordingLinkOpener>();
        m_links = links.get();
        m_context.InstallLinks(std::move(links));
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = fs::temp_directory_path() / ("treatworks-crosspromo-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "crosspromo");
        m_context.Environment().SetDataFolder(m_dir);
        m_http = std::make_shared<CannedHttpClient>();
    }
    void TearDown() override {
        m_world.reset();
        fs::remove_all(m_dir);
    }

    // Opens a scene, in a new world (a restart of the app) when there is none.
    void Open(const std::string& scene, bool restart = false) {
        if (restart) m_world.reset();
        if (!m_world) {
            m_world = std::make_unique<Velmora::Platform::World>(m_context);
            m_world->SetScreenSize({1000, 1000});
            ASSERT_TRUE(m_world->Scenes().SetContentFolder(fs::path(VELMORA_FIXTURES_DIR) / "crosspromo"));
        }
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        EXPECT_EQ(m_world->Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
        Step();
    }
    // Opens the first scene and gives the system its web client, as the app will at start.
    void Start(const std::string& scene = "menu") {
        Open(scene);
        Manager().UseHttpClient(m_http);
    }
    // Web requests are finished before the tasks resume, as the frame loop does.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_http->Poll();
            m_world->Step(kDt);
        }
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    CrossPromoManager& Manager() const {
        auto* manager = Velmora::Core::VelEngine::Instance()->GetSystem<CrossPromoManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    CrossPromoPersister& Persister() const { return *Manager().Persister(); }
    CrossPromoBanner& Banner() const { return *Manager().m_banner.Get(); }
    CrossPromoPopup& Popup() const { return *Manager().m_popup.Get(); }
    BannerIcon& Slot(int i) const { return *Banner().m_icons[static_cast<std::size_t>(i)].Get(); }
    PopupIcon& PopIcon() const { return *Popup().m_icon.Get(); }

    // A small picture of one colour, PNG encoded.
    static std::vector<unsigned char> Png(const Velmora::Platform::Color& colour, int size = 8) {
        const std::vector<std::uint8_t> png = Velmora::Platform::Texture2D(size, size, colour).EncodeToPng();
        return std::vector<unsigned char>(png.begin(), png.end());
    }
    void WriteIcon(const std::string& name, const Velmora::Platform::Color& colour = {1, 0, 0, 1}) {
        const auto png = Png(colour);
        std::ofstream(m_dir / "crosspromo" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void WriteStored(const std::string& json) { std::ofstream(m_dir / "crosspromo.txt") << json; }
    std::string StoredText() const {
        std::ifstream in(m_dir / "crosspromo.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A catalogue of "banners" and "popups" entries given as (image address, link) pairs.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    static std::string Catalogue(const Entries& banners, const Entries& popups) {
        auto list = [](const Entries& entries) {
            std::string s = "[";
            for (std::size_t i = 0; i < entries.size(); ++i)
                s += (i ? "," : "") + std::string("{\"img\":\"") + entries[i].first + "\",\"url\":\"" +
                     entries[i].second + "\"}";
            return s + "]";
        };
        return "{\"banners\":" + list(banners) + ",\"popups\":" + list(popups) + "}";
    }
    static std::string Icon(const std::string& name) { return "http://127.0.0.1:9/icons/" + name; }
    // Serves the catalogue and a picture for every one of its icons.
    void ServeCatalogue(const Entries& banners, const Entries& popups) {
        m_http->Serve(kCatalogueUrl, Catalogue(banners, popups));
        for (const Entries* list : {&banners, &popups})
            for (const auto& entry : *list) m_http->Serve(entry.first, Png({0, 0.6f, 1, 1}));
    }
    const std::vector<std::string>& Opened() const { return m_links->Opened(); }

    fs::path m_dir;
    Velmora::Platform::GameContext m_context;
    std::unique_ptr<Velmora::Platform::World> m_world;
    std::shared_ptr<CannedHttpClient> m_http;
    Velmora::Platform::RecordingLinkOpener* m_links = nullptr;  // owned by the context
};

}  // namespace CrossPromo::Testing
