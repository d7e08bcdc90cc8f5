// The rate prompt in a fixture scene run by a real world: moments counted by the counter
// component, prompts asked for by the show component, answers by the prompt's own buttons,
// the state kept in ratedata.txt across restarts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Log.h"
#include "rategame/RateGameButton.h"
#include "rategame/RateGameManager.h"
#include "rategame/RatePersister.h"
#include "support/FileText.h"
#include "support/ServicesFixture.h"

namespace {

using RateGameSystem::RateGameButton;
using RateGameSystem::RateGameManager;
using RateGameSystem::RatePersister;
using Velmora::Testing::ReadJson;

// Runs the rate prompt in a full world: each test opens a fixture scene, sends events such as
// ev_treat_done, ev_ask_counted and ev_ask_now, and presses the prompt's buttons. What came of it
// is read in three places: whether the prompt object is active, the persister's record in memory,
// and ratedata.txt on disk. A file planted by a test has to be written before Open, because the
// record is loaded or created when the world starts. Two parameterised suites repeat one path for
// the three buttons and for three kinds of broken file.
constexpr const char* kAndroidLink = "market://details?id=example.test.android";

class RateGameManagerTest : public Velmora::Testing::ServicesFixture {
protected:
    // The file has to be there before a test calls Open, so that the first world already finds the
    // consent.
    void SetUp() override {
        ServicesFixture::SetUp();
        // Consent given in an earlier run: the consent panel would take the scene's taps.
        std::ofstream(DataFile("privacypolicy.txt")) << R"({"m_firstStart":false})";
    }
    RateGameManager& Rate() const { return *System<RateGameManager>(); }
    RatePersister& Store() const { return *Persister<RatePersister>(); }
    // A root of its own, over the scene.
    Velmora::Platform::SceneObject& Prompt() const { return *Rate().m_viewObj; }
    bool PromptShown() const { return Prompt().ActiveSelf(); }
    // An object that is not found fails the test but does not stop it, and the result is then
    // null. Callers therefore check the pointer before they click.
    RateGameButton* Button(const std::string& name) const {
        Velmora::Platform::SceneObject* button = Prompt().Find(name);
        EXPECT_NE(button, nullptr) << name;
        return button ? button->GetBehaviour<RateGameButton>() : nullptr;
    }
    // The tests count on three moments being enough for a counted ask: two stay below it, the
    // third reaches it.
    void Moments(int n) {
        for (int i = 0; i < n; ++i) Send("ev_treat_done");
    }
    // A tap on one of the prompt's buttons, then long enough for its press tween to end.
    void Answer(const std::string& button) {
        if (RateGameButton* b = Button(button)) b->Click();
        // Two steps are a quarter of a second, so eight make one second, twice the length of the
        // press.
        Step(8);
    }
};

TEST_F(RateGameManagerTest, ACountedAskOpensThePromptOnlyOnceEnoughMomentsWereCounted) {
    Open("stage");
    Send("ev_ask_counted");
    EXPECT_FALSE(PromptShown()) << "nothing counted yet";
    Moments(2);
    Send("ev_ask_counted");
    EXPECT_FALSE(PromptShown()) << "two of three";
    EXPECT_EQ(Heard().Count("goodmoments/ev_rate_ready"), 0);
    Moments(1);
    EXPECT_EQ(Heard().Count("goodmoments/ev_rate_ready"), 1) << "the third moment reaches the count";
    Send("ev_ask_counted");
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(Store().RateGameCount(), 0) << "showing starts the count again";
}

TEST_F(RateGameManagerTest, AnAskWithoutTheCountOpensThePromptWhateverTheCount) {
    Open("stage");
    Send("ev_ask_now");
    EXPECT_TRUE(PromptShown());
}

TEST_F(RateGameManagerTest, ThePromptIsDrawnOverTheSceneAndSwallowsItsTaps) {
    Open("stage");
    // A spot where the stage answers a tap with play/ev_played. The first tap proves this, as
    // otherwise a swallowed tap could not be told from a tap on nothing.
    const Velmora::Platform::Vector2 middle{500, 700};
    TapAt(middle);
    ASSERT_EQ(Heard().Count("play/ev_played"), 1) << "the scene takes taps without the prompt";
    Send("ev_ask_now");
    Step();
    const auto& roots = m_world->Roots();
    EXPECT_EQ(roots.back().get(), &Prompt()) << "drawn last, over the scene";
    TapAt(middle);
    EXPECT_EQ(Heard().Count("play/ev_played"), 1) << "the prompt's backdrop takes the tap";
    Answer("Close");
    // The recorder's counts are totals since the scene opened: 1 before the prompt, still 1 under
    // it, and 2 after this tap.
    TapAt(middle);
    EXPECT_EQ(Heard().Count("play/ev_played"), 2) << "closed, the scene takes taps again";
}

struct AnswerCase {
    const char* name;
    const char* button;
    // True when the press must set m_stopRateGame for good. Close leaves it false, so a later ask
    // may open the prompt again.
    bool answered;
    bool opensLink;
};

class RateGameAnswerTest : public RateGameManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateGameAnswerTest, AnAnswerHidesThePromptAndIsKeptOnlyForYesAndNo) {
    const AnswerCase& c = GetParam();
    Open("stage");
    Send("ev_ask_now");
    ASSERT_TRUE(PromptShown());
    Answer(c.button);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Store().StopRateGame(), c.answered);
    // The fallback is the opposite of the expected value, so a file that lacks the key fails too:
    // for Yes it is false where true is expected.
    EXPECT_EQ(ReadJson(DataFile("ratedata.txt")).value("m_stopRateGame", !c.answered), c.answered)
        << "an answer is written at once";
    EXPECT_EQ(OpenedLinks().size(), c.opensLink ? 1u : 0u);
    if (c.opensLink) {
        EXPECT_EQ(OpenedLinks().front(), kAndroidLink);
    }

    // Uses the ask that disregards the count, so only the stored answer can keep the prompt shut.
    // After Close it has to open.
    Send("ev_ask_now");
    EXPECT_EQ(PromptShown(), !c.answered) << "after an answer the prompt never opens again";
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateGameAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", "Yes", true, true}, AnswerCase{"No", "No", true, false},
                                           AnswerCase{"Close", "Close", false, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(RateGameManagerTest, YesOpensTheRatingLinkOnlyOnceItsPressTweenHasPlayed) {
    Open("stage");
    Send("ev_ask_now");
    if (RateGameButton* b = Button("Yes")) b->Click();
    Step(2);  // a quarter of a second into the half-second press
    EXPECT_TRUE(OpenedLinks().empty());
    EXPECT_TRUE(PromptShown());
    // Six steps in all, three quarters of a second, which is past the end of the half-second
    // press.
    Step(4);
    ASSERT_EQ(OpenedLinks().size(), 1u);
    EXPECT_FALSE(PromptShown());
}

TEST_F(RateGameManagerTest, PressesWhileAPressTweenPlaysAreIgnored) {
    Open("stage");
    Send("ev_ask_now");
    if (RateGameButton* b = Button("Close")) b->Click();
    Step();
    // This press comes one step, an eighth of a second, into Close's tween. Were it taken, the
    // stop flag would be set and a link opened, which the checks below rule out.
    if (RateGameButton* b = Button("Yes")) b->Click();
    Step(8);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Store().StopRateGame()) << "the close pressed first decides";
    EXPECT_TRUE(OpenedLinks().empty());
}

