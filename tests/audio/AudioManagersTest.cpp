// The audio system and its two managers, built from the audiosystem fixture's templates over clips
// written as tiny WAV files into a temporary content folder, over frames of simulated time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxData.h"
#include "audio/SfxManager.h"
#include "core/VelEngine.h"
#include "platform/AudioClips.h"
#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/WavWriter.h"

namespace Velmora::Audio {
namespace {

namespace fs = std::filesystem;
using Platform::AudioOutput;
using Platform::LogCapture;
using Platform::LogLevel;

// Eight steps add up to exactly one second, so a fade at speed 1 or a delay of 0.25 s lands on an
// exact frame and tests can check values without allowing for drift.
constexpr float kDt = 0.125f;  // exact in binary
// Ends within the third frame after its start: 0.25 < 0.3 <= 0.375.
constexpr float kShortClip = 0.3f;

using Velmora::Testing::WriteWav;

// A temporary content folder holding audio/<name>.wav for each clip.
class ClipFolder {
public:
    // The tag and the process id keep folders of different tests and of parallel test processes
    // apart. The context is held by reference and has to outlive this object.
    ClipFolder(Platform::GameContext& context, const std::string& tag,
               const std::vector<std::pair<std::string, float>>& clips)
        : m_context(context),
          m_dir(fs::temp_directory_path() / ("velmora_audio_" + tag + "_" + std::to_string(::getpid()))) {
        // Process ids are reused, so a folder left by an earlier run could bear the same name, and
        // its stray files would change the clip counts.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "audio");
        for (const auto& [name, seconds] : clips) WriteWav(m_dir / "audio" / (name + ".wav"), seconds);
        m_context.Clips().SetContentFolder(m_dir);
        m_context.Clips().Clear();
    }
    // Points the clips back here: giving a world its content folder points them at that folder.
    void Use() const {
        m_context.Clips().SetContentFolder(m_dir);
        m_context.Clips().Clear();
    }
    // The error_code overload reports a failed deletion through ec instead of throwing, since an
    // exception leaving a destructor would end the whole test program.
    ~ClipFolder() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

private:
    Platform::GameContext& m_context;
    fs::path m_dir;
};

// The short clips end after three frames, so loops and hand-overs fit into a few steps. "pour"
// lasts 80 frames, longer than any run here that plays it, so it stays busy until something stops
// it.
const std::vector<std::pair<std::string, float>> kFixtureClips = {
    {"pop", kShortClip},      {"tap", kShortClip},    {"pour", 10.0f},        {"bg_kids_menu", kShortClip},
    {"bg_kids_gameplay", kShortClip}, {"song_a", kShortClip}, {"song_b", kShortClip}, {"song_c", kShortClip},
};

// Counts starts since the last ClearEvents. A replay asked for by a positive loop count is a start
// of its own, while an endless sound repeats under its single first event.
int Plays(const AudioOutput& output, const std::string& clip) {
    int n = 0;
    for (const AudioOutput::Event& e : output.Events())
        n += e.kind == AudioOutput::Event::Kind::Play && e.clip == clip ? 1 : 0;
    return n;
}

// Clip names in the order they started.
std::vector<std::string> PlayOrder(const AudioOutput& output) {
    // Repeats stay in the list, so a playlist that wraps around shows its first name again at the
    // end.
    std::vector<std::string> order;
    for (const AudioOutput::Event& e : output.Events())
        if (e.kind == AudioOutput::Event::Kind::Play) order.push_back(e.clip);
    return order;
}

// Builds an audio system from a template and steps it by hand through Frame, so each test decides
// exactly how many updates run. Tests are written against the pool size, playlists and clip
// lengths of the fixture content. The suite names further down are aliases of this class; a
// subclass passes another template to the constructor.
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(const char* templ = "templates/audio_small.json") : m_template(templ) {}

    // The asserts matter beyond their messages: after a fatal failure in SetUp gtest skips the
    // test body, so tests can use the root, system and manager pointers without checking them.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        ASSERT_TRUE(m_world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/audiosystem"));
        // Has to stand between the call above, which moves the clips to the fixture's folder, and
        // InitSystem, after which the managers hold their clip lists.
        m_clips.Use();
        m_root = m_world.Scenes().InstantiateTemplate(Platform::ObjectTemplate{m_template});
        ASSERT_NE(m_root, nullptr);
        // Kept rather than asserted empty, because the broken template is expected to have a
        // problem and its test inspects the text.
        m_loadProblems = m_world.Scenes().TakeProblems();
        m_system = m_root->GetBehaviour<AudioSystem>();
        ASSERT_NE(m_system, nullptr);
        {
            // The capture lives only for the initialisation, so a test that opens its own
            // LogCapture sees just the lines its own steps cause.
            LogCapture log;
            m_system->InitSystem();
            m_initLog = log.Lines();
        }
        m_sfx = m_system->GetManager<SfxManager>();
        m_bgm = m_system->GetManager<BgmManager>();
        ASSERT_NE(m_sfx, nullptr);
        ASSERT_NE(m_bgm, nullptr);
        // Event counts in the tests start from zero, whatever building and initialising the system
        // did.
        m_world.Context().Audio().ClearEvents();
    }

