// The consent panel in a fixture scene run by a real world: it appears after its delay at the
// first start, locks its buttons while it fades, takes every tap meant for the scene until
// accepted, and stays away once accepted (privacypolicy.txt), also after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "privacy/PrivacyPolicyButton.h"
#include "privacy/PrivacyPolicyManager.h"
#include "privacy/PrivacyPolicyPersister.h"
#include "support/FileText.h"
#include "support/ServicesFixture.h"

namespace {

using PrivacyPolicy::PrivacyPolicyButton;
using PrivacyPolicy::PrivacyPolicyManager;
using PrivacyPolicy::PrivacyPolicyPersister;
using Velmora::Platform::Vector2;
using Velmora::Testing::ReadJson;

// Screen points of the fixture's buttons (1000 x 1000, the panel's centre at 500, 500).
constexpr Vector2 kPrivacyAt{500, 700};
constexpr Vector2 kTermsAt{500, 500};
constexpr Vector2 kAcceptAt{500, 250};
// Away from the three buttons; a tap here reaches the scene and is heard as ev_played when no
// panel is in the way.
constexpr Vector2 kSceneAt{100, 900};

// Shorthands over the services fixture for the consent tests. Consent dereferences the system
// without a check, so a scene has to be opened before any helper that goes through it is called.
class PrivacyPolicyManagerTest : public Velmora::Testing::ServicesFixture {
protected:
    PrivacyPolicyManager& Consent() const { return *System<PrivacyPolicyManager>(); }
    // The panel is a root of its own only while it is to be shown.
    bool PanelShown() const { return Consent().Object().ActiveSelf(); }
    float ContentAlpha() const { return Consent().m_content->Alpha(); }
    // Reads the file itself, not the persister's memory. True means not yet accepted; a file
    // without the flag reads as false.
    bool StoredFirstStart() const { return ReadJson(DataFile("privacypolicy.txt")).value("m_firstStart", false); }
    // The 1 s delay and the half-second appear tween, with a frame to spare.
    void UntilShown() { Step(14); }
};

TEST_F(PrivacyPolicyManagerTest, TheFirstStartShowsThePanelAfterItsDelayWithItsButtonsLockedUntilThen) {
    Open("stage");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(m_world->Roots().back().get(), &Consent().Object()) << "drawn over the scene";
    EXPECT_FLOAT_EQ(ContentAlpha(), 0.0f) << "transparent while it waits";
    EXPECT_TRUE(Consent().IsLocked());
    // Seven steps stay inside the delay, the eighth ends it and five more complete the fade: 13 in
    // all, one fewer than UntilShown takes.
    Step(7);
    EXPECT_TRUE(Consent().IsWaitingToAppear()) << "a second has not passed yet";
    Step();
    EXPECT_FALSE(Consent().IsWaitingToAppear()) << "the delay is over";
    EXPECT_TRUE(Consent().IsLocked()) << "still appearing";
    Step(5);
    EXPECT_FALSE(Consent().IsLocked());
    EXPECT_FLOAT_EQ(ContentAlpha(), 1.0f);
    // Showing the panel does not clear the flag; only accepting does.
    EXPECT_TRUE(StoredFirstStart());
}

TEST_F(PrivacyPolicyManagerTest, PressesBeforeThePanelHasAppearedDoNothingNotEvenTheSquash) {
    Open("stage");
    Velmora::Platform::SceneObject* accept = Consent().Object().Find("Content/Accept");
    ASSERT_NE(accept, nullptr);
    // Pressed and released on Accept while the panel is still waiting, with a step after each so
    // that both are handled.
    m_world->Pointers().Down(0, kAcceptAt);
    Step();
    EXPECT_FLOAT_EQ(accept->Rect().LocalScale().x, 1.0f);
    m_world->Pointers().Up(0, kAcceptAt);
    Step();
    EXPECT_TRUE(StoredFirstStart());
    // The early press must not hold back the panel either: it still appears in its usual time.
    UntilShown();
    EXPECT_TRUE(PanelShown());
}

TEST_F(PrivacyPolicyManagerTest, APressSquashesTheButtonAndLettingGoBringsItBack) {
    Open("stage");
    UntilShown();
    Velmora::Platform::SceneObject* terms = Consent().Object().Find("Content/Terms");
    ASSERT_NE(terms, nullptr);
    m_world->Pointers().Down(0, kTermsAt);
    Step();
    // The squash is set within one step of the press, and undone within one step of the release.
    EXPECT_FLOAT_EQ(terms->Rect().LocalScale().x, 0.95f);
    m_world->Pointers().Up(0, kTermsAt);
    Step();
    EXPECT_FLOAT_EQ(terms->Rect().LocalScale().x, 1.0f);
}

struct LinkCase {
    const char* name;
    Vector2 at;
    const char* link;
};

class PrivacyLinkTest : public PrivacyPolicyManagerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PrivacyLinkTest, ALinkOpensItsDocumentAndDoesNotAccept) {
    Open("stage");
    UntilShown();
    TapAt(GetParam().at);
    ASSERT_EQ(OpenedLinks().size(), 1u);
    EXPECT_EQ(OpenedLinks().front(), GetParam().link);
    // An accepted panel is gone well within ten steps, so one that is still shown afterwards was
    // not accepted by the tap.
    Step(10);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(StoredFirstStart());
}

