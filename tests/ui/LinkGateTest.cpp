// The grown-ups' gate in front of every link that leaves the game: the link opener asks it
// before anything reaches the platform, its view (the shipped template) passes only on the
// three digits it spells out, and every link-opening button of every shipped scene goes
// through it, the cross promotion's app icons among them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/VelEngine.h"
#include "crosspromo/BannerIcon.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/PopupIcon.h"
#include "game/OTWButton.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/LinkGate.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/RandomGenerator.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/components/UrlButton.h"
#include "support/ConsentGiven.h"
#include "ui/LinkGateSystem.h"
#include "ui/LinkGateView.h"

namespace Velmora::UI {
namespace {

namespace fs = std::filesystem;
using Platform::RecordingLinkOpener;

// --- the link opener and a gate ---

class TestGate : public Platform::Behaviour, public Platform::LinkGate {
public:
    // IsOn() hands this to the link opener: set to false, links go straight through and Ask() is
    // not called.
    bool on = true;
    std::vector<std::string> asked;
    bool IsOn() const override { return on; }
    // Keeps the address and answers true without opening anything, so Open() reports success while
    // the link still waits for Pass().
    bool Ask(const std::string& url) override {
        asked.push_back(url);
        return true;
    }
    // Plays the right answer for the latest address asked. It needs an earlier Ask(), as back() on
    // an empty vector is undefined.
    bool Pass(Platform::LinkOpener& opener) { return OpenPassed(opener, asked.back()); }
};

class LinkOpenerGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto links = std::make_unique<RecordingLinkOpener>();
        // Taken before the move, which leaves links empty. The context owns the opener from then
        // on, and the tests read through this pointer what it recorded.
        m_links = links.get();
        m_world.Context().InstallLinks(std::move(links));
        m_gate = m_world.CreateObject("Gate")->AddBehaviour<TestGate>();
        m_world.Context().InstallLinkGate(m_gate);
    }
    Platform::LinkOpener& Links() { return m_world.Context().Links(); }

    Platform::World m_world;
    RecordingLinkOpener* m_links = nullptr;
    TestGate* m_gate = nullptr;
};

TEST_F(LinkOpenerGateTest, ALinkWaitsForItsGateAndOpensOnlyWhenItIsPassed) {
    // True means only that the link was accepted; the recorder stays empty until the gate is
    // passed.
    EXPECT_TRUE(Links().Open("https://example.com/games"));
    EXPECT_TRUE(m_links->Opened().empty());
    ASSERT_EQ(m_gate->asked, std::vector<std::string>{"https://example.com/games"});
    // OpenPassed() leads past the gate; another Open() would only ask again, as the gate is still
    // on.
    EXPECT_TRUE(m_gate->Pass(Links()));
    EXPECT_EQ(m_links->Opened(), std::vector<std::string>{"https://example.com/games"});
}