    // One frame: the system steps its managers, then the output's time moves on.
    void Frame(int frames = 1) {
        // The update comes first, so a sound started in it already receives this frame's time. A
        // 0.3 s clip has had 0.125, 0.25 and 0.375 s after three frames and is over; the managers
        // can react to that in the fourth update.
        for (int i = 0; i < frames; ++i) {
            m_system->UpdateSystem(kDt);
            m_world.Context().Audio().AdvanceTime(kDt);
        }
    }
    // The index follows the order of the pool list and is not range-checked. The result can be
    // null where the template has a bad entry.
    CSound* Player(std::size_t i) const { return m_sfx->m_sources[i].Get(); }
    // An active object marks a taken player, whether or not it is audible: one still waiting out
    // its delay counts too.
    int PlayersInUse() const {
        int n = 0;
        // The handle is tested first because a faulty template can leave an empty entry in the
        // pool.
        for (const auto& h : m_sfx->m_sources) n += h && h->Object().ActiveSelf() ? 1 : 0;
        return n;
    }
    // Gives the first match in pool order, or null. Tests dereference the result directly, so they
    // ask only for sounds that hold a player at that moment.
    CSound* PlayerHolding(const std::string& name) const {
        for (const auto& h : m_sfx->m_sources)
            if (h && h->GetAudioName() == name) return h.Get();
        return nullptr;
    }

    // Declared before the clip folder, which takes its context: members are built in declaration
    // order and destroyed in reverse, so the context exists for the folder's whole life.
    Platform::World m_world;
    ClipFolder m_clips{m_world.Context(), "fixture", kFixtureClips};
    std::string m_template;
    // This pointer and the three manager and system pointers below are plain references into
    // objects built through the world; the fixture never deletes them.
    Platform::SceneObject* m_root = nullptr;
    std::vector<std::string> m_loadProblems;
    std::vector<LogCapture::Line> m_initLog;
    AudioSystem* m_system = nullptr;
    SfxManager* m_sfx = nullptr;
    BgmManager* m_bgm = nullptr;
};

// ---------------------------------------------------------------- audio system

using AudioSystemTest = AudioFixture;

TEST_F(AudioSystemTest, CollectsEveryManagerInHierarchyOrderInactiveOnesIncluded) {
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_loadProblems.empty()) << m_loadProblems.front();
    EXPECT_TRUE(m_initLog.empty()) << m_initLog.front().text;
    ASSERT_EQ(m_system->ManagerCount(), 3u);
    // The first SfxManager in hierarchy order is the active one; the spare one under an
    // inactive object was initialised too.
    EXPECT_EQ(&m_sfx->Object(), m_root->Find("Sfx"));
    SfxManager* spare = m_root->Find("Spare")->GetBehaviour<SfxManager>();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->ClipCount(), kFixtureClips.size());
    EXPECT_EQ(m_sfx->ClipCount(), kFixtureClips.size());
    EXPECT_EQ(m_bgm->ClipCount(), kFixtureClips.size());
    // The system sits on the root object as a behaviour itself, yet the lookup covers only the
    // managers it collected.
    EXPECT_EQ(m_system->GetManager<AudioSystem>(), nullptr) << "none when no manager is of that type";
}

// Both requests go in before the single frame: a sound effect and the music of a scene each start
// their source in an update, not in the call that asks for them.
TEST_F(AudioSystemTest, StepsItsManagersAndPassesSceneChangesOn) {
    m_system->OnChangeScene(1);
    EXPECT_EQ(m_bgm->BgmIndex(), 1);
    m_sfx->PlaySound("tap");
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("tap"));
    EXPECT_TRUE(m_bgm->m_sourceSound->IsPlaying());
    EXPECT_EQ(m_bgm->m_sourceSound->GetAudioName(), "song_c");
}

// ---------------------------------------------------------------- sound effects

using SfxManagerTest = AudioFixture;

