// The game itself (content/, menu, treat picker and slushy maker) played headless by short
// input scripts: menu through the treat picker to slushy, two flavours poured into layers, the
// full cup and its celebration, drinking and refilling, a topping stuck on the cup, back through
// the picker to the menu, a restart with the same data folder, a second drink from a new cup in
// the same run, the music of each scene, the sound and music switches of the menu and its
// first-tap hint.
// Most runs step a live world frame by frame so that the middle of the play can be checked;
// the restarts go through the session loop and the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/AppEnvironment.h"
#include "game/TreatworksTypes.h"
#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/GameSession.h"
#include "platform/Image.h"
#include "platform/InputScript.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::AudioOutput;
using Platform::Json;
using Platform::SceneObject;
using Testing::ReadJson;

// Twenty frames a second keeps the runs short; the slushy's rates are per second.
constexpr float kDt = 0.05f;

constexpr const char* kTextureGroup = "Canvas/Main/Cup/Contents/TextureGroup";
constexpr const char* kStraw = "Canvas/Main/Cup/Straw";
constexpr const char* kStuckTopping = "Canvas/Main/Cup/ToppingArea/ToppingCherry";
constexpr const char* kHint = "Canvas/FirstTapHint";
constexpr const char* kFlavours[] = {"Cherry", "Lime", "Blueberry", "Mango", "Grape"};

std::string Script(const std::string& name) { return std::string(VELMORA_FIXTURES_DIR) + "/game_e2e/" + name; }

bool IsMusic(const std::string& clip) { return clip == "bg_kids_menu" || clip == "bg_kids_gameplay"; }

using Voice = std::pair<std::string, float>;  // clip, current volume

// The voices of the audio output that are still sounding after its recorded events, in the
// order they started; maxMusic is the most music voices that ever sounded at once.
struct Voices {
    std::vector<Voice> music;
    std::vector<Voice> effects;
    int maxMusic = 0;
};

Voices ReplayOf(const AudioOutput& output) {
    std::map<AudioOutput::VoiceId, Voice> live;
    std::vector<AudioOutput::VoiceId> order;
    int music = 0, maxMusic = 0;
    for (const AudioOutput::Event& e : output.Events()) {
        using Kind = AudioOutput::Event::Kind;
        if (e.kind == Kind::Play) {
            live[e.voice] = {e.clip, e.volume};
            order.push_back(e.voice);
            if (IsMusic(e.clip)) maxMusic = std::max(maxMusic, ++music);
        } else if (e.kind == Kind::Volume) {
            if (live.count(e.voice)) live[e.voice].second = e.volume;
        } else if (live.erase(e.voice) && IsMusic(e.clip)) {
            --music;
        }
    }
    Voices v;
    v.maxMusic = maxMusic;
    for (AudioOutput::VoiceId id : order)
        if (auto it = live.find(id); it != live.end()) (IsMusic(it->second.first) ? v.music : v.effects).push_back(it->second);
    return v;
}

// Volumes at which the clip was started, oldest first.
std::vector<float> PlayVolumesOf(const AudioOutput& output, const std::string& clip) {
    std::vector<float> volumes;
    for (const AudioOutput::Event& e : output.Events())
        if (e.kind == AudioOutput::Event::Kind::Play && e.clip == clip) volumes.push_back(e.volume);
    return volumes;
}

