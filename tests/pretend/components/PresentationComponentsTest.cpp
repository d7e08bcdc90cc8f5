// The presentation components in a fixture scene run by a real world: engine, audio system
// over the simulated output, scene starter, game controller. Events are sent from the Sender
// object, so every other object hears them as Global.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "core/ISystem.h"
#include "core/VelEngine.h"
#include "platform/AppEnvironment.h"
#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/GameSession.h"
#include "platform/Json.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/ICurrentMusic.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdAudio.h"
#include "pretend/components/PtdAudioVisual.h"
#include "pretend/components/PtdNavigatorScene.h"
#include "pretend/components/PtdStopAllSfx.h"
#include "pretend/components/PtdTextable.h"
#include "pretend/components/PtdVisual.h"
#include "pretend/components/UrlButton.h"
#include "support/EventRecorder.h"
#include "support/FileText.h"
#include "support/RunOutput.h"
#include "support/TestCurrentMusic.h"
#include "support/TestTapSender.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::AudioOutput;
using Platform::Json;
using Platform::SceneObject;

const std::string kFixture = std::string(VELMORA_FIXTURES_DIR) + "/presentation";

using Velmora::Testing::TestCurrentMusic;

// Hears every event delivered to its object.
using TestEventLog = Velmora::Testing::EventRecorder;
using Velmora::Testing::TestTapSender;

// Adds the test behaviours to the real types, under the names by which a loaded scene can create
// them. This must happen before the first scene is loaded.
void RegisterAll(Platform::TypeRegistry& r) {
    Velmora::Platform::RegisterPlatformTypes(r);
    Velmora::RegisterFrameworkTypes(r);
    r.Register<TestCurrentMusic>("TestCurrentMusic");
    r.Register<TestEventLog>("TestEventLog");
    r.Register<TestTapSender>("TestTapSender");
}

// Counts how often a clip really started on the output since Open() cleared the record. Sounds
// merely asked for do not count; Holding() shows those.
int Plays(const AudioOutput& output, const std::string& clip) {
    int n = 0;
    for (const AudioOutput::Event& e : output.Events())
        n += e.kind == AudioOutput::Event::Kind::Play && e.clip == clip;
    return n;
}

class PresentationTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding: 8 frames
    // are exactly one second.
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        RegisterAll(m_context.Types());
        m_dir = fs::temp_directory_path() / ("velmora-presentation-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Set before a world exists, so whatever a scene saves lands in this test's own folder.
        m_context.Environment().SetDataFolder(m_dir);
    }
    void TearDown() override {
        // The world goes first, because it was built on m_context and its scenes save into the
        // folder removed below.
        m_world.reset();
        // Drops an opener that a test installed, which also ends the life of the raw pointer the
        // test kept to it.
        m_context.InstallLinks(nullptr);
        fs::remove_all(m_dir);
    }

    // Must return void, since the ASSERT macros leave by a plain return. The content folder has to
    // be set before the scene is loaded by name.
    void Open(const std::string& scene) {
        m_world = std::make_unique<Platform::World>(m_context);
        m_world->SetScreenSize({1000, 1000});
        ASSERT_TRUE(m_world->Scenes().SetContentFolder(kFixture));
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        Step();  // the scene starter starts the game
        // Looked up only after the first frame, once the starter has run.
        m_gc = Find("Game")->GetBehaviour<PtdGameController>();
        ASSERT_NE(m_gc, nullptr);
        // Without an engine or audio system m_sfx stays null, as for the "silent" scene, so tests
        // that use it or call Holding() need "stage".
        if (Core::VelEngine* engine = Core::VelEngine::Instance())
            if (auto* audio = engine->GetSystem<Audio::AudioSystem>()) m_sfx = audio->GetManager<Audio::SfxManager>();
        // Forgets sounds played while the scene opened, so a test counts only its own.
        m_world->Context().Audio().ClearEvents();
    }

    // A wrong path is reported with its name as a failed check, and null is returned.
    SceneObject* Find(const std::string& path) const {
        SceneObject* o = m_world->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    SceneObject* Obj(const std::string& name) const { return Find("Canvas/Main/" + name); }
    template <class T>
    T* Comp(const std::string& name) const {
        return Obj(name)->GetBehaviour<T>();
    }
    TestEventLog& Heard() const { return *Comp<TestEventLog>("Listener"); }

    void Send(const std::string& eventId) {
        // Goes through the game controller and is delivered at once: tests check tweens, texts and
        // done events straight after it, without a frame.
        m_gc->BroadcastEvent(*Comp<PtdObject>("Sender"), BaseSenderEv("test", eventId));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world->Step(kDt);
    }
    // Clips held by the sound sources, in source order. A sound counts from the moment it is asked
    // for, even before the output has started it.
    std::vector<std::string> Holding() const {
        std::vector<std::string> clips;
        for (const auto& h : m_sfx->m_sources)
            if (h && !h->GetAudioName().empty()) clips.push_back(h->GetAudioName());
        return clips;
    }
    float ScaleX(const std::string& name) const { return Obj(name)->Rect().LocalScale().x; }

    fs::path m_dir;
    // Shared by the scenes a test opens, as the app's is.
    Platform::GameContext m_context;
    // Declared after m_context, so it is destroyed before the context it refers to.
    std::unique_ptr<Platform::World> m_world;
    // Borrowed from the opened scene and found by Open(); it is not looked up again when the scene
    // changes.
    PtdGameController* m_gc = nullptr;
    Audio::SfxManager* m_sfx = nullptr;
};