TEST_F(SfxManagerTest, InitLoadsTheFolderByClipNameAndRestsThePool) {
    for (const auto& [name, seconds] : kFixtureClips) {
        ASSERT_NE(m_sfx->FindClip(name), nullptr) << name;
        EXPECT_EQ((*m_sfx->FindClip(name))->Name(), name);
    }
    EXPECT_EQ(m_sfx->FindClip("POP"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(PlayersInUse(), 0);
    // The pool tests rely on this size: four sounds fill it and a fifth request finds no player.
    EXPECT_EQ(m_sfx->m_sources.size(), 4u);
}

// Here the count in SfxData means repeats, so 2 gives three plays. The PlaySound overload that
// takes a name and a count reads the number differently: there 1 is a single play.
TEST_F(SfxManagerTest, LoopCountIsExtraPlaysAfterTheFirst) {
    struct Case {
        int loopCount;
        int plays;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE("m_loopCount " + std::to_string(c.loopCount));
        m_world.Context().Audio().ClearEvents();
        SfxData sfx("pop");
        sfx.m_loopCount = c.loopCount;
        m_sfx->PlaySound(sfx);
        EXPECT_EQ(PlayersInUse(), 1);
        // Three frames for each play and one more update to notice the last end. With three plays
        // that is ten frames: starts in updates 1, 4 and 7, and the player rests in update 10.
        for (int i = 0; i < 3 * c.plays + 1; ++i) Frame();
        EXPECT_EQ(Plays(m_world.Context().Audio(), "pop"), c.plays);
        EXPECT_EQ(PlayersInUse(), 0) << "its player is back in the pool";
    }
}

TEST_F(SfxManagerTest, NegativeLoopCountPlaysUntilStoppedByName) {
    SfxData sfx("pop");
    sfx.m_loopCount = -1;
    m_sfx->PlaySound(sfx);
    // Forty frames are five seconds, many times the clip's length. Asserting after every frame
    // also catches a gap between two rounds, which a check at the end would miss.
    for (int i = 0; i < 40; ++i) {
        Frame();
        ASSERT_TRUE(m_sfx->IsSoundPlaying("pop")) << "frame " << i;
    }
    m_sfx->StopAudioByName("pop", false, 1.0f);
    // Checked without another frame: a stop without fade takes effect inside the call and frees
    // the player at once.
    EXPECT_FALSE(m_sfx->IsSoundPlaying("pop"));
    EXPECT_EQ(PlayersInUse(), 0);
}

// The unique flag is judged against what is audible when the request is made, not against requests
// still waiting for their first update.
TEST_F(SfxManagerTest, UniqueRequestsInOneFrameBothPlayButNotOnceOneIsPlaying) {
    SfxData sfx("pop");
    sfx.m_shouldUnique = true;
    m_sfx->PlaySound(sfx);
    m_sfx->PlaySound(sfx);  // the first has not started its source yet
    Frame();
    EXPECT_EQ(Plays(m_world.Context().Audio(), "pop"), 2);
    // Now both copies are audible, so this request is dropped without taking a player, and the
    // count in use stays at two.
    m_sfx->PlaySound(sfx);
    EXPECT_EQ(PlayersInUse(), 2);
    Frame();
    EXPECT_EQ(Plays(m_world.Context().Audio(), "pop"), 2);
    // The flag belongs to the request, not to the clip: the same name without it takes a third
    // player although two are already playing.
    sfx.m_shouldUnique = false;
    m_sfx->PlaySound(sfx);
    EXPECT_EQ(PlayersInUse(), 3);
}

TEST_F(SfxManagerTest, AFullPoolDropsTheRequestUntilAPlayerIsFree) {
    int stops[5] = {};
    // The index is captured by value so that each callback counts in its own slot; the array is
    // captured by reference and outlives the calls. The "tap" sound plays once and ends in the
    // third frame, while the three "pour" sounds hold their players.
    for (int i = 0; i < 4; ++i) m_sfx->PlaySound(i == 0 ? "tap" : "pour", 1, 0.0f, false, [&stops, i]() { ++stops[i]; });
    Frame();
    // With all four players taken this request is lost rather than queued. The later "pop" is a
    // new request, which is why exactly one start is counted and slot 4 of the callback counts
    // stays zero.
    m_sfx->PlaySound("pop", 1, 0.0f, false, [&stops]() { ++stops[4]; });
    EXPECT_EQ(PlayersInUse(), 4);
    EXPECT_EQ(m_sfx->GetAvailableSound(), nullptr);
    Frame(3);  // "tap" ends, its player rests
    EXPECT_EQ(stops[0], 1);
    EXPECT_EQ(PlayersInUse(), 3);
    m_sfx->PlaySound("pop");
    Frame();
    EXPECT_EQ(Plays(m_world.Context().Audio(), "pop"), 1) << "only the request made with a free player";
    Frame(10);
    EXPECT_EQ(stops[4], 0) << "a dropped request never reports an end";
}

// Two sounds share the name and differ in loop count, so stopping only the first holder would
// leave one behind. The looping "tap" shows that other names are untouched.
TEST_F(SfxManagerTest, StopByNameStopsEveryHolderOfThatExactNameWithoutCallbacks) {
    struct Case {
        bool isFade;
        float speed;
        int framesToSilence;
    };
    // Faded: 1 / (0.5 * 0.125) = 16 frames to silence, rest on the next.
    for (const Case c : {Case{false, 1.0f, 0}, Case{true, 0.5f, 17}}) {
        SCOPED_TRACE(c.isFade ? "faded" : "at once");
        int stops = 0;
        auto count = [&stops]() { ++stops; };
        m_sfx->PlaySound("pop", 3, 0.0f, false, count);
        m_sfx->PlaySound("pop", -1, 0.0f, false, count);
        m_sfx->PlaySound("tap", -1, 0.0f, false, count);
        Frame();
        m_sfx->StopAudioByName("Pop", c.isFade, c.speed);
        Frame();
        EXPECT_EQ(PlayersInUse(), 3) << "names are compared exactly";
        m_sfx->StopAudioByName("pop", c.isFade, c.speed);
        Frame(c.framesToSilence);
        EXPECT_EQ(PlayersInUse(), 1);
        EXPECT_FALSE(m_sfx->IsSoundPlaying("pop"));
        EXPECT_TRUE(m_sfx->IsSoundPlaying("tap"));
        // Longer than the nine frames that three plays of "pop" would take, so a callback that
        // survived the stop would have been counted by now.
        Frame(12);
        EXPECT_EQ(stops, 0);
        // "tap" still loops and its callback refers to the counter of this pass, so it has to be
        // stopped before the counter goes out of scope. It also leaves the next case a free pool.
        m_sfx->StopAllAudio();
    }
}

TEST_F(SfxManagerTest, AStopEntryStopsTheNamedSoundAtOnceWhateverItsFadeSettings) {
    struct Case {
        bool isFadeOnPlay;
        float delay;
        int loopCount;
    };
    // The values would matter for a sound being started: a delay of 2 s would be 16 frames. The
    // checks follow the stop entry with no frame in between, so waiting or fading would fail them.
    for (const Case c : {Case{false, 0.0f, 0}, Case{true, 0.0f, -1}, Case{true, 2.0f, 3}}) {
        SCOPED_TRACE("fade " + std::to_string(c.isFadeOnPlay) + " delay " + std::to_string(c.delay));
        m_sfx->PlaySound("pour", -1);
        Frame();
        SfxData stop("pour");
        stop.m_shouldStop = true;
        stop.m_isFadeOnPlay = c.isFadeOnPlay;
        stop.m_delay = c.delay;
        stop.m_loopCount = c.loopCount;
        m_sfx->PlaySound(stop);
        EXPECT_FALSE(m_sfx->IsSoundPlaying("pour"));
        EXPECT_EQ(PlayersInUse(), 0) << "nothing is started by a stop entry";
    }
}

// The delay of 0.25 s uses up two updates and the sound starts in the third.
TEST_F(SfxManagerTest, ADelayedSoundIsNotPlayingUntilItStarts) {
    SfxData sfx("pop");
    sfx.m_delay = 0.25f;
    sfx.m_shouldUnique = true;
    m_sfx->PlaySound(sfx);
    Frame(2);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("pop"));
    m_sfx->PlaySound(sfx);  // unique, yet nothing of that name is audible
    // A waiting sound already holds its player, so two are taken while nothing can be heard.
    EXPECT_EQ(PlayersInUse(), 2);
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("pop"));
}