// The game's content in a world of this test, stepped through an input script frame by
// frame, as the session loop does it.
class LiveRun {
public:
    LiveRun(Platform::GameContext& context, const fs::path& dataDir, const std::string& script) : m_world(context) {
        m_world.Context().Environment().SetDataFolder(dataDir);
        m_world.Context().Audio().ClearEvents();
        std::vector<std::string> errors;
        ok = m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR) && m_script.Load(Script(script), errors) &&
             m_world.Scenes().LoadSceneNow(0);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }

    void Step() {
        ++m_frame;
        m_script.Apply(m_world, m_frame);
        m_world.Step(kDt);
    }
    void To(long long frame) {
        while (m_frame < frame) Step();
    }
    // The first frame up to limit after which the condition holds; 0 when it never does.
    template <class Condition>
    long long Until(long long limit, Condition condition) {
        while (m_frame < limit) {
            Step();
            if (condition()) return m_frame;
        }
        return 0;
    }

    std::string Scene() { return m_world.Scenes().ActiveSceneName(); }
    SceneObject* Get(const std::string& path) { return m_world.FindByPath(path); }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = Get(path);
        EXPECT_NE(o, nullptr) << path << " at frame " << m_frame;
        return o ? *o : *m_world.Roots().front();
    }
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // The flavour buttons that show their chosen ring.
    std::vector<std::string> Chosen() {
        std::vector<std::string> chosen;
        for (const char* flavour : kFlavours)
            if (Active(std::string("Canvas/Main/Flavour") + flavour + "/Chosen"))
                chosen.emplace_back(flavour);
        return chosen;
    }
    Platform::Vector2 Pos(const std::string& path) { return Find(path).Rect().AnchoredPosition(); }
    Platform::Vector3 Scale(const std::string& path) { return Find(path).Rect().LocalScale(); }

    // The cup's layer images, bottom layer first (each new one goes in as the first child).
    std::vector<std::pair<std::string, float>> Layers() {
        std::vector<std::pair<std::string, float>> layers;
        for (const auto& child : Find(kTextureGroup).Children()) {
            const Platform::Image* image = child->GetBehaviour<Platform::Image>();
            EXPECT_EQ(child->Name(), "fill");
            layers.insert(layers.begin(), {image ? image->Sprite() : "<no image>", child->Rect().AnchoredPosition().y});
        }
        return layers;
    }

    bool ok = false;

private:
    Platform::World m_world;
    Platform::InputScript m_script;
    long long m_frame = 0;
};

class GameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every type the game registers.
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
        m_dir = fs::temp_directory_path() / ("velmora-game-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_data = m_dir / "data";
        Velmora::Testing::GiveConsent(m_data);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // What the run's sound output heard.
    Voices Replay() const { return ReplayOf(m_context.Audio()); }
    std::vector<float> PlayVolumes(const std::string& clip) const { return PlayVolumesOf(m_context.Audio(), clip); }
    int Plays(const std::string& clip) const { return static_cast<int>(PlayVolumes(clip).size()); }
    bool Sounding(const std::string& clip) const {
        for (const Voice& v : Replay().effects)
            if (v.first == clip) return true;
        return false;
    }

    Json Stored() { return ReadJson(m_data / "ptddata.txt"); }
    // The cup's saved layers, as "flavour@level".
    std::vector<std::string> StoredLayers() {
        std::vector<std::string> layers;
        const Json stored = ReadJson(m_data / "slushydata.txt");
        for (const Json& layer : stored["m_content"])
            layers.push_back(layer["m_type"].get<std::string>() + "@" +
                             std::to_string(static_cast<int>(layer["m_y"].get<float>())));
        return layers;
    }
    bool FirstTapStored() {
        const Json stored = Stored();
        for (const Json& kv : stored["m_records"]["kv"])
            if (kv["k"] == "first_tap") return true;
        return false;
    }
    std::pair<float, float> StoredVolumes() {
        const Json saved = Stored();
        return {saved["m_soundVolume"].get<float>(), saved["m_bgmVolume"].get<float>()};
    }
    std::map<std::string, std::string> SavedPairs(const std::string& sceneId, const std::string& id) {
        return Testing::SavedPairs(Stored(), sceneId, id);
    }
    static const Json* Dumped(const Json& dump, const std::string& path) {
        for (const Json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    static std::vector<const Json*> AllDumped(const Json& dump, const std::string& path) {
        std::vector<const Json*> found;
        for (const Json& o : dump["objects"])
            if (o["path"] == path) found.push_back(&o);
        return found;
    }
    static int Errors(const Platform::LogCapture& log) {
        return log.Count(Platform::LogLevel::Error) + log.Count(Platform::LogLevel::Warning);
    }
    static std::string Text(const Platform::LogCapture& log) {
        std::string text;
        for (const auto& line : log.Lines()) text += line.text + "\n";
        return text;
    }

    // Shared by the runs of a test, as the app's is by its scenes: their sounds are heard here.
    Platform::GameContext m_context;
    fs::path m_dir;
    fs::path m_data;
};

TEST_F(GameEndToEndTest,
       PlayThroughPoursTwoLayersCelebratesDrinksRefillsSticksAToppingAndRestartsWithTheCupAsLeft) {
    const Platform::LogCapture log;
    float cherryTop = 0.0f;
    {
        LiveRun run(m_context, m_data, "play_through.json");
        ASSERT_TRUE(run.ok);
        run.To(2);
        EXPECT_EQ(run.Scene(), "menu");
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 1.0f}}));
        EXPECT_TRUE(run.Active(kHint)) << "a first start points at the play button";

        // The play button (tapped on frame 3) loads the treat picker, whose music replaces the
        // menu's (sound sources start their clips on their next update); its slushy picture
        // (tapped on frame 6) loads the slushy scene, where that music plays on.
        const long long picking = run.Until(6, [&] { return run.Scene() == "picker"; });
        ASSERT_NE(picking, 0) << "the play button leads to the treat picker";
        run.To(picking + 1);
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_gameplay", 1.0f}}));
        const long long entered = run.Until(11, [&] { return run.Scene() == "slushy"; });
        ASSERT_NE(entered, 0) << "the slushy picture leads into the game";
        run.To(entered + 1);
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_gameplay", 1.0f}}));
        EXPECT_EQ(Plays("bg_kids_gameplay"), 1) << "the picker's music goes on";
        EXPECT_TRUE(run.Layers().empty()) << "a first visit starts with an empty cup";
        EXPECT_FALSE(run.Active(kStraw));

        // The cherry button brings its machine to the centre of the strip (5 machines, 320
        // apart: the first at 640), which greets with a whoosh on arrival.
        run.To(23);
        EXPECT_FLOAT_EQ(run.Pos("Canvas/Main/Strip").x, 640.0f);
        EXPECT_EQ(Plays("whoosh"), 2) << "the way in from the picker and the machine's arrival";
        EXPECT_EQ(Plays("greeting") + Plays("bubble_pop"), 0) << "the play button cuts the menu's pending greetings";

        // Cherry tap held 30 frames: 0.4 s of delay, then about 1.1 s at 60 units a second.
        run.To(50);
        std::vector<std::pair<std::string, float>> layers = run.Layers();
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].first, "art/slushy/layer_cherry");
        cherryTop = layers[0].second;
        EXPECT_GT(cherryTop, -439.0f + 55.0f);
        EXPECT_LT(cherryTop, -439.0f + 75.0f);
        EXPECT_FALSE(run.Active("Canvas/Main/Cup/Streams/StreamCherry")) << "the stream stops with the tap";
        EXPECT_GE(Plays("pour"), 1);
        EXPECT_FALSE(Sounding("pour")) << "the pour sound stops with the tap";

        // Lime: the strip moves one machine on and the second layer rises from the cherry's top.
        run.To(103);
        EXPECT_FLOAT_EQ(run.Pos("Canvas/Main/Strip").x, 320.0f);
        EXPECT_EQ(Plays("whoosh"), 3);
        layers = run.Layers();
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0], std::make_pair(std::string("art/slushy/layer_cherry"), cherryTop));
        EXPECT_EQ(layers[1].first, "art/slushy/layer_lime");
        EXPECT_GT(layers[1].second, cherryTop + 60.0f);
        EXPECT_LT(layers[1].second, -188.0f);
        EXPECT_TRUE(run.Active("Canvas/Main/Cup/Streams/StreamLime"));
        EXPECT_TRUE(Sounding("pour"));
        EXPECT_EQ(Plays("full"), 0);

        // Full while the lime tap is still held (it is let go on frame 139): the straw comes,
        // the streams go, the cup squashes and the confetti bursts out with a delayed cheer.
        const long long full = run.Until(139, [&] { return run.Active(kStraw); });
        ASSERT_NE(full, 0) << "the cup never became full";
        EXPECT_GT(full, 118);
        layers = run.Layers();
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_FLOAT_EQ(layers[1].second, -188.0f) << "the top layer stops at the brim";
        EXPECT_FALSE(run.Active("Canvas/Main/Cup/Streams"));
        bool squashed = false;
        for (int i = 0; i < 4; ++i) {
            run.Step();
            const Platform::Vector3 s = run.Scale("Canvas/Main/Cup");
            squashed = squashed || s.x > 1.01f || s.y < 0.99f;
        }
        EXPECT_TRUE(squashed) << "the full tween of the cup";
        EXPECT_EQ(Plays("full"), 1);
        EXPECT_FALSE(Sounding("pour")) << "the full cup stops the pour sound";
        const Platform::Vector2 burst = run.Pos("Canvas/Main/Celebration/Piece00");
        EXPECT_GT(run.Scale("Canvas/Main/Celebration/Piece00").x, 1.0f) << "the confetti pops up";
        EXPECT_GT(burst.x, 0.0f);
        EXPECT_LT(burst.x, 374.0f) << "and is on its way out";
        EXPECT_EQ(Plays("success"), 0) << "the cheer waits 0.35 s";
        run.To(full + 30);
        EXPECT_EQ(PlayVolumes("success"), std::vector<float>{1.0f});
        EXPECT_EQ(run.Pos("Canvas/Main/Celebration/Piece00"), (Platform::Vector2{374.0f, -63.0f}));
        EXPECT_EQ(run.Scale("Canvas/Main/Celebration/Piece00").x, 0.0f) << "gone again";
        EXPECT_EQ(run.Scale("Canvas/Main/Cup").x, 1.0f);
        EXPECT_EQ(run.Scale("Canvas/Main/Cup").y, 1.0f);
        EXPECT_FLOAT_EQ(run.Layers()[1].second, -188.0f) << "letting go of a full cup's tap changes nothing";

        // Drinking: holding the straw slides the content down at 120 a second, only while held.
        ASSERT_EQ(run.Pos(kTextureGroup).y, 1.0f);
        run.To(185);
        const float sipped = run.Pos(kTextureGroup).y;
        EXPECT_LT(sipped, 1.0f - 100.0f);
        EXPECT_GT(sipped, 1.0f - 140.0f);
        EXPECT_GE(Plays("drink"), 1);
        EXPECT_FALSE(Sounding("drink")) << "the drink sound stops with the straw";
        run.To(191);
        EXPECT_EQ(run.Pos(kTextureGroup).y, sipped) << "let go of the straw: the drinking pauses";
        run.To(255);
        EXPECT_EQ(run.Pos(kTextureGroup).y, -439.0f) << "all drunk";

        // The refill brings the content back up; then it can be drunk again.
        run.To(285);
        EXPECT_EQ(run.Pos(kTextureGroup).y, 1.0f);
        EXPECT_EQ(run.Layers().size(), 2u);
        run.To(300);
        EXPECT_LT(run.Pos(kTextureGroup).y, 1.0f - 40.0f);
        EXPECT_GT(run.Pos(kTextureGroup).y, 1.0f - 80.0f);

        // The cherry topping dragged over the cup sticks into the cup's topping area.
        run.To(343);
        EXPECT_EQ(run.Get("Canvas/Main/ToppingCherry"), nullptr);
        ASSERT_NE(run.Get(kStuckTopping), nullptr) << "the topping did not stick to the cup";
        EXPECT_EQ(Plays("pickup"), 1);
        EXPECT_EQ(Plays("stick"), 1);

        // Back (tapped on frame 348) to the picker, which saved the scene on the way out, and
        // the picker's back button (frame 351) to the menu.
        const long long picked = run.Until(350, [&] { return run.Scene() == "picker"; });
        ASSERT_NE(picked, 0) << "the back button leads to the treat picker";
        EXPECT_EQ(SavedPairs("slushy", "ToppingCherry").count("parent"), 1u) << "saved on the way out";
        const long long left = run.Until(353, [&] { return run.Scene() == "menu"; });
        ASSERT_NE(left, 0) << "the picker's back button leads to the menu";
        run.To(left + 1);
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 1.0f}}));
        EXPECT_EQ(Plays("whoosh"), 5) << "in from the picker, two machine arrivals, out to the picker and the menu";
        EXPECT_FALSE(run.Active(kHint)) << "the play button has been found";
        EXPECT_TRUE(FirstTapStored());
        const std::map<std::string, std::string> saved = SavedPairs("slushy", "ToppingCherry");
        EXPECT_EQ(saved.count("parent") ? saved.at("parent") : "<none>", "Cup");
        EXPECT_EQ(saved.count("collider_area") ? saved.at("collider_area") : "<none>", "cup_area");

        // In again within the same run: the layers and the topping are as they were left.
        const long long again = run.Until(372, [&] { return run.Scene() == "slushy"; });
        ASSERT_NE(again, 0);
        run.To(again + 1);
        layers = run.Layers();
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0], std::make_pair(std::string("art/slushy/layer_cherry"), cherryTop));
        EXPECT_EQ(layers[1], std::make_pair(std::string("art/slushy/layer_lime"), -188.0f));
        EXPECT_NE(run.Get(kStuckTopping), nullptr);
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_gameplay", 1.0f}}));
        // The full cup has its straw back at once and can be drunk (held from frame 373),
        // without a second celebration.
        EXPECT_TRUE(run.Active(kStraw)) << "the full cup comes back with its straw";
        EXPECT_FALSE(run.Active("Canvas/Main/Cup/Streams"));
        run.To(377);
        EXPECT_LT(run.Pos(kTextureGroup).y, 1.0f - 10.0f) << "drinking at once";
        EXPECT_EQ(Plays("full"), 1);
        EXPECT_EQ(Plays("success"), 1);
        EXPECT_EQ(run.Scale("Canvas/Main/Celebration/Piece00").x, 0.0f);

        // Menu, picker, slushy, picker, menu, picker, slushy: one music voice at a time throughout
        // (the start-up's game music is stopped by the menu before it sounds), the game's music
        // going on from the picker into the slushy scene and back.
        EXPECT_EQ(Replay().maxMusic, 1);
        EXPECT_EQ(Plays("bg_kids_menu"), 2);
        EXPECT_EQ(Plays("bg_kids_gameplay"), 2);
        EXPECT_EQ(Plays("greeting"), 1) << "greeted on the way back, then cut by the play button";
        EXPECT_EQ(Plays("bubble_pop"), 0);
    }
    EXPECT_EQ(Errors(log), 0) << Text(log);

    // A new start with the same data folder, through the session loop: the cup comes back
    // together with the topping on it, full, with its straw, and without a celebration.
    EXPECT_EQ(StoredLayers(), (std::vector<std::string>{
                                  "Cherry@" + std::to_string(static_cast<int>(cherryTop)), "Lime@-188"}));
    m_context.Audio().ClearEvents();
    Platform::GameSessionOptions o;
    o.contentDir = VELMORA_CONTENT_DIR;
    o.dt = kDt;
    o.dataDir = m_data;
    o.inputFile = Script("restart.json");
    o.dumpFile = (m_dir / "restart.json").string();
    ASSERT_EQ(Platform::GameSession::Run(m_context, o), 0) << Text(log);
    const Json dump = ReadJson(o.dumpFile);
    EXPECT_EQ(dump["scene"], "slushy");
    EXPECT_NE(Dumped(dump, kStuckTopping), nullptr) << "the stuck topping is restored on the cup";
    EXPECT_EQ(Dumped(dump, "Canvas/Main/ToppingCherry"), nullptr);
    const std::vector<const Json*> fills = AllDumped(dump, std::string(kTextureGroup) + "/fill");
    ASSERT_EQ(fills.size(), 2u) << "the cup is rebuilt after a restart";
    // The newest layer is the first child.
    EXPECT_EQ((*fills[0])["sprite"], "art/slushy/layer_lime");
    EXPECT_EQ((*fills[0])["pos"][1], -188.0f);
    EXPECT_EQ((*fills[1])["sprite"], "art/slushy/layer_cherry");
    ASSERT_NE(Dumped(dump, kStraw), nullptr);
    EXPECT_EQ((*Dumped(dump, kStraw))["active"], true) << "a full cup shows its straw";
    EXPECT_EQ((*Dumped(dump, "Canvas/Main/Celebration/Piece00"))["scale"][0], 0.0f);
    EXPECT_EQ(Plays("full") + Plays("success"), 0) << "no celebration for a cup made before";
    EXPECT_EQ(Replay().maxMusic, 1);
    EXPECT_EQ(Plays("bg_kids_menu"), 1);
    EXPECT_EQ(Plays("bg_kids_gameplay"), 1);
    EXPECT_EQ(Errors(log), 0) << Text(log);
}