TEST_F(RateGameManagerTest, AfterClosingACountedAskNeedsTheFullCountOfNewMoments) {
    Open("stage");
    Moments(3);
    Send("ev_ask_counted");
    ASSERT_TRUE(PromptShown());
    Answer("Close");
    // Showing the prompt put the count back to 0, so these bring it to 2 and the single moment
    // further down to 3. If the earlier three still counted, the ask after these would open the
    // prompt.
    Moments(2);
    Send("ev_ask_counted");
    EXPECT_FALSE(PromptShown());
    Moments(1);
    Send("ev_ask_counted");
    EXPECT_TRUE(PromptShown());
}

TEST_F(RateGameManagerTest, AfterNoThePromptNeverOpensAgainAlsoAfterARestart) {
    Open("stage");
    Send("ev_ask_now");
    Answer("No");
    Open("stage", true);
    EXPECT_TRUE(Store().StopRateGame());
    // Five is more than the three needed, so a count that is too low cannot be why the prompt
    // stays shut. Both kinds of ask are tried, since each has its own condition.
    Moments(5);
    Send("ev_ask_counted");
    Send("ev_ask_now");
    EXPECT_FALSE(PromptShown());
}

TEST_F(RateGameManagerTest, TheCountReachesTheFileWhenThePersistersSave) {
    Open("stage");
    Moments(2);
    // The file exists since the start with a count of 0. The fallback of -1 tells a missing key
    // from that stored zero.
    EXPECT_EQ(ReadJson(DataFile("ratedata.txt")).value("m_counter", -1), 0) << "counted in memory";
    System<Velmora::Serialization::GamePersisters>()->SaveAll();
    Open("stage", true);
    EXPECT_EQ(Store().RateGameCount(), 2);
    // Two moments from the file and this one make the three that a counted ask needs.
    Moments(1);
    Send("ev_ask_counted");
    EXPECT_TRUE(PromptShown()) << "moments of an earlier run count";
}