TEST_F(SfxManagerTest, AListOfEntriesPlaysEachInOrder) {
    // The unusable entries stand between and after the good ones to show that they neither end the
    // list early nor take a player.
    std::vector<SfxData> sfxs{SfxData("tap"), SfxData(""), SfxData("pop"), SfxData("no_such_clip")};
    m_sfx->PlaySound(sfxs);
    Frame();
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"tap", "pop"}));
    EXPECT_EQ(PlayersInUse(), 2);
}

TEST_F(SfxManagerTest, AClipNameNobodyHasIsSilent) {
    // Opened before the requests so that it covers them all: a wrong name, wrong case, an empty
    // name and a fading stop of an unknown sound pass without a log line.
    LogCapture log;
    int stops = 0;
    m_sfx->PlaySound("no_such_clip", 1, 0.0f, false, [&stops]() { ++stops; });
    m_sfx->PlaySound(SfxData("Pop"));
    m_sfx->PlaySound(SfxData(""));
    m_sfx->StopAudioByName("no_such_clip", true, 1.0f);
    Frame(5);
    EXPECT_EQ(PlayersInUse(), 0);
    EXPECT_TRUE(m_world.Context().Audio().Events().empty());
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SfxManagerTest, MusicVolumeZeroSilencesTheGameMusicAndLeavesEffectsAlone) {
    // The names decide which players follow the music volume. They are set before the volume
    // changes; with them empty, "bg_kids_gameplay" would follow the effect volume.
    m_sfx->SetBGMName("bg_kids_menu", "bg_kids_gameplay");
    m_sfx->PlaySound("bg_kids_gameplay", -1);
    m_sfx->PlaySound("pour");
    Frame();
    m_sfx->SetBGMVolume(0.0f);
    EXPECT_EQ(PlayerHolding("bg_kids_gameplay")->Volume(), 0.0f);
    EXPECT_EQ(PlayerHolding("pour")->Volume(), 1.0f);
    // Changing the effect volume must not wake the muted music: its player stays at 0 while "pour"
    // goes to 0.5.
    m_sfx->SetVolume(0.5f);
    EXPECT_EQ(PlayerHolding("bg_kids_gameplay")->Volume(), 0.0f);
    EXPECT_EQ(PlayerHolding("pour")->Volume(), 0.5f);
    EXPECT_EQ(m_sfx->BGMVolume(), 0.0f);
    EXPECT_EQ(m_sfx->Volume(), 0.5f);
    // A second is more than three lengths of the music clip, so this shows the loop running on at
    // volume 0.
    Frame(8);
    EXPECT_TRUE(m_sfx->IsSoundPlaying("bg_kids_gameplay")) << "silenced, not stopped";
}