TEST_F(GameEndToEndTest, TheMenuSwitchesSilenceSoundsAndMusicShowTheirOffLooksAndAreKeptAcrossRestarts) {
    const Platform::LogCapture log;
    {
        LiveRun run(m_context, m_data, "toggles_off.json");
        ASSERT_TRUE(run.ok);
        run.To(2);
        EXPECT_FALSE(run.Active("Canvas/SoundButton/Off"));
        EXPECT_FALSE(run.Active("Canvas/MusicButton/Off"));
        EXPECT_TRUE(run.Active(kHint));

        // Sound off on frame 4: its look shows and it is stored at once; the music plays on.
        run.To(6);
        EXPECT_TRUE(run.Active("Canvas/SoundButton/Off"));
        EXPECT_FALSE(run.Active("Canvas/MusicButton/Off"));
        EXPECT_EQ(StoredVolumes(), std::make_pair(0.0f, 1.0f));
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 1.0f}}));

        // Music off on frame 9: the menu music turns silent; the greeting (0.4 s after the
        // start) and the button's own tap came while sound was off.
        run.To(12);
        EXPECT_TRUE(run.Active("Canvas/MusicButton/Off"));
        EXPECT_EQ(StoredVolumes(), std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 0.0f}}));
        EXPECT_EQ(PlayVolumes("greeting"), std::vector<float>{0.0f});
        EXPECT_EQ(PlayVolumes("tap"), (std::vector<float>{1.0f, 0.0f})) << "the sound button's press came before it";
        EXPECT_TRUE(run.Active(kHint)) << "the switches are not the play button";

        // The game's music starts silent too, and so do its effects.
        run.To(33);
        EXPECT_EQ(run.Scene(), "slushy");
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_gameplay", 0.0f}}));
        EXPECT_EQ(Replay().maxMusic, 1);
        const std::vector<float> taps = PlayVolumes("tap");
        ASSERT_EQ(taps.size(), 5u) << "sound, music, play, the slushy picture and the cherry button";
        EXPECT_EQ(taps.back(), 0.0f);
    }

    // The real binary starts with both switched off.
    {
        const fs::path dumpFile = m_dir / "off.json";
        const Velmora::Testing::CommandRun run =
            Velmora::Testing::RunTreatworks(std::string("--headless --content ") + VELMORA_CONTENT_DIR +
                                            " --data-dir " + m_data.string() + " --dt 0.05 --frames 2 --dump " +
                                            dumpFile.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Json dump = ReadJson(dumpFile);
        for (const char* look : {"Canvas/SoundButton/Off", "Canvas/MusicButton/Off"}) {
            ASSERT_NE(Dumped(dump, look), nullptr) << look;
            EXPECT_EQ((*Dumped(dump, look))["active"], true) << look;
        }
        ASSERT_NE(Dumped(dump, kHint), nullptr);
        EXPECT_EQ((*Dumped(dump, kHint))["active"], false) << "the play button was found before the restart";
    }

    // Switched back on after a restart: the silent menu music is heard again, the looks go.
    {
        LiveRun run(m_context, m_data, "toggles_on.json");
        ASSERT_TRUE(run.ok);
        run.To(2);
        EXPECT_TRUE(run.Active("Canvas/SoundButton/Off"));
        EXPECT_TRUE(run.Active("Canvas/MusicButton/Off"));
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 0.0f}}));
        run.To(6);
        EXPECT_FALSE(run.Active("Canvas/MusicButton/Off"));
        EXPECT_EQ(Replay().music, (std::vector<Voice>{{"bg_kids_menu", 1.0f}}));
        EXPECT_EQ(StoredVolumes(), std::make_pair(0.0f, 1.0f));
        run.To(12);
        EXPECT_FALSE(run.Active("Canvas/SoundButton/Off"));
        EXPECT_EQ(StoredVolumes(), std::make_pair(1.0f, 1.0f));
        EXPECT_EQ(Replay().maxMusic, 1);
    }
    EXPECT_EQ(Errors(log), 0) << Text(log);
}

