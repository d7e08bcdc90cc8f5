#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenChainer.h"
#include "tween/TweenFade.h"
#include "tween/TweenMove.h"
#include "tween/TweenSpriteAnim.h"

namespace Velmora::Tween {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;

// The behaviours as scenes author them, loaded from tests/fixtures/tweens and stepped at a
// fixed frame time.
class TweenBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "tweens"));
    }

    void Load(const char* scene) {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
    }
    SceneObject& Find(const char* path) {
        SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *world.Roots().front();
    }
    Vector2 Pos(const char* path) { return Find(path).Rect().AnchoredPosition(); }
    float ImageAlpha(const char* path) { return Find(path).GetBehaviour<Platform::Image>()->GetColor().a; }

    Platform::World world;
};

TEST_F(TweenBehaviourTest, ChainerPlaysItsIdsOnTheObjectAndAllDescendantsWhenTheSceneStarts) {
    Load("chainer");
    struct Frame {
        float panelX;      // TweenMove "tw_appear", 1 s to x = 100
        float badgeAlpha;  // TweenFade "TW_APPEAR", 0.5 s to 0
        float starScale;   // TweenScale on an inactive child, 0.5 s InOutQuad to 2
        float targetY;     // another object's TweenMove, By (0, 40) from (10, 10)
    };
    // Frame 1 starts every tween (its delay of 0 passes), later frames interpolate.
    const Frame frames[] = {
        {0, 1, 1, 10}, {25, 0.5f, 1.5f, 30}, {50, 0, 2, 50}, {75, 0, 2, 50}, {100, 0, 2, 50}, {100, 0, 2, 50},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        world.Step(0.25f);
        EXPECT_FLOAT_EQ(Pos("Canvas/Panel").x, frames[f].panelX) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(ImageAlpha("Canvas/Panel/Badge"), frames[f].badgeAlpha) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(Find("Canvas/Panel/Badge/Star").Rect().LocalScale().x, frames[f].starScale)
            << "frame " << f + 1;
        EXPECT_EQ(Pos("Canvas/Target"), (Vector2{10, frames[f].targetY})) << "frame " << f + 1;
    }
    EXPECT_EQ(Pos("Canvas/Panel/Mover"), (Vector2{0, 0}));  // the other target moved instead
    EXPECT_EQ(Pos("Canvas/Panel/Idle"), (Vector2{0, 0}));   // not in m_playOnAwake

    auto* chainer = Find("Canvas/Panel").GetBehaviour<TweenChainer>();
    ASSERT_NE(chainer, nullptr);
    EXPECT_FALSE(chainer->Tweener().IsPlaying());
    EXPECT_EQ(chainer->Tweener().TweenCount(), 5u);

    // Played by id: a Yoyo move with a 0.25 s delay, down by 100 and back.
    chainer->Play("tw_other");
    // Delay steps: the first that does not pass 0.25 s strictly, then the one that does.
    const float idleY[] = {0, 0, -50, -100, -100, -100, -100, -50, 0, 0};
    for (std::size_t f = 0; f < std::size(idleY); ++f) {
        world.Step(0.25f);
        EXPECT_FLOAT_EQ(Pos("Canvas/Panel/Idle").y, idleY[f]) << "frame " << f + 1;
    }
    EXPECT_FALSE(chainer->Tweener().IsPlaying());

    chainer->Play("tw_other");
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);
    chainer->FastForward();
    EXPECT_FLOAT_EQ(Pos("Canvas/Panel/Idle").y, -100);  // the last node's end, loops ignored
    Find("Canvas/Panel/Idle").Rect().SetAnchoredPosition({0, 0});
    chainer->Play("tw_other");
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);
    chainer->Stop();
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(Pos("Canvas/Panel/Idle").y, -50);  // stopped half way
}

TEST_F(TweenBehaviourTest, ReplayFastForwardsThenPlaysTheAwakeIdsAgain) {
    Load("chainer");
    world.Step(0.25f);
    world.Step(0.25f);
    auto* chainer = Find("Canvas/Panel").GetBehaviour<TweenChainer>();
    chainer->Replay();
    // Fast-forwarded to the ends, then started again from there.
    EXPECT_FLOAT_EQ(Pos("Canvas/Panel").x, 100);
    EXPECT_EQ(Pos("Canvas/Target"), (Vector2{10, 50}));
    EXPECT_TRUE(chainer->Tweener().IsTweenPlaying("tw_appear"));
    for (int i = 0; i < 3; ++i) world.Step(0.25f);
    EXPECT_EQ(Pos("Canvas/Target"), (Vector2{10, 90}));  // By steps stack on the new start
}