TEST_F(SfxManagerTest, VolumeSettersReachThePlayersPresentByTheirClipNames) {
    // While both music names are empty an idle player (no clip) counts as music.
    m_sfx->SetVolume(0.3f);
    // An idle player's empty clip name equals the empty music names, so this call overrides the
    // 0.3 on all four.
    m_sfx->SetBGMVolume(0.6f);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Player(i)->Volume(), 0.6f) << i;
    m_sfx->SetBGMName("bg_kids_menu", "bg_kids_gameplay");
    EXPECT_EQ(m_sfx->MenuBGM(), "bg_kids_menu");
    EXPECT_EQ(m_sfx->GameBGM(), "bg_kids_gameplay");
    // With real music names set, the same idle players no longer match and now follow the effect
    // volume.
    m_sfx->SetVolume(0.2f);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Player(i)->Volume(), 0.2f) << i;
}

TEST_F(SfxManagerTest, EverySoundStartsAtTheVolumeOfItsKind) {
    // The game's start-up with sound off and music on, as stored: effects must stay silent.
    m_sfx->SetVolume(0.0f);
    // The music names are still empty here, so the idle players are set to 1. "tap" can only come
    // out silent below if a player takes the volume of its sound's kind when it starts, not the
    // one it was left with.
    m_sfx->SetBGMVolume(1.0f);
    m_sfx->SetBGMName("bg_kids_menu", "bg_kids_gameplay");
    m_sfx->PlaySound("bg_kids_gameplay", -1);
    m_sfx->PlaySound("tap");
    Frame();
    EXPECT_EQ(PlayerHolding("bg_kids_gameplay")->Volume(), 1.0f);
    EXPECT_EQ(PlayerHolding("tap")->Volume(), 0.0f);

    // Music switched off, then the scene changes music: the new music stays off, and an
    // effect on the player the music used is heard at the effect volume.
    m_sfx->SetVolume(1.0f);
    m_sfx->SetBGMVolume(0.0f);
    Frame(4);  // "tap" has ended
    // Frees player 0, which still has the music's volume 0. The pool hands out its first free
    // player, so "pop" gets player 0 and the menu music gets player 1, each with the wrong volume
    // left over for its kind.
    m_sfx->StopAudioByName("bg_kids_gameplay", false, 1.0f);
    m_sfx->PlaySound("pop");  // takes the player the music left at volume 0
    m_sfx->PlaySound("bg_kids_menu", -1);  // takes the one "tap" left at volume 1
    Frame();
    EXPECT_EQ(Player(0)->GetAudioName(), "pop");
    EXPECT_EQ(Player(0)->Volume(), 1.0f);
    EXPECT_EQ(Player(1)->GetAudioName(), "bg_kids_menu");
    EXPECT_EQ(Player(1)->Volume(), 0.0f);
}

TEST_F(SfxManagerTest, StopAllAudioRestsEveryPlayerMusicIncluded) {
    m_sfx->SetBGMName("bg_kids_menu", "bg_kids_gameplay");
    m_sfx->PlaySound("bg_kids_menu", -1);
    m_sfx->PlaySound("pour", 1, 1.0f);
    m_sfx->PlaySound("pop");
    Frame();
    m_sfx->StopAllAudio();
    EXPECT_EQ(PlayersInUse(), 0);
    // The delayed "pour" would have started after eight frames; twelve are enough to show that its
    // start was cancelled.
    Frame(12);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("bg_kids_menu"));
    EXPECT_EQ(Plays(m_world.Context().Audio(), "pour"), 0) << "a sound still in its delay is stopped too";
}

// Players that are not players, or have nothing to play on.
class BrokenAudioTest : public AudioFixture {
protected:
    BrokenAudioTest() : AudioFixture("templates/audio_broken.json") {}
};