TEST_F(GameEndToEndTest, TwoDifferentDrinksInOneRunThroughTheNewCup) {
    const Platform::LogCapture log;
    LiveRun run(m_context, m_data, "two_drinks.json");
    ASSERT_TRUE(run.ok);
    ASSERT_NE(run.Until(11, [&] { return run.Scene() == "slushy"; }), 0);
    EXPECT_FALSE(run.Active("Canvas/Main/NewCupButton"));
    EXPECT_TRUE(run.Chosen().empty());
    run.To(13);
    EXPECT_EQ(run.Chosen(), std::vector<std::string>{"Cherry"}) << "the tapped flavour shows it is chosen";

    // Cherry to the brim, with the cherry topping stuck on the cup.
    const long long full = run.Until(121, [&] { return run.Active(kStraw); });
    ASSERT_NE(full, 0);
    run.To(full + 1);  // sounds start on their source's next update
    EXPECT_EQ(Plays("full"), 1);
    run.To(141);
    ASSERT_NE(run.Get(kStuckTopping), nullptr);

    // The star let go low over the flavour buttons lands on the counter instead.
    run.To(161);
    const Platform::Vector2 star = run.Pos("Canvas/Main/ToppingStar");
    EXPECT_GE(star.y - 55.0f, -345.0f) << "its bottom rests on the counter top (-320)";
    EXPECT_LE(star.y - 55.0f, -315.0f);
    EXPECT_GT(star.x, 100.0f) << "above the mango button it was dragged to";

    // Holding the cup itself drinks it; the last sip brings the new-cup button.
    run.To(169);
    EXPECT_LT(run.Pos(kTextureGroup).y, 1.0f - 20.0f);
    EXPECT_GE(Plays("drink"), 1);
    const long long drunk = run.Until(248, [&] { return run.Pos(kTextureGroup).y == -439.0f; });
    ASSERT_NE(drunk, 0);
    EXPECT_FALSE(Sounding("drink")) << "the last sip ends the slurp, even with the cup still held";
    run.To(drunk + 1);
    EXPECT_TRUE(run.Active("Canvas/Main/NewCupButton"));
    run.To(257);
    EXPECT_FLOAT_EQ(run.Scale("Canvas/Main/NewCupButton").x, 1.0f) << "it has popped up";
    EXPECT_EQ(Plays("toggle_on"), 1) << "with a bright two-note hello";

    // Tapped (frame 258): the old cup slides out to the right with its straw and topping...
    const int whooshes = Plays("whoosh");
    run.To(264);
    EXPECT_GT(run.Pos("Canvas/Main/Cup").x, 0.0f);
    EXPECT_EQ(Plays("whoosh"), whooshes + 1);
    EXPECT_NE(run.Get(kStuckTopping), nullptr) << "the topping goes with the cup";
    // ...and a fresh, empty one comes in from the left.
    const long long away = run.Until(271, [&] { return run.Pos("Canvas/Main/Cup").x < 0.0f; });
    ASSERT_NE(away, 0) << "the fresh cup never came in";
    EXPECT_TRUE(run.Layers().empty());
    EXPECT_FALSE(run.Active(kStraw));
    EXPECT_FALSE(run.Active("Canvas/Main/NewCupButton"));
    EXPECT_EQ(run.Get(kStuckTopping), nullptr);
    run.To(away + 10);
    EXPECT_EQ(run.Pos("Canvas/Main/Cup"), (Platform::Vector2{0, -150}));
    run.To(away + 20);
    EXPECT_EQ(run.Pos("Canvas/Main/ToppingCherry"), (Platform::Vector2{-440, -260}))
        << "back where it started";
    EXPECT_FLOAT_EQ(run.Scale("Canvas/Main/ToppingCherry").x, 1.0f);
    EXPECT_EQ(run.Pos("Canvas/Main/ToppingStar"), star) << "a topping on the counter stays where it was put";

    // The second drink: lime, then grape to the brim, celebrated again.
    run.To(295);
    EXPECT_EQ(run.Chosen(), std::vector<std::string>{"Lime"});
    run.To(353);
    std::vector<std::pair<std::string, float>> layers = run.Layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].first, "art/slushy/layer_lime");
    EXPECT_TRUE(Sounding("pour") || Plays("pour") >= 2) << "the fresh cup pours with its sound";
    const long long fullAgain = run.Until(423, [&] { return run.Active(kStraw); });
    ASSERT_NE(fullAgain, 0) << "the second cup never became full";
    run.To(fullAgain + 1);
    EXPECT_EQ(run.Chosen(), std::vector<std::string>{"Grape"});
    layers = run.Layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1], std::make_pair(std::string("art/slushy/layer_grape"), -188.0f));
    EXPECT_EQ(Plays("full"), 2);
    run.To(fullAgain + 10);
    EXPECT_EQ(Plays("success"), 2);
    EXPECT_EQ(Errors(log), 0) << Text(log);
}

}  // namespace
}  // namespace Velmora