TEST_F(TweenBehaviourTest, AnObjectsTweenerPlaysBehavioursThatShareAnId) {
    Load("chainer");
    // What an interactive object does: its own scene object's tweens, then each plain child's.
    SceneObject& pair = Find("Pair");
    CTweenChainer tweener;
    tweener.Add(pair, false).Add(Find("Pair/Score"), false);
    EXPECT_EQ(tweener.TweenCount(), 5u);
    auto* group = pair.GetBehaviour<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added when the group-alpha fade was set up

    int done = 0;
    ASSERT_TRUE(tweener.PlayExistingTween({"tw_show"}, [&done] { ++done; }));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);  // flipped: a fade to opaque starts transparent
    EXPECT_FALSE(tweener.PlayExistingTween({"tw_show"}));
    const float scale[] = {1, 2, 3, 3, 3, 3};
    const float alpha[] = {0, 0.25f, 0.5f, 0.75f, 1, 1};
    for (int u = 0; u < 6; ++u) {
        EXPECT_EQ(tweener.Update(0.25f), u < 5) << "update " << u + 1;
        EXPECT_FLOAT_EQ(pair.Rect().LocalScale().x, scale[u]) << "update " << u + 1;
        EXPECT_FLOAT_EQ(group->Alpha(), alpha[u]) << "update " << u + 1;
        EXPECT_EQ(group->Interactable(), alpha[u] >= 1) << "update " << u + 1;
        EXPECT_EQ(done, u < 5 ? 0 : 1) << "update " << u + 1;
    }

    ASSERT_TRUE(tweener.PlayExistingTween({"tw_tint", "tw_turn", "tw_count"}));
    auto* image = pair.GetBehaviour<Platform::Image>();
    auto* score = Find("Pair/Score").GetBehaviour<Platform::Text>();
    tweener.Update(0.25f);
    EXPECT_EQ(score->GetText(), "0");
    tweener.Update(0.25f);
    EXPECT_EQ(image->GetColor(), (Platform::Color{1, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(pair.Rect().WorldRotation(), 45);
    EXPECT_EQ(score->GetText(), "2");
    while (tweener.Update(0.25f)) {
    }
    EXPECT_EQ(image->GetColor(), (Platform::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(pair.Rect().WorldRotation(), 90);
    EXPECT_EQ(score->GetText(), "4");
}

TEST_F(TweenBehaviourTest, SpriteAnimationShowsEachClipFromTheUpdateThePreviousOneRunsOut) {
    world.Context().Sprites().SetRuntimeSize("art/wide", {300, 150});
    Load("sprites");
    Platform::Image* book = Find("Canvas/Book").GetBehaviour<Platform::Image>();
    Platform::Image* flip = Find("Canvas/Flip").GetBehaviour<Platform::Image>();
    // Clips of 0.25 s at 0.125 s frames: each shows for its start frame, two interpolation
    // frames and, from the second clip on, the frame on which the one before ran out.
    struct Frame {
        const char* book;
        Vector2 bookPos;
        const char* flip;
    };
    const Frame frames[] = {
        {"art/wide", {5, 5}, "art/a"},    {"art/wide", {5, 5}, "art/a"},    {"art/wide", {5, 5}, "art/a"},
        {"art/tall", {20, 30}, "art/b"},  {"art/tall", {20, 30}, "art/b"},  {"art/tall", {20, 30}, "art/b"},
        {"art/tall", {20, 30}, "art/b"},  {"art/third", {20, 30}, "art/b"}, {"art/third", {20, 30}, "art/b"},
        {"art/third", {20, 30}, "art/b"}, {"art/third", {20, 30}, "art/b"}, {"art/third", {20, 30}, "art/a"},
        {"art/third", {20, 30}, "art/a"}, {"art/third", {20, 30}, "art/a"}, {"art/third", {20, 30}, "art/a"},
        {"art/third", {20, 30}, "art/a"}, {"art/third", {20, 30}, "art/a"},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        world.Step(0.125f);
        EXPECT_EQ(book->Sprite(), frames[f].book) << "frame " << f + 1;
        EXPECT_EQ(book->Object().Rect().AnchoredPosition(), frames[f].bookPos) << "frame " << f + 1;
        EXPECT_EQ(flip->Sprite(), frames[f].flip) << "frame " << f + 1;
        if (f == 0) {
            EXPECT_EQ(book->Object().Rect().RectSize(), (Vector2{100, 50}));  // 300 x 150 fitted into 100
        }
    }
    auto* anim = Find("Canvas/Book").GetBehaviour<TweenSpriteAnim>();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(book->Object().Rect().RectSize(), (Vector2{100, 50}));  // later clips have no maximum size

    // Replayed by hand, outside its chainer's groups: it plays, but only its owner steps it.
    anim->Replay();
    EXPECT_TRUE(anim->IsPlaying());
    world.Step(0.125f);
    EXPECT_EQ(book->Sprite(), "art/third");
    anim->UpdateTween(0.125f);
    EXPECT_EQ(book->Sprite(), "art/wide");
}

TEST_F(TweenBehaviourTest, RefusedBehavioursLogOneLineEachAndLeaveTheirObjectAlone) {
    LogCapture log;
    Load("refused");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // targets are looked up when the chainer sets up
    world.Step(0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.CountContaining("Tween \"tw_bad\" on \"Canvas/Bad\""), 1);
    EXPECT_EQ(log.CountContaining("Tween \"tw_flip\" on \"Canvas/Bad\""), 1);
    for (int i = 0; i < 6; ++i) world.Step(0.25f);
    EXPECT_EQ(Pos("Canvas/Bad"), (Vector2{7, 8}));
    EXPECT_EQ(Pos("Canvas/Good"), (Vector2{50, 0}));  // the rest plays on
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Find("Canvas/Bad").GetBehaviour<TweenMove>()->IsPlaying(), false);
}

TEST_F(TweenBehaviourTest, ATargetTypeNumberOutsideTheListIsAContentFault) {
    ASSERT_TRUE(world.Scenes().LoadSceneNow("badtype"));
    const std::vector<std::string> problems = world.Scenes().TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/m_type: unknown value 7"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace Velmora::Tween