TEST_F(BrokenAudioTest, FaultsAreReportedOnceAndThePoolUsesTheGoodPlayerOnly) {
    ASSERT_EQ(m_loadProblems.size(), 1u);
    EXPECT_NE(m_loadProblems[0].find("m_sources/1"), std::string::npos) << m_loadProblems[0];
    int errors = 0;
    // Only errors are counted, so lines of other levels from the initialisation do not upset the
    // number.
    for (const auto& line : m_initLog) errors += line.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 3) << "two bad pool entries and the music manager without a player";
    bool namesMute = false;
    for (const auto& line : m_initLog) namesMute = namesMute || line.text.find("Audio/Sfx/Mute") != std::string::npos;
    EXPECT_TRUE(namesMute);

    // Opened after initialisation, where the faults have already been reported, so anything it
    // catches would be a repeat.
    LogCapture log;
    m_sfx->PlaySound("pop", -1);
    // The only usable player is held by the endless "pop", so this request is dropped and "tap"
    // must never start.
    m_sfx->PlaySound("tap", -1);
    m_system->OnChangeScene(0);
    Frame(20);
    EXPECT_TRUE(m_sfx->IsSoundPlaying("pop"));
    EXPECT_EQ(m_root->Find("Sfx/Good")->GetBehaviour<CSound>()->GetAudioName(), "pop");
    EXPECT_FALSE(m_root->Find("Sfx/Mute")->ActiveSelf());
    EXPECT_EQ(Plays(m_world.Context().Audio(), "tap"), 0);
    // The music manager keeps track of the scene even without a player; the calls that follow have
    // to cope with the missing player as well.
    EXPECT_EQ(m_bgm->BgmIndex(), 0);
    m_bgm->Stop();
    m_bgm->Fade(AudioFadeType::OUT, 1.0f);
    EXPECT_EQ(m_bgm->Volume(), 0.0f);
    EXPECT_TRUE(log.Lines().empty()) << "nothing is logged frame after frame";
}

// ---------------------------------------------------------------- music playlists

using BgmManagerTest = AudioFixture;

TEST_F(BgmManagerTest, AScenePlaysItsPlaylistInTurnAndWrapsAround) {
    m_bgm->OnChangeScene(0);
    EXPECT_EQ(m_bgm->BgmIndex(), 0);
    // This count is the position of the current entry in the playlist, not the number of entries.
    // It is 0 again at the end because the third start wraps around to "song_a".
    EXPECT_EQ(m_bgm->BgmCount(), 0);
    EXPECT_FALSE(m_bgm->IsMute());
    Frame(12);
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a", "song_b", "song_a"}));
    EXPECT_EQ(m_bgm->BgmCount(), 0);
}

TEST_F(BgmManagerTest, TheSameSceneAgainOrAnIndexWithoutPlaylistChangesNothing) {
    m_bgm->OnChangeScene(1);
    Frame(2);
    // The fixture has five playlists, 0 to 4, so 5 and 99 lie past the end and -1 before the
    // start, while 1 is the scene already active.
    for (int level : {1, 5, 99, -1}) {
        SCOPED_TRACE(level);
        m_bgm->OnChangeScene(level);
        Frame(2);
        EXPECT_EQ(m_bgm->BgmIndex(), 1);
        // The ten frames run well past the 0.3 s of the clip, yet there is one event: an endless
        // entry loops without new starts, so a second one would mean a restart.
        EXPECT_EQ(Plays(m_world.Context().Audio(), "song_c"), 1) << "not restarted";
        EXPECT_TRUE(m_bgm->m_sourceSound->IsPlaying());
        EXPECT_EQ(m_bgm->m_sourceSound->Volume(), 1.0f);
    }
}

TEST_F(BgmManagerTest, ASwitchFadesTheMusicOutAtSpeedOneThenStartsTheNewEntryAudibly) {
    m_bgm->OnChangeScene(1);
    Frame(2);
    // One player serves all the music, so the old entry has to be silent before the new one can
    // take it over. The pointer stays valid across the switch.
    CSound* player = m_bgm->m_sourceSound.Get();
    m_bgm->OnChangeScene(0);
    Frame();
    // One step of the fade: 1 - 1 * 0.125 = 0.875.
    EXPECT_FLOAT_EQ(player->Volume(), 0.875f);
    EXPECT_EQ(player->GetAudioName(), "song_c");
    Frame(7);  // silent after a second
    EXPECT_EQ(player->Volume(), 0.0f);
    EXPECT_EQ(Plays(m_world.Context().Audio(), "song_a"), 0);
    Frame(2);  // the hand-over, then the start
    EXPECT_EQ(player->GetAudioName(), "song_a");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Volume(), 1.0f) << "the new music is not left at the silence of the fade";
    EXPECT_EQ(m_bgm->BgmCount(), 0);
}