TEST_F(RateGameManagerTest, TheShownPromptStaysOverTheNextScene) {
    Open("stage");
    Send("ev_ask_now");
    // Loads into the same world instead of going through Open, as the prompt has to outlive the
    // scene it was opened in.
    ASSERT_TRUE(m_world->Scenes().LoadSceneNow("next"));
    Step();
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(m_world->Roots().back().get(), &Prompt());
}

TEST_F(RateGameManagerTest, AMissingFileIsCreatedWithANewRecordAtStart) {
    // The capture has to exist before Open, because the message is logged while the world starts.
    Velmora::Platform::LogCapture log;
    Open("stage");
    const Velmora::Platform::Json saved = ReadJson(DataFile("ratedata.txt"));
    // Both fallbacks, true here and -1 below, differ from the expected values, so a record written
    // without its keys fails.
    EXPECT_EQ(saved.value("m_stopRateGame", true), false);
    EXPECT_EQ(saved.value("m_counter", -1), 0);
    EXPECT_TRUE(log.Contains("ptd data doesnt exist, create new"));
}

struct BadFileCase {
    const char* name;
    const char* text;
};

class RateGameBadFileTest : public RateGameManagerTest, public ::testing::WithParamInterface<BadFileCase> {};

// The broken text must cost only the old record: it is set aside under another name, a fresh
// record takes its place on disk, and the prompt works as on a first run.
TEST_P(RateGameBadFileTest, AnUnreadableFileIsMovedAsideAndThePromptStartsAfresh) {
    std::ofstream(DataFile("ratedata.txt")) << GetParam().text;
    Velmora::Platform::LogCapture log;
    Open("stage");
    EXPECT_EQ(FilesAside("ratedata.txt").size(), 1u) << "kept, never deleted";
    EXPECT_EQ(log.CountContaining("ratedata.txt is unreadable"), 1);
    EXPECT_FALSE(Store().StopRateGame());
    EXPECT_EQ(Store().RateGameCount(), 0);
    EXPECT_EQ(ReadJson(DataFile("ratedata.txt")).value("m_counter", -1), 0) << "a new record is written";
    Send("ev_ask_now");
    EXPECT_TRUE(PromptShown());
}

INSTANTIATE_TEST_SUITE_P(Files, RateGameBadFileTest,
                         ::testing::Values(BadFileCase{"Truncated", R"({"m_stopRateGame":tr)"},
                                           BadFileCase{"NotAnObject", "[1, 2, 3]"},
                                           BadFileCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(RateGameManagerTest, AWronglyTypedValueKeepsItsDefaultAndTheRestOfTheFile) {
    // The count is text where a number belongs. Only that field falls back to 0; the stop flag
    // beside it is still read as true, and the file is not set aside.
    std::ofstream(DataFile("ratedata.txt")) << R"({"m_stopRateGame":true,"m_counter":"lots"})";
    Open("stage");
    EXPECT_TRUE(Store().StopRateGame());
    EXPECT_EQ(Store().RateGameCount(), 0);
    EXPECT_TRUE(FilesAside("ratedata.txt").empty());
}

TEST_F(RateGameManagerTest, AHugeStoredCountNeverWrapsRound) {
    // The largest value a signed 32-bit int holds. One more moment must leave it there, and the
    // ready event still goes out because the count is far above three.
    std::ofstream(DataFile("ratedata.txt")) << R"({"m_stopRateGame":false,"m_counter":2147483647})";
    Open("stage");
    Moments(1);
    EXPECT_EQ(Store().RateGameCount(), 2147483647);
    EXPECT_EQ(Heard().Count("goodmoments/ev_rate_ready"), 1);
}

}  // namespace
