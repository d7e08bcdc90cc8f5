// An object plays the tweens of its own scene object and of its plain descendants, by id,
// and leaves those of a nested object to that object.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdObject.h"
#include "tween/TweenChainer.h"

using namespace Velmora;
using namespace Velmora::Pretend;

TEST(PtdObjectTweensTest, GathersOwnAndPlainChildTweensAndAdvancesThemEachFrame) {
    Platform::LogCapture log;
    Platform::World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    ASSERT_TRUE(world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/object_tweens"));
    ASSERT_TRUE(world.Scenes().LoadSceneNow("objects"));
    Platform::SceneObject* cup = world.FindByPath("Canvas/Cup");
    Platform::SceneObject* lid = world.FindByPath("Canvas/Cup/Lid");
    Platform::SceneObject* straw = world.FindByPath("Canvas/Cup/Straw");
    ASSERT_TRUE(cup && lid && straw);

    PtdObject* cupObject = cup->GetBehaviour<PtdObject>();
    PtdObject* strawObject = straw->GetBehaviour<PtdObject>();
    for (PtdObject* o : {cupObject, strawObject}) o->Setup();
    for (PtdObject* o : {cupObject, strawObject}) o->OnAwakeGame();
    EXPECT_EQ(cupObject->Tweener().TweenCount(), 2u) << "its own tween and the lid's, not the straw's";
    EXPECT_EQ(strawObject->Tweener().TweenCount(), 1u);
    EXPECT_EQ(strawObject->Parent(), cupObject);

    ASSERT_TRUE(cupObject->Tweener().PlayExistingTween({"tw_show"}));
    // The first step only ends the (zero) delay; five more are half a second of motion.
    for (int frame = 0; frame < 6; ++frame) cupObject->UpdateObject(0.1f);
    // Linear moves: half way through the cup's one second, done with the lid's half second.
    EXPECT_NEAR(cup->Rect().AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(lid->Rect().AnchoredPosition().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(straw->Rect().AnchoredPosition().y, 0.0f) << "the nested object's tween did not play";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// A tween chainer that plays its ids on awake, on (or under) an object: the object gathers the
// same tween behaviours into its own tweener. Whichever of the chainer and the game controller
// starts first, the tween plays once, to its end, and the chainer's group ends with it.
struct StartOrderCase {
    const char* name;
    const char* scene;
    const char* chainerPath;  // the object carrying the TweenChainer and the tween
    const char* objectPath;   // the PtdObject that gathers that tween
    bool scale;               // a TweenScale to 2 (else a TweenMove to y = 100)
};

void PrintTo(const StartOrderCase& c, std::ostream* os) {
    *os << c.scene << " " << c.chainerPath;
}

class TweenStartOrderTest : public ::testing::TestWithParam<StartOrderCase> {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        m_dir =
            std::filesystem::temp_directory_path() / ("velmora-tween-order-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        m_world.Context().Environment().SetDataFolder(m_dir);
        ASSERT_TRUE(m_world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/tween_order"));
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    Platform::World m_world;
};

TEST_P(TweenStartOrderTest, PlayOnAwakeTweenPlaysToItsEndAndItsGroupEndsOnlyThen) {
    const StartOrderCase& c = GetParam();
    Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow(c.scene));
    EXPECT_EQ(m_world.Scenes().TakeProblems(), std::vector<std::string>{});
    Platform::SceneObject* animated = m_world.FindByPath(c.chainerPath);
    Platform::SceneObject* object = m_world.FindByPath(c.objectPath);
    ASSERT_TRUE(animated && object);
    auto value = [&] {
        return c.scale ? animated->Rect().LocalScale().x : animated->Rect().AnchoredPosition().y;
    };
    const float from = c.scale ? 1.0f : 0.0f;
    const float to = c.scale ? 2.0f : 100.0f;

    // One second at a quarter a frame: the first frame starts it, the fifth reaches the end
    // value and the sixth finds the time run out.
    struct Frame {
        float part;    // of the way from start to end
        bool playing;  // the chainer's group
    };
    const Frame frames[] = {{0, true}, {0.25f, true}, {0.5f, true}, {0.75f, true},
                            {1, true}, {1, false},    {1, false}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        m_world.Step(0.25f);
        auto* chainer = animated->GetBehaviour<Tween::TweenChainer>();
        PtdObject* ptd = object->GetBehaviour<PtdObject>();
        ASSERT_TRUE(chainer && ptd);
        EXPECT_NEAR(value(), from + (to - from) * frames[f].part, 1e-4f) << "frame " << f + 1;
        EXPECT_EQ(chainer->Tweener().IsPlaying(), frames[f].playing) << "frame " << f + 1;
        // The object's tweener holds the very same tween, so it sees it playing too.
        EXPECT_EQ(ptd->Tweener().IsTweenPlaying("tw_appear"), frames[f].playing) << "frame " << f + 1;
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TweenStartOrderTest,
                         ::testing::Values(StartOrderCase{"ChainerFirstOnTheObject", "chainer_first",
                                                          "Canvas/Main/Cup", "Canvas/Main/Cup", true},
                                           StartOrderCase{"ChainerFirstUnderTheObject", "chainer_first",
                                                          "Canvas/Main/Tray/Lid", "Canvas/Main/Tray", false},
                                           StartOrderCase{"ControllerFirstOnTheObject", "controller_first",
                                                          "Canvas/Main/Cup", "Canvas/Main/Cup", true},
                                           StartOrderCase{"ControllerFirstUnderTheObject", "controller_first",
                                                          "Canvas/Main/Tray/Lid", "Canvas/Main/Tray", false}),
                         [](const ::testing::TestParamInfo<StartOrderCase>& info) {
                             return std::string(info.param.name);
                         });