// Every event-driven component: inactive it ignores its event, active it acts on its first
// matching filter and reports it, and an event no filter matches is not reported.
TEST_F(PresentationTest, SharedPatternForEveryComponent) {
    Open("stage");
    struct Case {
        const char* object;
        // The shared base type, so one loop can switch and test six different components.
        PtdComponentActive* component;
        const char* matching;
    };
    const std::vector<Case> cases = {
        {"Speaker", Comp<PtdAudio>("Speaker"), "ev_play"},
        {"Shaker", Comp<PtdVisual>("Shaker"), "ev_visual"},
        {"Lamp", Comp<PtdAudioVisual>("Lamp"), "ev_glow"},
        {"Hush", Comp<PtdStopAllSfx>("Hush"), "ev_hush"},
        {"Label", Comp<PtdTextable>("Label"), "ev_text"},
        {"Door", Comp<PtdNavigatorScene>("Door"), "ev_leave"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.component, nullptr) << c.object;
        const BaseSenderEv matching("test", c.matching);
        c.component->SetIsActive(false);
        // Called directly instead of through Send(), because the return value is what says whether
        // the event was acted on.
        EXPECT_FALSE(c.component->OnReceiveEvent(matching, EventScope::Global)) << c.object << " inactive";
        c.component->SetIsActive(true);
        EXPECT_FALSE(c.component->OnReceiveEvent(BaseSenderEv("test", "ev_none"), EventScope::Global)) << c.object;
        // The same event as above with only the scope changed. The filters want Global, so Sibling
        // must be refused even while the component is active.
        EXPECT_FALSE(c.component->OnReceiveEvent(matching, EventScope::Sibling)) << c.object << " wrong scope";
    }
    // Inactive components did nothing: no sound, no text, no tween, no scene change.
    Step();
    // Checked before the loop below makes the components act, so anything found here would come
    // from a refused event.
    EXPECT_TRUE(m_world->Context().Audio().Events().empty());
    EXPECT_EQ(Comp<Platform::Text>("Label")->GetText(), "...");
    EXPECT_FALSE(Comp<PtdObject>("Shaker")->Tweener().IsPlaying());
    EXPECT_EQ(m_world->Scenes().ActiveSceneName(), "stage");

    for (const Case& c : cases) {
        if (std::string(c.object) == "Door") continue;  // would leave the scene
        EXPECT_TRUE(c.component->OnReceiveEvent(BaseSenderEv("test", c.matching), EventScope::Global)) << c.object;
    }
}