TEST_F(LinkOpenerGateTest, ARefusedLinkNeverReachesTheGate) {
    Platform::LogCapture log;
    // The address is refused before the gate comes into play, so nobody is asked about a link that
    // could not open anyway; one warning is the only trace.
    EXPECT_FALSE(Links().Open("file:///etc/passwd"));
    EXPECT_TRUE(m_gate->asked.empty());
    EXPECT_TRUE(m_links->Opened().empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
}

TEST_F(LinkOpenerGateTest, AGateSwitchedOffLetsLinksStraightThrough) {
    m_gate->on = false;
    EXPECT_TRUE(Links().Open("market://details?id=com.example.game"));
    EXPECT_TRUE(m_gate->asked.empty());
    EXPECT_EQ(m_links->Opened(), std::vector<std::string>{"market://details?id=com.example.game"});
}

TEST_F(LinkOpenerGateTest, ANewOpenerKeepsTheGate) {
    auto other = std::make_unique<RecordingLinkOpener>();
    RecordingLinkOpener* second = other.get();
    // Swapped in after the gate was installed. Had the new opener come without the gate, the
    // address would land in second at once and asked would stay empty.
    m_world.Context().InstallLinks(std::move(other));
    EXPECT_TRUE(Links().Open("https://example.com/"));
    EXPECT_TRUE(second->Opened().empty());
    EXPECT_EQ(m_gate->asked.size(), 1u);
}

// --- the shipped gate over the shipped scenes ---

class ShippedGateTest : public ::testing::Test {
protected:
    // Everything a scene may look up is in place before the first load: registered types, the
    // stored consent and promotion files, the data folder and the recording opener.
    void SetUp() override {
        Platform::RegisterPlatformTypes(m_context.Types());
        RegisterFrameworkTypes(m_context.Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
        // Process id and test name keep runs side by side apart, and the removal below clears what
        // an aborted run with the same id left behind.
        m_dir = fs::temp_directory_path() / ("velmora-gate-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        // The consent panel of a first start would cover every scene's buttons.
        Testing::GiveConsent(m_dir);
        // Apps to promote, stored by an earlier run: the banner's icons are links too.
        fs::create_directories(m_dir / "crosspromo");
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement. Later tests count on its content: two banner entries and the pop-up's
        // address.
        std::ofstream(m_dir / "crosspromo.txt")
            << R"({"banners":[{"img":"https://h/a.png","url":"https://example.com/a"},)"
               R"({"img":"https://h/b.png","url":"market://details?id=com.example.b"}],)"
               R"("popups":[{"img":"https://h/p.png","url":"https://example.com/p"}]})";
        // The names match the last part of the img addresses above, so each stored app has its
        // picture on disk.
        for (const char* name : {"a.png", "b.png", "p.png"}) {
            const auto png = Platform::Texture2D(32, 32, Platform::Color{1, 0.5f, 0, 1}).EncodeToPng();
            std::ofstream(m_dir / "crosspromo" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        m_context.Environment().SetDataFolder(m_dir);
        auto links = std::make_unique<RecordingLinkOpener>();
        m_links = links.get();
        m_context.InstallLinks(std::move(links));
        // The seed is set through a static call and is not tied to this fixture, so TearDown() has
        // to take it back.
        Platform::Guid::SeedAll(11);
        m_world = std::make_unique<Platform::World>(m_context);
        ASSERT_TRUE(m_world->Scenes().SetContentFolder(VELMORA_CONTENT_DIR));
    }
    // The world goes first, while the context it was built on and the data folder still exist; the
    // folder goes last.
    void TearDown() override {
        m_world.reset();
        Platform::Guid::UnseedAll();
        fs::remove_all(m_dir);
    }

    // A failed ASSERT leaves only this helper, so the test itself runs on after a scene that did
    // not load.
    void Load(const std::string& scene) {
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene)) << scene;
        Step(3);
    }
    void Step(int frames = 1) {
        // A frame is 0.05 s, so Step(10) is half a second and Step(50) is 2.5 s.
        for (int i = 0; i < frames; ++i) m_world->Step(1.0f / 20.0f);
    }
    // The middle of the object's own rect, carried into world space, so a tap hits the centre
    // wherever the pivot lies.
    static Platform::Vector2 Centre(const Platform::SceneObject& o) {
        return o.Rect().WorldMatrix().Apply(o.Rect().ComputedRect().Center());
    }
    // Press and release fall into separate frames, so the press is handled before the release
    // arrives.
    void TapAt(Platform::Vector2 pos) {
        m_world->Pointers().Down(0, pos);
        Step();
        m_world->Pointers().Up(0, pos);
        Step();
    }
    void Tap(const Platform::SceneObject& o) { TapAt(Centre(o)); }

    // Null while there is no engine or no gate system, so Showing() can be asked at any time;
    // TapKey() and the cancel taps need a view.
    LinkGateView* View() const {
        auto* engine = m_context.Engine();
        if (!engine) return nullptr;
        auto* system = engine->Object().GetBehaviourInChildren<LinkGateSystem>();
        return system ? system->View() : nullptr;
    }
    // The view's own flag is not enough: under a switched-off parent it could say showing while
    // nobody sees it.
    bool Showing() const { return View() && View()->IsShowing() && View()->Object().ActiveInHierarchy(); }
    // Digits count from 1 and the keys from index 0: digit 3 taps m_keys[2]. Digit 0 would index
    // far out of range.
    void TapKey(int digit) { Tap(*View()->m_keys[static_cast<std::size_t>(digit - 1)].Get()); }
    void PassGate() {
        ASSERT_TRUE(Showing());
        // A copy, so the loop keeps its digits even though the last right key closes the gate.
        const auto asked = View()->Asked();
        for (int digit : asked) TapKey(digit);
    }

    // Every object of the running scene that opens a link when tapped, and what it opens.
    struct LinkButton {
        Platform::SceneObject* object;
        std::string path;
    };
    // The scene sweep taps only what is listed here, so a new kind of link button has to be added
    // or it goes untested. The pointers last only as long as the loaded scene.
    std::vector<LinkButton> LinkButtons() const {
        std::vector<LinkButton> found;
        for (const auto& root : m_world->Roots()) {
            for (auto* b : root->GetBehavioursInChildren<Pretend::UrlButton>(false))
                found.push_back({&b->Object(), b->Object().Path()});
            // Buttons of this type serve many handlers; the handler's name picks out those that
            // open a link.
            for (auto* b : root->GetBehavioursInChildren<Oakhaven::Treatworks::OTWButton>(false))
                if (b->m_handler == "OnMoreGames1") found.push_back({&b->Object(), b->Object().Path()});
            for (auto* b : root->GetBehavioursInChildren<CrossPromo::BannerIcon>(false))
                found.push_back({&b->Object(), b->Object().Path()});
        }
        return found;
    }

    fs::path m_dir;
    // Declared before m_world, which is built on it, so it is also destroyed after it.
    Platform::GameContext m_context;
    RecordingLinkOpener* m_links = nullptr;
    std::unique_ptr<Platform::World> m_world;
};

TEST_F(ShippedGateTest, EveryLinkButtonOfEveryShippedSceneShowsTheGateAndOpensOnlyWhenItIsPassed) {
    int buttons = 0, bannerIcons = 0;
    for (const std::string& scene : m_world->Scenes().BuildList()) {
        SCOPED_TRACE(scene);
        Load(scene);
        Step(50);  // the banner strip slides in 2 s after a scene opens where it may show
        for (const LinkButton& button : LinkButtons()) {
            SCOPED_TRACE(button.path);
            ++buttons;
            bannerIcons += button.object->GetBehaviour<CrossPromo::BannerIcon>() != nullptr;
            // The recorder keeps its links over all buttons and scenes, so each button is measured
            // against the count just before its tap.
            const std::size_t before = m_links->Opened().size();
            Tap(*button.object);
            ASSERT_TRUE(Showing()) << "a tap on a link button shows the gate";
            Step(10);
            EXPECT_EQ(m_links->Opened().size(), before) << "nothing opens while the gate waits";
            // Cancelled: back to the game with nothing opened.
            Tap(*View()->m_cancelButton.Get());
            EXPECT_FALSE(Showing());
            EXPECT_EQ(m_links->Opened().size(), before);
            EXPECT_EQ(m_world->Scenes().ActiveSceneName(), scene) << "the game goes on in its scene";
            // Passed: the link opens, once.
            Tap(*button.object);
            PassGate();
            EXPECT_FALSE(Showing());
            // Exactly one more: a link opened twice, or the cancelled one opening late, would fail
            // here.
            EXPECT_EQ(m_links->Opened().size(), before + 1);
        }
    }
    EXPECT_GE(buttons, 1) << "the menu's more-games button at least";
    // An exact count over all scenes: the same strip showing in a second scene would make it 4.
    EXPECT_EQ(bannerIcons, 2) << "the two stored apps in the menu's banner";
}

TEST_F(ShippedGateTest, ThePopUpsAppIconShowsTheGateAndOpensOnlyWhenItIsPassed) {
    Load("menu");
    // The shipped game has its ads off, so its pop-up never opens by itself; a build with ads
    // on opens it over the menu, and its icon goes through the gate too.
    auto* manager = Core::VelEngine::Instance()->GetSystem<CrossPromo::CrossPromoManager>();
    ASSERT_NE(manager, nullptr);
    CrossPromo::CrossPromoPopup* popup = manager->m_popup.Get();
    ASSERT_NE(popup, nullptr);
    popup->Show(0);
    Step(10);
    CrossPromo::PopupIcon* icon = popup->m_icon.Get();
    ASSERT_TRUE(icon && icon->Object().ActiveInHierarchy()) << "the pop-up shows its app";
    Tap(icon->Object());
    ASSERT_TRUE(Showing());
    Step(10);
    EXPECT_TRUE(m_links->Opened().empty());
    PassGate();
    // The pop-up address stored in SetUp(); a banner's address would not match.
    EXPECT_EQ(m_links->Opened(), std::vector<std::string>{"https://example.com/p"});
}

TEST_F(ShippedGateTest, AWrongKeyClosesTheGateWithNothingOpened) {
    Load("menu");
    ASSERT_FALSE(LinkButtons().empty());
    Tap(*LinkButtons().front().object);
    ASSERT_TRUE(Showing());
    const std::array<int, LinkGateView::kDigits> asked = View()->Asked();
    // Fetched while the gate is up, because the late keys below are pressed on the view directly:
    // a tap could no longer reach them, and it is the view's own refusal that counts.
    LinkGateView& view = *View();
    TapKey(asked[0]);
    EXPECT_TRUE(Showing()) << "a right key keeps it open";
    // The next digit, wrapping at the end, so it is a real key and differs from the right one.
    // With nine keys, 4 gives 5 and 9 gives 1.
    const int wrong = asked[1] % LinkGateView::kKeys + 1;
    TapKey(wrong);
    EXPECT_FALSE(Showing());
    // Too late: the keys of a closed gate do nothing.
    view.PressKey(asked[1]);
    // Together with asked[0], tapped earlier, these complete the right digits, so a closed gate
    // that kept its progress would open the link here.
    view.PressKey(asked[2]);
    Step(5);
    EXPECT_TRUE(m_links->Opened().empty());
}

TEST_F(ShippedGateTest, WhileTheGateShowsNothingUnderItHearsATouch) {
    Load("menu");
    Tap(*LinkButtons().front().object);
    ASSERT_TRUE(Showing());
    // The play button and the more-games button lie under the shade.
    Platform::SceneObject* play = m_world->FindByPath("Canvas/PlayButton");
    ASSERT_NE(play, nullptr);
    Tap(*play);
    Tap(*LinkButtons().front().object);
    // Two seconds, time for a scene change to show if the play button had heard its tap.
    Step(40);
    EXPECT_EQ(m_world->Scenes().ActiveSceneName(), "menu");
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(m_links->Opened().empty());
}

TEST_F(ShippedGateTest, AChildsRandomTapsAndHoldsNeverOpenALink) {
    Load("menu");
    // A fixed seed repeats the same positions and hold times. Another seed or key layout gives
    // another run, in which three right keys in a row could come up by luck.
    Platform::RandomGenerator random(20240611);
    const Platform::Vector2 screen = m_world->ScreenSize();
    int showings = 0;
    for (int gesture = 0; gesture < 600; ++gesture) {
        if (!Showing()) {
            // With the gate closed, a gesture can reach the game and leave the menu, so the menu
            // is loaded again before its link button is tapped.
            if (m_world->Scenes().ActiveSceneName() != "menu") Load("menu");
            Tap(*LinkButtons().front().object);
            ++showings;
        }
        const Platform::Vector2 pos{random.Range(0.0f, screen.x), random.Range(0.0f, screen.y)};
        m_world->Pointers().Down(0, pos);
        Step(random.Range(1, 40));  // a tap or a hold of up to two seconds
        m_world->Pointers().Up(0, pos);
        Step();
    }
    EXPECT_TRUE(m_links->Opened().empty());
    // The first gesture always counts one showing, so more than one proves that the gate closed in
    // between.
    EXPECT_GT(showings, 1) << "the taps closed the gate again and again";
}

}  // namespace
}  // namespace Velmora::UI