INSTANTIATE_TEST_SUITE_P(Links, PrivacyLinkTest,
                         ::testing::Values(LinkCase{"PrivacyPolicy", kPrivacyAt, "https://example.test/privacy"},
                                           LinkCase{"TermsOfService", kTermsAt, "https://example.test/terms"}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(PrivacyPolicyManagerTest, AcceptingIsWrittenBeforeThePanelFadesAndThePanelGoesForGood) {
    Open("stage");
    UntilShown();
    TapAt(kAcceptAt);
    // Checked before any further step, while the panel is still up: the write must not wait for
    // the end of the fade.
    EXPECT_FALSE(StoredFirstStart()) << "written at once, so quitting during the fade still counts";
    EXPECT_TRUE(PanelShown()) << "still fading";
    EXPECT_TRUE(Consent().IsLocked());
    // The link button is still on screen at this point, so only the lock keeps the tap from
    // opening its document.
    TapAt(kPrivacyAt);
    EXPECT_TRUE(OpenedLinks().empty()) << "locked while it fades";
    Step(4);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Consent().IsTweening());

    // The services start again on the files left by the first run. The panel is checked at once
    // and again after its usual delay, in case it would only appear late.
    Open("stage", true);
    EXPECT_FALSE(PanelShown()) << "a restart after accepting shows no panel";
    UntilShown();
    EXPECT_FALSE(PanelShown());
}

TEST_F(PrivacyPolicyManagerTest, UntilAcceptedTheSceneUnderThePanelTakesNoTaps) {
    Open("stage");
    // The content is still fully transparent now, but the panel must already take the tap.
    TapAt(kSceneAt);
    EXPECT_EQ(Heard().Count("play/ev_played"), 0) << "not while it waits to appear";
    UntilShown();
    TapAt(kSceneAt);
    EXPECT_EQ(Heard().Count("play/ev_played"), 0) << "not while it is shown";
    TapAt(kAcceptAt);
    // Longer than the four steps that finish the fade in the accepting test, so the panel is gone
    // before the next tap.
    Step(6);
    TapAt(kSceneAt);
    // A count of exactly one also shows that the earlier taps were dropped, not kept and delivered
    // late.
    EXPECT_EQ(Heard().Count("play/ev_played"), 1) << "accepted, the scene takes taps";
}

TEST_F(PrivacyPolicyManagerTest, ThePanelStaysOverTheNextSceneUntilAccepted) {
    Open("stage");
    ASSERT_TRUE(m_world->Scenes().LoadSceneNow("next"));
    Step();
    EXPECT_TRUE(PanelShown());
    // The last root is drawn on top, so the panel has to be behind none of the new scene's roots.
    EXPECT_EQ(m_world->Roots().back().get(), &Consent().Object());
}

TEST_F(PrivacyPolicyManagerTest, WithTheGameSystemsSwitchOffThePanelNeverShowsAndTheFlagStays) {
    Open("consent_off");
    EXPECT_FALSE(PanelShown());
    UntilShown();
    EXPECT_FALSE(PanelShown());
    // The scene takes the tap without any consent given, and the flag stays true because nothing
    // was accepted.
    TapAt(kSceneAt);
    EXPECT_EQ(Heard().Count("play/ev_played"), 1);
    EXPECT_TRUE(StoredFirstStart());
}

TEST_F(PrivacyPolicyManagerTest, AMissingFileIsCreatedAtStartAndThePanelShows) {
    Open("stage");
    // The file on disk and the persister's value in memory must agree after the start.
    EXPECT_TRUE(StoredFirstStart());
    EXPECT_TRUE(Persister<PrivacyPolicyPersister>()->FirstStart());
    EXPECT_TRUE(PanelShown());
}

TEST_F(PrivacyPolicyManagerTest, SavingAllPersistersDoesNotWriteTheConsentFile) {
    Open("stage");
    // Overwritten by hand after the start, with a field the persister does not know. If SaveAll
    // wrote this file, the extra field would be lost and the text would differ.
    std::ofstream(DataFile("privacypolicy.txt")) << R"({"m_firstStart":true,"hand":1})";
    System<Velmora::Serialization::GamePersisters>()->SaveAll();
    EXPECT_EQ(Velmora::Testing::ReadText(DataFile("privacypolicy.txt")), R"({"m_firstStart":true,"hand":1})");
}

struct BadConsentCase {
    const char* name;
    const char* text;
};

class PrivacyBadFileTest : public PrivacyPolicyManagerTest, public ::testing::WithParamInterface<BadConsentCase> {};

TEST_P(PrivacyBadFileTest, AnUnreadableFileIsMovedAsideAndThePanelShowsAgain) {
    // Written before the scene opens, because the file is read at the start; the log capture also
    // has to exist by then to catch the message.
    std::ofstream(DataFile("privacypolicy.txt")) << GetParam().text;
    Velmora::Platform::LogCapture log;
    Open("stage");
    EXPECT_EQ(FilesAside("privacypolicy.txt").size(), 1u) << "kept, never deleted";
    EXPECT_EQ(log.CountContaining("privacypolicy.txt is unreadable"), 1);
    EXPECT_TRUE(StoredFirstStart()) << "a new record is written";
    EXPECT_TRUE(PanelShown());
}

// Three ways to be unreadable: JSON that breaks off inside a value, valid JSON that is a string
// and not an object, and no text at all.
INSTANTIATE_TEST_SUITE_P(Files, PrivacyBadFileTest,
                         ::testing::Values(BadConsentCase{"Truncated", R"({"m_firstStart":fal)"},
                                           BadConsentCase{"NotAnObject", "\"accepted\""},
                                           BadConsentCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<BadConsentCase>& info) { return std::string(info.param.name); });

}  // namespace