TEST_F(PresentationTest, AudioPlaysOnlyTheFirstMatchingFilterAndEveryEntryOfIt) {
    Open("stage");
    Send("ev_play");
    Step(2);
    EXPECT_EQ(Plays(m_context.Audio(), "pop"), 1);
    EXPECT_EQ(Plays(m_context.Audio(), "chime"), 0) << "the second matching filter is not used";
    Send("ev_two");
    // ev_two has one filter with two entries and both play. Chime goes from 0 to 1 here, which
    // shows that it was not started by ev_play.
    Step(2);
    EXPECT_EQ(Plays(m_context.Audio(), "splash"), 1);
    EXPECT_EQ(Plays(m_context.Audio(), "chime"), 1);
}

TEST_F(PresentationTest, VisualPlaysTogetherAndSendsDoneOnce) {
    Open("stage");
    PtdObject& shaker = *Comp<PtdObject>("Shaker");
    Send("ev_visual");
    EXPECT_TRUE(shaker.Tweener().IsTweenPlaying("tw_grow")) << "ids match ignoring case";
    EXPECT_TRUE(shaker.Tweener().IsTweenPlaying("tw_turn"));
    Step(6);
    // After 6 frames, 0.75 seconds, both tweens have reached their ends.
    EXPECT_FLOAT_EQ(ScaleX("Shaker"), 2.0f);
    EXPECT_FLOAT_EQ(Obj("Shaker")->Rect().LocalRotation(), 90.0f);
    // Two tweens ran as one group, so there is one done event, not one for each tween.
    EXPECT_EQ(Heard().Count("shaker/ev_visual_done"), 1);
}

TEST_F(PresentationTest, VisualWithEveryTweenAlreadyPlayingStartsAndSendsNothing) {
    Open("stage");
    PtdObject& shaker = *Comp<PtdObject>("Shaker");
    // Started by hand, outside the component, so that its event finds nothing left to start.
    ASSERT_TRUE(shaker.Tweener().PlayExistingTween({"tw_grow", "tw_turn"}));
    Step();
    const std::size_t chunks = shaker.Tweener().Player().Count();
    Send("ev_visual");
    EXPECT_EQ(shaker.Tweener().Player().Count(), chunks) << "no new group";
    // One second is enough for both tweens to end. Their end must not be reported, since the
    // component did not start them.
    Step(8);
    EXPECT_EQ(Heard().Count("shaker/ev_visual_done"), 0);
}

TEST_F(PresentationTest, StopEntriesSendDoneAtOnceWhetherOrNotTheTweenRan) {
    Open("stage");
    // Nothing is playing: one done event per stop entry, at once.
    Send("ev_visual_stop");
    EXPECT_EQ(Heard().Count("shaker/ev_visual_stopped"), 2);
    // Stopping a running tween leaves it where it was.
    Send("ev_visual");
    Step(2);
    Send("ev_visual_stop");
    // Two stop entries send one event each: 2 from the first request and 2 from this one make 4,
    // although this time a tween was running.
    EXPECT_EQ(Heard().Count("shaker/ev_visual_stopped"), 4);
    EXPECT_FALSE(Comp<PtdObject>("Shaker")->Tweener().IsTweenPlaying("tw_grow"));
    // Two frames into the growth from 1 to 2, so the scale lies strictly between them. It must
    // still be the same after six more frames.
    const float stoppedAt = ScaleX("Shaker");
    EXPECT_GT(stoppedAt, 1.0f);
    EXPECT_LT(stoppedAt, 2.0f);
    Step(6);
    EXPECT_FLOAT_EQ(ScaleX("Shaker"), stoppedAt);

    // The audio-visual stop entry too, before and while its tween runs.
    Send("ev_glow_stop");
    EXPECT_EQ(Heard().Count("lamp/ev_glow_stopped"), 1);
    Send("ev_glow");
    Step();
    Send("ev_glow_stop");
    EXPECT_EQ(Heard().Count("lamp/ev_glow_stopped"), 2);
}