TEST_F(BgmManagerTest, TheNewSceneStartsAtItsFirstEntryHoweverTheHandOverEnds) {
    struct Case {
        const char* what;
        bool resetMidFade;
    };
    for (const Case c : {Case{"the old entry ends during the fade", false}, Case{"the player is reset mid-fade", true}}) {
        SCOPED_TRACE(c.what);
        m_bgm->Stop();
        m_bgm->OnChangeScene(1);
        Frame();
        m_bgm->OnChangeScene(0);  // song_c fades out over a second
        Frame(2);
        if (c.resetMidFade) m_bgm->m_sourceSound->ResetSound();
        // Drops the start of the old entry, so the first event seen from here on has to belong to
        // the new scene.
        m_world.Context().Audio().ClearEvents();
        // Stops at the first start, so a later entry cannot hide a wrong first one. The limit is
        // generous: six frames of fade remain, then about two for the hand-over.
        for (int i = 0; i < 12 && PlayOrder(m_world.Context().Audio()).empty(); ++i) Frame();
        ASSERT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a"}));
        EXPECT_EQ(m_bgm->m_sourceSound->GetAudioName(), "song_a");
        // Scene 2 has an empty playlist. What counts for the next pass is that the index is no
        // longer 1, since choosing the current scene again would be ignored.
        EXPECT_EQ(m_bgm->BgmCount(), 0);
        // Back to the scene of song_c for the next case.
        m_bgm->OnChangeScene(2);
    }
}

TEST_F(BgmManagerTest, ACountedEntryEndingDuringTheFadeIsNotRestarted) {
    m_bgm->OnChangeScene(0);  // song_a, one play of 0.3 s
    Frame();
    m_bgm->OnChangeScene(1);
    // The clip ended in its third frame, but the fade still runs its full second. During it
    // neither "song_a" again nor the next entry of the old playlist may start.
    Frame(9);  // silent after a second; song_a ended long before
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a"}));
    Frame(2);
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a", "song_c"}));
    EXPECT_EQ(m_bgm->BgmIndex(), 1);
}

TEST_F(BgmManagerTest, AnEntryThatFadesInUsesItsOwnFadeSpeed) {
    m_bgm->OnChangeScene(4);  // song_b, fade-in at 2 per second
    CSound* player = m_bgm->m_sourceSound.Get();
    // The starting frame leaves the volume at 0; each later one adds 2 * 0.125 = 0.25, giving 0.5
    // after two more and 1 after four.
    Frame();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Volume(), 0.0f);
    Frame(2);
    EXPECT_FLOAT_EQ(player->Volume(), 0.5f);
    Frame(2);
    EXPECT_FLOAT_EQ(player->Volume(), 1.0f);
}

TEST_F(BgmManagerTest, StopMutesUntilAnotherSceneWhichStartsAtItsFirstEntry) {
    m_bgm->OnChangeScene(1);
    Frame(2);
    m_bgm->Stop();
    EXPECT_TRUE(m_bgm->IsMute());
    EXPECT_FALSE(m_bgm->m_sourceSound->IsPlaying());
    // Long enough for a next entry to start if stopping were taken for the normal end of a song.
    Frame(12);
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_c"}));
    m_bgm->OnChangeScene(1);  // the same scene: still muted
    Frame(4);
    EXPECT_TRUE(m_bgm->IsMute());
    m_bgm->OnChangeScene(0);
    EXPECT_FALSE(m_bgm->IsMute());
    // One frame is enough because nothing is audible after the stop, so there is no fade to wait
    // for.
    Frame();
    EXPECT_EQ(m_bgm->m_sourceSound->GetAudioName(), "song_a") << "the first entry, not the second";
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_c", "song_a"}));
}

