// The cross-promotion fixture (tests/fixtures/crosspromo): a real world with the engine, the
// persisters, the game system and the cross-promotion system with its views (a top strip of
// three slots 100 wide on a 1000 x 1000 canvas, and the pop-up), a data folder of the test's
// own, a recording link opener, and the game's real web client fetching from a real server on
// 127.0.0.1 that answers from a table the test fills. The content is a copy of the fixture
// whose catalogue addresses name that server.
#pragma once
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/VelEngine.h"
#include "crosspromo/BannerIcon.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/PopupIcon.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/CurlHttpClient.h"
#include "platform/GameContext.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace CrossPromo::Testing {

namespace fs = std::filesystem;


class CrossPromoFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;  // exact in binary
    static constexpr const char* kCataloguePath = "/android.json";
    // Short, so that a server that never answers fails a request quickly, and long enough for a
    // sanitizer build on a busy machine to fetch from 127.0.0.1.
    static constexpr Velmora::Platform::HttpClient::Limits kLimits{1'500, 2'500, 3};
    // Only a download that never ends meets this cap; no case comes near it.
    static constexpr std::chrono::seconds kStepCap{15};

    // What the server answers at one path (the query left out).
    struct Answer {
        int status = 200;
        std::string body;
        std::string location;  // a redirect to it when set
        bool held = false;     // answered only once the gate opens
    };

    // The server starts with the fixture, so that the addresses of the test's own members can
    // name its port.
    CrossPromoFixture() : m_server(std::make_unique<Velmora::Testing::LocalHttpServer>()) {
        m_server->Routes().Get(
            ".*", [this](const httplib::Request& req, httplib::Response& res) { Respond(req, res); });
        m_server->Start();
        m_port = m_server->Port();
    }

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
        auto links = std::make_unique<Velmora::Platform::RecordingLinkOpener>();
        m_links = links.get();
        m_context.InstallLinks(std::move(links));
        m_context.InstallHttp(std::make_unique<Velmora::Platform::CurlHttpClient>(kLimits));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_root =
            fs::temp_directory_path() / ("treatworks-crosspromo-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_root);
        m_dir = m_root / "data";
        fs::create_directories(m_dir / "crosspromo");
        m_context.Environment().SetDataFolder(m_dir);
        m_content = m_root / "content";
        fs::copy(fs::path(VELMORA_FIXTURES_DIR) / "crosspromo", m_content, fs::copy_options::recursive);
        PointContentAt(m_port);
    }
    void TearDown() override {
        m_world.reset();
        // The client goes before the server, cancelling what is still out.
        m_context.InstallHttp(nullptr);
        m_server.reset();
        fs::remove_all(m_root);
    }

    // Opens a scene, in a new world (a restart of the app) when there is none.
    void Open(const std::string& scene, bool restart = false) {
        if (restart) m_world.reset();
        if (!m_world) {
            m_world = std::make_unique<Velmora::Platform::World>(m_context);
            m_world->SetScreenSize({1000, 1000});
            ASSERT_TRUE(m_world->Scenes().SetContentFolder(m_content));
        }
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        EXPECT_EQ(m_world->Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
        Step();
    }
    // Opens the first scene, as the app does at start, and lets the download the start asks
    // for finish.
    void Start(const std::string& scene = "menu") {
        Open(scene);
        WaitForDownload();
    }
    // The frame loop finishes web requests before the tasks resume.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world->Step(kDt);
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps frames until `done`, letting the server answer between them while requests are out.
    void StepUntil(const std::function<bool()>& done, const char* what) {
        const auto giveUp = std::chrono::steady_clock::now() + kStepCap;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << what << " never happened";
                return;
            }
            Step();
            if (m_context.Http().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void WaitForDownload() {
        StepUntil([this] { return !Manager().IsDownloading(); }, "the end of the download");
    }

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
    static std::string Png(const Velmora::Platform::Color& colour, int size = 8) {
        const std::vector<std::uint8_t> png = Velmora::Platform::Texture2D(size, size, colour).EncodeToPng();
        return std::string(png.begin(), png.end());
    }
    void WriteIcon(const std::string& name, const Velmora::Platform::Color& colour = {1, 0, 0, 1}) {
        std::ofstream(m_dir / "crosspromo" / name, std::ios::binary) << Png(colour);
    }
    void WriteStored(const std::string& json) { std::ofstream(m_dir / "crosspromo.txt") << json; }
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string StoredText() const { return ReadAll(m_dir / "crosspromo.txt"); }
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

    // The server's address of path.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string Icon(const std::string& name) const { return Url("/icons/" + name); }

    // What the server answers at path from now on (the query of an address plays no part).
    void Serve(const std::string& path, std::string body, int status = 200) {
        Set(path, Answer{status, std::move(body), "", false});
    }
    void Redirect(const std::string& path, std::string location) {
        Set(path, Answer{302, "", std::move(location), false});
    }
    // Answers only once the gate opens (or the server stops): slower than any client waits.
    void Hold(const std::string& path) { Set(path, Answer{200, "late", "", true}); }
    void OpenGate() {
        if (m_server) m_server->OpenGate();
    }
    void ForgetAll() {
        std::lock_guard<std::mutex> lock(m_answersMutex);
        m_answers.clear();
    }
    // Serves the catalogue and a picture for every one of its icons.
    void ServeCatalogue(const Entries& banners, const Entries& popups) {
        Serve(kCataloguePath, Catalogue(banners, popups));
        for (const Entries* list : {&banners, &popups})
            for (const auto& entry : *list) Serve(PathOf(entry.first), Png({0, 0.6f, 1, 1}));
    }
    // Stops the server. The worlds opened from now on fetch from a port where nobody listens
    // (not the server's old one, which anyone may take now), as from a machine that is down.
    void StopServer() {
        m_server.reset();
        m_heldPort = std::make_unique<Velmora::Testing::RefusingPort>();
        PointContentAt(m_heldPort->Port());
    }
    // The paths the server was asked for, in order; and how often one of them.
    std::vector<std::string> Asked() const {
        std::vector<std::string> paths;
        if (m_server)
            for (const auto& r : m_server->Requests()) paths.push_back(r.path);
        return paths;
    }
    int TimesAsked(const std::string& path) const {
        return m_server ? static_cast<int>(m_server->RequestCount(path)) : 0;
    }
    // The path of one of the server's addresses, without its query.
    std::string PathOf(const std::string& url) const {
        std::string path = url.substr(Url("").size());
        return path.substr(0, path.find('?'));
    }

    const std::vector<std::string>& Opened() const { return m_links->Opened(); }

    fs::path m_root;
    fs::path m_dir;
    fs::path m_content;
    Velmora::Platform::GameContext m_context;
    std::unique_ptr<Velmora::Platform::World> m_world;
    Velmora::Platform::RecordingLinkOpener* m_links = nullptr;  // owned by the context

private:
    // Writes the copy's catalogue addresses, which name port 9 in the fixture, with port.
    void PointContentAt(int port) {
        std::string text =
            ReadAll(fs::path(VELMORA_FIXTURES_DIR) / "crosspromo" / "templates" / "crosspromo.json");
        const std::string fixtureHost = "http://127.0.0.1:9/";
        const std::string host = "http://127.0.0.1:" + std::to_string(port) + "/";
        int replaced = 0;
        for (std::size_t at = text.find(fixtureHost); at != std::string::npos;
             at = text.find(fixtureHost, at + host.size()), ++replaced)
            text.replace(at, fixtureHost.size(), host);
        EXPECT_EQ(replaced, 2) << "the Android and the Amazon address";
        std::ofstream(m_content / "templates" / "crosspromo.json", std::ios::trunc) << text;
    }
    void Set(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(m_answersMutex);
        m_answers[path] = std::move(answer);
    }
    // On the server's threads.
    void Respond(const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(m_answersMutex);
            auto it = m_answers.find(req.path);
            if (it == m_answers.end()) {
                res.status = 404;
                res.set_content("no such file", "text/plain");
                return;
            }
            answer = it->second;
        }
        if (answer.held) m_server->WaitAtGate();
        res.status = answer.status;
        if (!answer.location.empty()) res.set_header("Location", answer.location);
        res.set_content(answer.body, "application/octet-stream");
    }

    std::mutex m_answersMutex;
    std::map<std::string, Answer> m_answers;
    // Declared after what its handlers use, so that it stops first.
    std::unique_ptr<Velmora::Testing::LocalHttpServer> m_server;
    std::unique_ptr<Velmora::Testing::RefusingPort> m_heldPort;
    int m_port = 0;
};

}  // namespace CrossPromo::Testing