TEST_F(PresentationTest, AudioVisualPlaysTweenAndSoundSavesTheTweenAndSendsDoneAtTheEnd) {
    Open("stage");
    Send("ev_glow");
    std::string saved;
    // Read before any frame has run: the tween is saved when it starts, not when it ends, so
    // leaving halfway still keeps it.
    EXPECT_TRUE(Comp<PtdObject>("Lamp")->ObjectData().TryGetString("last_tween0", saved));
    EXPECT_EQ(saved, "tw_glow");
    Step(2);
    EXPECT_EQ(Plays(m_context.Audio(), "pop"), 1);
    // Not done after 2 frames, 0.25 seconds; five more bring it to 0.875 seconds, by when the
    // tween has ended.
    EXPECT_EQ(Heard().Count("lamp/ev_glow_done"), 0);
    Step(5);
    EXPECT_FLOAT_EQ(ScaleX("Lamp"), 3.0f);
    EXPECT_EQ(Heard().Count("lamp/ev_glow_done"), 1);

    // A tween the owner does not have: the sound plays, no done event follows.
    Send("ev_unknown");
    // A full second, so a done event that was merely late would be seen too.
    Step(8);
    EXPECT_EQ(Plays(m_context.Audio(), "chime"), 1);
    EXPECT_EQ(Heard().Count("lamp/ev_unknown_done"), 0);
}

TEST_F(PresentationTest, StopAllSparesTheCurrentMusicAndTheFilteredSounds) {
    Open("stage");
    m_sfx->PlaySound("music", -1);
    m_sfx->PlaySound("pop");
    m_sfx->PlaySound("chime");
    Step(2);
    // Confirms that all three sounds are held, so that the ones missing later were really stopped.
    ASSERT_EQ(Holding(), (std::vector<std::string>{"music", "pop", "chime"}));

    // Filtered: the listed sound stays; the music stays although it is not listed.
    Send("ev_hush_some");
    EXPECT_EQ(Holding(), (std::vector<std::string>{"music", "chime"}));

    // Unfiltered: only the music is left.
    m_sfx->PlaySound("splash", 1, 0.5f);  // still in its start delay
    Send("ev_hush");
    EXPECT_EQ(Holding(), (std::vector<std::string>{"music"}));
    // The delay of 0.5 seconds is 4 frames. After 8, the splash would have started if it had only
    // been hidden from the list.
    Step(8);
    EXPECT_TRUE(m_sfx->IsSoundPlaying("music"));
    EXPECT_EQ(Plays(m_context.Audio(), "splash"), 0) << "a delayed sound is stopped before it starts";
}

TEST_F(PresentationTest, TextableSetsTheFirstMatchingTextAndSendsItsShowEvent) {
    Open("stage");
    Send("ev_text");
    EXPECT_EQ(Comp<Platform::Text>("Label")->GetText(), "Yum!");
    EXPECT_EQ(Heard().Count("label/ev_shown"), 1);
    // With the flag off, SetText() still changes the text but sends nothing, so the count stays at
    // 1.
    Comp<PtdTextable>("Label")->m_hasShowEv = false;
    Comp<PtdTextable>("Label")->SetText("Plain");
    EXPECT_EQ(Comp<Platform::Text>("Label")->GetText(), "Plain");
    EXPECT_EQ(Heard().Count("label/ev_shown"), 1);
}

TEST_F(PresentationTest, NavigatorPlaysItsSoundsThenChangesSceneAndTheSoundGoesOn) {
    Open("stage");
    Send("ev_leave");
    // No frame has run since the event, so the sound is requested before the scene changes within
    // the next two frames.
    EXPECT_EQ(Holding(), (std::vector<std::string>{"splash"})) << "the sound is asked for before leaving";
    Step(2);
    EXPECT_EQ(m_world->Scenes().ActiveSceneName(), "next");
    EXPECT_NE(m_world->FindByPath("Arrived"), nullptr);
    // Checked after the change: the sound survived the scene that asked for it, and arriving did
    // not start it again.
    EXPECT_EQ(Plays(m_context.Audio(), "splash"), 1);
    // Leaving saved the scene.
    EXPECT_TRUE(fs::exists(m_dir / "ptddata.txt"));
}