TEST_F(BgmManagerTest, EntriesWithoutClipsAndEmptyPlaylistsAreSkippedQuietly) {
    LogCapture log;
    m_bgm->OnChangeScene(3);  // an unknown clip first, then song_a
    Frame(3);
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a"}));
    // The position counts the skipped entry too, so "song_a" is at 1.
    EXPECT_EQ(m_bgm->BgmCount(), 1);
    m_bgm->OnChangeScene(2);  // no entries: whatever plays ends, nothing follows
    // Past the eight frames a fade at speed 1 takes, so a wrongly chosen next song would have
    // shown up in the list.
    Frame(12);
    EXPECT_EQ(m_bgm->BgmIndex(), 2);
    EXPECT_EQ(PlayOrder(m_world.Context().Audio()), (std::vector<std::string>{"song_a"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BgmManagerTest, PlaylistsReadFromTheTemplate) {
    ASSERT_EQ(m_bgm->m_bgms.size(), 5u);
    // The size assertion above makes index 4 valid; at(0) throws on an empty playlist instead of
    // reading past its end.
    const BgmLevelData& faded = m_bgm->m_bgms[4].m_bgmLevels.at(0);
    EXPECT_EQ(faded.m_name, "song_b");
    EXPECT_EQ(faded.m_loopCount, -1);
    EXPECT_TRUE(faded.m_isFadeOnStart);
    EXPECT_EQ(faded.m_fadeSpeed, 2.0f);
    EXPECT_TRUE(m_bgm->m_bgms[2].m_bgmLevels.empty());
    const BgmLevelData made("x", 2, true, 0.5f);
    EXPECT_EQ(made.m_loopCount, 2);
    EXPECT_EQ(made.m_fadeSpeed, 0.5f);
}

// ---------------------------------------------------------------- the game's template and the engine

TEST(AudioGameTemplate, HoldsTwelvePooledPlayersOverTheGameClipsAndAMusicManager) {
    Platform::World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    const std::vector<std::string> names = {"tap",        "pickup",    "drop",       "stick",    "pour",
                                            "drink",      "full",      "success",    "bubble_pop", "whoosh",
                                            "toggle_on",  "toggle_off", "greeting",  "splash",     "pop",
                                            "scoop",      "plop",      "shutter",   "bg_kids_menu", "bg_kids_gameplay"};
    std::vector<std::pair<std::string, float>> clips;
    for (const std::string& n : names) clips.emplace_back(n, kShortClip);
    ClipFolder folder(world.Context(), "game", clips);
    ASSERT_TRUE(world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR));
    Platform::SceneObject* root = world.Scenes().InstantiateTemplate(Platform::ObjectTemplate{"templates/audio.json"});
    ASSERT_NE(root, nullptr);
    std::vector<std::string> problems = world.Scenes().TakeProblems();
    EXPECT_TRUE(problems.empty()) << problems.front();
    AudioSystem* system = root->GetBehaviour<AudioSystem>();
    ASSERT_NE(system, nullptr);
    LogCapture log;
    system->InitSystem();
    // Looser than the fixture's check: other log levels are allowed for the game's own template,
    // only errors are not.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SfxManager* sfx = system->GetManager<SfxManager>();
    BgmManager* bgm = system->GetManager<BgmManager>();
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(bgm, nullptr);
    ASSERT_EQ(sfx->m_sources.size(), 12u);
    // Each pooled player needs its audio source connected, or it could not sound, and has to rest
    // after initialisation so that all twelve are free.
    for (const auto& h : sfx->m_sources) {
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->m_audioSource);
        EXPECT_FALSE(h->Object().ActiveSelf());
    }
    EXPECT_EQ(sfx->ClipCount(), names.size());
    ASSERT_TRUE(bgm->m_sourceSound);
    EXPECT_TRUE(bgm->m_sourceSound->m_audioSource);
    // All twelve can sound at once; a thirteenth waits for a free player.
    for (int i = 0; i < 13; ++i) sfx->PlaySound(names[i % 13], -1);
    // The update alone starts the sources; no output time has to pass. The thirteenth name,
    // "greeting", found the pool full, so it stays silent while the twelfth, "toggle_off", plays.
    system->UpdateSystem(kDt);
    EXPECT_EQ(sfx->GetAvailableSound(), nullptr);
    EXPECT_FALSE(sfx->IsSoundPlaying(names[12]));
    EXPECT_TRUE(sfx->IsSoundPlaying(names[11]));
}

TEST(AudioEngine, TheEngineCreatesTheAudioSystemAndTellsItOfSceneLoads) {
    Platform::World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    ClipFolder folder(world.Context(), "engine", kFixtureClips);
    ASSERT_TRUE(world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/audiosystem"));
    // Has to come before the scene load below, which brings the engine and its audio system into
    // being.
    folder.Use();
    ASSERT_TRUE(world.Scenes().LoadSceneNow("menu"));
    Core::VelEngine* engine = Core::VelEngine::Instance();
    ASSERT_NE(engine, nullptr);
    AudioSystem* system = engine->GetSystem<AudioSystem>();
    ASSERT_NE(system, nullptr);
    SfxManager* sfx = system->GetManager<SfxManager>();
    ASSERT_NE(sfx, nullptr);
    sfx->PlaySound("pour");
    // Nothing calls UpdateSystem here: the sound can start only if the engine passes the world's
    // step on to the audio system.
    world.Step(kDt);
    EXPECT_TRUE(sfx->IsSoundPlaying("pour")) << "the engine steps the system every frame";
    ASSERT_TRUE(world.Scenes().LoadSceneNow("play"));
    // The same address shows that the second scene did not replace the engine, so the system and
    // manager pointers taken earlier still hold.
    EXPECT_EQ(Core::VelEngine::Instance(), engine);
    BgmManager* bgm = system->GetManager<BgmManager>();
    EXPECT_EQ(bgm->BgmIndex(), 1);
    // At once, or after fading out the menu's music when its own load was announced too.
    for (int i = 0; i < 12 && bgm->m_sourceSound->GetAudioName() != "song_c"; ++i) world.Step(kDt);
    EXPECT_EQ(bgm->m_sourceSound->GetAudioName(), "song_c");
    // "pour" lasts 10 s and at most 13 steps, about 1.6 s, have passed, so silence here would mean
    // that the scene change cut it off.
    EXPECT_TRUE(sfx->IsSoundPlaying("pour")) << "the players survive the scene load with the engine";
}

}  // namespace
}  // namespace Velmora::Audio