TEST_F(PresentationTest, WithoutAudioSystemComponentsDoTheirOtherWorkSilently) {
    // Capturing starts before Open(), so an error while the scene is opened counts as well.
    Platform::LogCapture log;
    Open("silent");
    Send("ev_go");
    Step(6);
    EXPECT_TRUE(m_world->Context().Audio().Events().empty());
    // The navigator still leaves the scene although it has no sound system to play through.
    EXPECT_EQ(m_world->Scenes().ActiveSceneName(), "next");
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(PresentationTest, UrlButtonOpensItsLinkOnATapRefusesAFileLinkAndPulses) {
    auto opener = std::make_unique<Platform::RecordingLinkOpener>();
    // Kept because ownership passes to the context on the next line. It stays valid until
    // TearDown() removes the opener.
    Platform::RecordingLinkOpener* links = opener.get();
    m_context.InstallLinks(std::move(opener));
    Open("stage");
    // Canvas position p is screen point (500, 500) + p, y up.
    auto tap = [this](Platform::Vector2 screen) {
        m_world->Pointers().Down(0, screen);
        Step();
        m_world->Pointers().Up(0, screen);
        Step();
    };
    Platform::LogCapture log;
    // Screen (800, 800) is canvas position (300, 300); the second tap at (200, 800) is (-300,
    // 300), where the file link sits.
    tap({800, 800});
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://example.com/treats"}));
    tap({200, 800});
    // Still one link after the second tap, the one from the first; the refusal shows only as a
    // warning.
    EXPECT_EQ(links->Opened().size(), 1u) << "a file link is never opened";
    EXPECT_GE(log.Count(Platform::LogLevel::Warning), 1);

    // Pulses to 1.1 and back, endlessly.
    UrlButton& button = *Comp<UrlButton>("Store");
    // Both start outside the expected range of 1.0 to 1.1, so the first frame replaces them and
    // neither can pass by its starting value.
    float highest = 0.0f, lowest = 2.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        highest = std::max(highest, ScaleX("Store"));
        lowest = std::min(lowest, ScaleX("Store"));
    }
    // The scale is sampled once per frame and may miss the exact turning point, hence the
    // tolerance.
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowest, 1.0f, 0.01f);
    EXPECT_TRUE(button.Tweener().IsPlaying());
}

// Two runs of the game: the first grows the cup and saves; the second shows it grown on its
// first frame, while the opening tween still animates from its start.
TEST_F(PresentationTest, ReopenedSceneShowsTheLastTweensEndStateWithoutAnimating) {
    // Runs a whole game session on the shared context. The data folder is the same for each call,
    // so a later run finds what an earlier one saved, while the dump names differ.
    auto run = [this](const std::string& input, long long frames, const std::string& dump) {
        Platform::GameSessionOptions o;
        o.contentDir = kFixture;
        o.scene = "reopen";
        o.dataDir = m_dir / "data";
        o.frames = frames;
        // With no input name the option is left unset, so the later runs play without input and
        // any change must come from the save.
        if (!input.empty()) o.inputFile = kFixture + "/" + input;
        o.dumpFile = (m_dir / dump).string();
        return Platform::GameSession::Run(m_context, o);
    };
    auto cup = [this](const std::string& dump) {
        const Velmora::Testing::DumpedObject o =
            Velmora::Testing::FindDumped(Velmora::Testing::ReadJson(m_dir / dump), "Canvas/Main/Cup");
        // A lambda that returns a value cannot use ASSERT, so a missing cup is added as a failure
        // and the check on its entry follows anyway.
        if (!o.found) ADD_FAILURE() << "no cup in " << dump;
        return o.entry;
    };
    Platform::LogCapture log;
    ASSERT_EQ(run("input_reopen.json", -1, "first.json"), 0);
    EXPECT_EQ(cup("first.json")["scale"], Json::array({2, 2}));

    // A single frame without input is too short to grow the cup again, so a scale of 2 must be the
    // restored end state.
    ASSERT_EQ(run("", 1, "second.json"), 0);
    EXPECT_EQ(cup("second.json")["scale"], Json::array({2, 2})) << "grown on the first frame";
    // Four frames catch the opening tween on its way. A rotation strictly between 0 and 10 shows
    // that it started from the beginning and was not jumped to its end like the saved one.
    ASSERT_EQ(run("", 4, "third.json"), 0);
    const double rotation = cup("third.json")["rotation"].get<double>();
    EXPECT_GT(rotation, 0.0) << "the opening tween runs";
    EXPECT_LT(rotation, 10.0) << "and was not cut short to its end";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Velmora::Pretend
