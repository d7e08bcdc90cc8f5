/*
 * Checks how scene objects are read and written through the targets the factory builds for a
 * target type and a data kind, and then how whole tweens behave on top of them. The fixture
 * prepares one object whose image, label and canvas group hold different values; Read and Write
 * build a fresh target for each call, so one call affects the next only through the object itself.
 * Later tests construct real tweens, start them and step them by hand until UpdateTween returns
 * false. They also cover tweens refused at construction and tweens whose target is destroyed while
 * they run.
 */
#include "tween/TweenTargetFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"
#include "tween/TweenColorData.h"
#include "tween/TweenFadeData.h"
#include "tween/TweenMoveData.h"
#include "tween/TweenNumberData.h"
#include "tween/TweenRotationData.h"
#include "tween/TweenScaleData.h"

namespace Velmora::Tween {
namespace {

using Platform::CanvasGroup;
using Platform::Color;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;

// NaN is unequal even to itself, so the tests that write it check that the old value survived
// rather than look for NaN in the result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An object carrying every component an adapter may wrap, in a known state.
class TweenTargetTest : public ::testing::Test {
public:
    // The three alphas differ (image 0.4, label 0.8, group 0.25), so a target that reads the wrong
    // component gives a visibly wrong number. The scale's z starts at 1, which lets a scale write
    // show what it does to z.
    void SetUp() override {
        parent = world.CreateObject("Parent");
        go = world.CreateObject("Thing", parent);
        image = go->AddBehaviour<Platform::Image>();
        text = go->AddBehaviour<Platform::Text>();
        group = go->AddBehaviour<CanvasGroup>();
        go->Rect().SetAnchoredPosition({12, -7});
        go->Rect().SetLocalScale({2, 3, 1});
        image->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
        text->SetColor({0.5f, 0.6f, 0.7f, 0.8f});
        text->SetText("keep");
        group->SetAlpha(0.25f);
    }

    // A failed EXPECT does not end the test, so a null target can still be returned from here;
    // Read and Write both check for that before they use it.
    template <class T>
    std::unique_ptr<ITweenTarget<T>> Make(TargetType type) {
        auto target = TweenTargetFactory<T>().Create(type, go);
        EXPECT_NE(target, nullptr) << TweenTargetFactory<T>::TypeName(type) << " " << T::KindName;
        return target;
    }
    // The carrier is filled with the given values before the target sees it. A target that has
    // nothing to read back must therefore return exactly those values, which the text number case
    // relies on with 42.
    template <class T>
    TweenValues Read(TargetType type, TweenValues before = {}) {
        auto target = Make<T>(type);
        T data;
        data.SetTargetData(before);
        return target ? target->GetTargetData(data).TargetData() : TweenValues{};
    }
    // The number of values passed matters as well as their contents: a colour written with three
    // values keeps the old alpha, while four replace it.
    template <class T>
    void Write(TargetType type, TweenValues values) {
        auto target = Make<T>(type);
        T data;
        data.SetTargetData(values);
        if (target) target->SetTargetData(data);
    }

    // Every object pointer below comes from this world and is never deleted here. GoogleTest
    // builds a new fixture for each test, so no test sees another's changes.
    Platform::World world;
    SceneObject* parent = nullptr;
    SceneObject* go = nullptr;
    Platform::Image* image = nullptr;
    Platform::Text* text = nullptr;
    CanvasGroup* group = nullptr;
};

// The data kind is a template argument and cannot be stored in a table, so each row wraps its own
// Read call in a function that takes the fixture.
struct ReadCase {
    const char* name;
    std::function<TweenValues(TweenTargetTest&)> read;
    TweenValues expected;
};

// Scale reads drop z, so {2, 3, 1} comes back as {2, 3}. A fade read is the alpha alone: the
// fourth colour component for an image or label, and the group's own alpha for a group.
TEST_F(TweenTargetTest, Reads) {
    const ReadCase cases[] = {
        {"image move", [](TweenTargetTest& t) { return t.Read<TweenMoveData>(TargetType::Image); }, {12, -7}},
        {"image scale", [](TweenTargetTest& t) { return t.Read<TweenScaleData>(TargetType::Image); }, {2, 3}},
        {"image rotation",
         [](TweenTargetTest& t) { return t.Read<TweenRotationData>(TargetType::Image); },
         {0}},
        {"image fade", [](TweenTargetTest& t) { return t.Read<TweenFadeData>(TargetType::Image); }, {0.4f}},
        {"image colour",
         [](TweenTargetTest& t) { return t.Read<TweenColorData>(TargetType::Image); },
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"rect move",
         [](TweenTargetTest& t) { return t.Read<TweenMoveData>(TargetType::LayoutRect); },
         {12, -7}},
        {"rect scale",
         [](TweenTargetTest& t) { return t.Read<TweenScaleData>(TargetType::LayoutRect); },
         {2, 3}},
        {"group fade",
         [](TweenTargetTest& t) { return t.Read<TweenFadeData>(TargetType::GroupAlpha); },
         {0.25f}},
        {"text fade", [](TweenTargetTest& t) { return t.Read<TweenFadeData>(TargetType::Text); }, {0.8f}},
        {"text colour",
         [](TweenTargetTest& t) { return t.Read<TweenColorData>(TargetType::Text); },
         {0.5f, 0.6f, 0.7f, 0.8f}},
        // A label's text is never read back: the carrier comes back as it went in.
        {"text number",
         [](TweenTargetTest& t) { return t.Read<TweenNumberData>(TargetType::Text, {42}); },
         {42}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(c.read(*this), c.expected) << c.name;
}

// The expected reading is parent plus local angle, wrapped into one turn and then rounded: 200 +
// 200 = 400 reads as 40, and -390 reads as 330 after two turns are added.
struct RotationCase {
    float parentAngle;
    float localAngle;
    float read;
};

// Ties go to the even neighbour, so 12.5 reads 12 while 13.5 reads 14. The 10 + 5 = 15 row shows
// that the parent's turn is included, so the reading is a world angle.
TEST_F(TweenTargetTest, RotationReadsWholeDegreesFromZeroTo360HalvesToEven) {
    const RotationCase cases[] = {
        {0, -30, 330}, {0, 12.5f, 12}, {0, 13.5f, 14}, {10, 5, 15},
        {0, 725, 5},   {0, -390, 330}, {200, 200, 40},
    };
    for (TargetType type : {TargetType::Image, TargetType::LayoutRect}) {
        for (const RotationCase& c : cases) {
            // Both angles are set for every case, so no row depends on what the one before it left
            // behind.
            parent->Rect().SetLocalRotation(c.parentAngle);
            go->Rect().SetLocalRotation(c.localAngle);
            EXPECT_EQ(Read<TweenRotationData>(type), (TweenValues{c.read}))
                << c.parentAngle << " + " << c.localAngle;
        }
    }
}

TEST_F(TweenTargetTest, RectangleWrites) {
    for (TargetType type : {TargetType::Image, TargetType::LayoutRect}) {
        Write<TweenMoveData>(type, {3, 4});
        EXPECT_EQ(go->Rect().AnchoredPosition(), (Vector2{3, 4}));

        // Turning the parent first makes world and local angles differ: a written 45 has to be
        // stored locally as 45 - 10 = 35.
        parent->Rect().SetLocalRotation(10);
        Write<TweenRotationData>(type, {45});
        EXPECT_FLOAT_EQ(go->Rect().WorldRotation(), 45);  // world rotation, about the screen axis only
        EXPECT_FLOAT_EQ(go->Rect().LocalRotation(), 35);

        Write<TweenScaleData>(type, {0.5f, 0.25f});
        // A scale write carries only x and y, and z ends up 0 whatever it was before.
        EXPECT_EQ(go->Rect().LocalScale(), (Vector3{0.5f, 0.25f, 0}));
        // A value that is not a number leaves the scale as it was.
        Write<TweenScaleData>(type, {kNaN, 2});
        // NaN in either component rejects the whole write. The good half, 2, must not get through
        // on its own, so both x and y still hold the earlier 0.5 and 0.25.
        Write<TweenScaleData>(type, {2, kNaN});
        EXPECT_EQ(go->Rect().LocalScale(), (Vector3{0.5f, 0.25f, 0}));
        // Puts back a different scale so that the second target type has to make the change itself
        // and cannot pass on the first one's result.
        go->Rect().SetLocalScale({1, 1, 1});
    }
}

// The steps build on each other and their order matters: each expectation includes what the
// previous write left, such as the 0.75 alpha that the three-value write keeps.
TEST_F(TweenTargetTest, ColourAndAlphaWrites) {
    Write<TweenFadeData>(TargetType::Image, {0.9f});
    EXPECT_EQ(image->GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
    Write<TweenColorData>(TargetType::Image, {1, 0.5f, 0, 0.75f});
    EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0, 0.75f}));
    Write<TweenColorData>(TargetType::Image, {0, 0, 1});  // three values keep the alpha
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 0.75f}));

    // A fade changes alpha only, so the label's colour stays at the fixture's 0.5, 0.6, 0.7. The
    // 0.3 set here is then the alpha that the next three-value colour write must keep.
    Write<TweenFadeData>(TargetType::Text, {0.3f});
    EXPECT_EQ(text->GetColor(), (Color{0.5f, 0.6f, 0.7f, 0.3f}));
    Write<TweenColorData>(TargetType::Text, {0.2f, 0.2f, 0.2f});
    EXPECT_EQ(text->GetColor(), (Color{0.2f, 0.2f, 0.2f, 0.3f}));
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 0.75f}));  // the label's writes leave the image alone
}

// The limit is exactly 1 with no tolerance: 0.999 still blocks nothing, while 1 and anything above
// it turns on both interaction and raycast blocking.
TEST_F(TweenTargetTest, GroupAlphaIsInteractiveOnlyWhenOpaque) {
    struct Case {
        float alpha;
        bool interactive;
    };
    for (Case c :
         {Case{0.5f, false}, Case{0.0f, false}, Case{0.999f, false}, Case{1.0f, true}, Case{1.5f, true}}) {
        Write<TweenFadeData>(TargetType::GroupAlpha, {c.alpha});
        // Alpha is stored as given, so 1.5 comes back as 1.5 and is not clamped to 1.
        EXPECT_FLOAT_EQ(group->Alpha(), c.alpha);
        EXPECT_EQ(group->Interactable(), c.interactive) << c.alpha;
        EXPECT_EQ(group->BlocksRaycasts(), c.interactive) << c.alpha;
    }
}

TEST_F(TweenTargetTest, GroupAlphaFadeInBlocksNothingUntilItsFinalWrite) {
    SceneObject* panel = world.CreateObject("Panel");
    // The capture has to exist before the tween does, because a refusal would be logged during
    // construction.
    LogCapture log;
    CTweenFade fade("tw_show", TargetType::GroupAlpha, panel, {FadeData(1.0f, 1.0f, Easing::Linear, 0.0f)},
                    false);
    CanvasGroup* added = panel->GetBehaviour<CanvasGroup>();
    ASSERT_NE(added, nullptr);  // a missing group is added, not refused
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Set after the tween is built but before Start. The first alpha seen in the loop is this 0,
    // so the fade runs from the value the group has now.
    added->SetAlpha(0);
    fade.Start();
    std::vector<float> seen;
    // The first update shows the starting alpha, 0, without moving on, and the one that reaches 1
    // still returns true. That gives five recorded values for a one-second fade in quarter steps,
    // and the sixth update ends the loop.
    while (fade.UpdateTween(0.25f)) {
        seen.push_back(added->Alpha());
        EXPECT_EQ(added->Interactable(), added->Alpha() >= 1.0f) << added->Alpha();
        EXPECT_EQ(added->BlocksRaycasts(), added->Alpha() >= 1.0f) << added->Alpha();
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(added->Alpha(), 1.0f);
    EXPECT_TRUE(added->Interactable());
    EXPECT_TRUE(added->BlocksRaycasts());
}

TEST_F(TweenTargetTest, NumbersShowAsWholeNumbersHalvesAwayFromZero) {
    struct Case {
        float value;
        const char* shown;
    };
    for (Case c : {Case{0, "0"}, Case{9.4f, "9"}, Case{2.5f, "3"}, Case{-2.5f, "-3"}, Case{-0.4f, "0"},
                   Case{1234567.0f, "1234567"}}) {
        Write<TweenNumberData>(TargetType::Text, {c.value});
        EXPECT_EQ(text->GetText(), c.shown) << c.value;
    }
    // NaN must leave the label alone, so the text expected is the one from the last row of the
    // loop; moving that row changes this check.
    Write<TweenNumberData>(TargetType::Text, {kNaN});
    EXPECT_EQ(text->GetText(), "1234567");
}

// Which carrier kinds each target type plays.
TEST(TweenTargetFactoryTest, AcceptedKinds) {
    // Rows are filled by position, so the order of these flags and the order of the values in the
    // table must change together.
    struct Row {
        TargetType type;
        bool move, rotation, scale, fade, color, number;
    };
    const Row rows[] = {
        {TargetType::Image, true, true, true, true, true, false},
        {TargetType::GroupAlpha, false, false, false, true, false, false},
        {TargetType::LayoutRect, true, true, true, false, false, false},
        {TargetType::Text, false, false, false, true, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TweenTargetFactory<TweenMoveData>::Accepts(r.type), r.move);
        EXPECT_EQ(TweenTargetFactory<TweenRotationData>::Accepts(r.type), r.rotation);
        EXPECT_EQ(TweenTargetFactory<TweenScaleData>::Accepts(r.type), r.scale);
        EXPECT_EQ(TweenTargetFactory<TweenFadeData>::Accepts(r.type), r.fade);
        EXPECT_EQ(TweenTargetFactory<TweenColorData>::Accepts(r.type), r.color);
        EXPECT_EQ(TweenTargetFactory<TweenNumberData>::Accepts(r.type), r.number);
    }
    // An enum can hold a number outside its named values through a cast; such a type must be
    // answered with false.
    EXPECT_FALSE(TweenTargetFactory<TweenFadeData>::Accepts(static_cast<TargetType>(7)));
}

// A tween that cannot have a target is refused when it is made, with one error line naming
// the object and the id, and then neither reads nor writes.
TEST(TweenRefusalTest, RefusedTweensLogOnceAndNeverTouchTheirObject) {
    Platform::World world;
    SceneObject* bare = world.CreateObject("Bare");  // no image, no label, no group
    SceneObject* label = world.CreateObject("Label");
    label->AddBehaviour<Platform::Text>()->SetText("5");
    bare->Rect().SetAnchoredPosition({1, 2});
    label->Rect().SetAnchoredPosition({3, 4});

    // Construction is wrapped in a function so that it happens inside the loop, after that row's
    // log capture has been set up.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ITween>()> make;
        const char* reason;
    };
    // The end point is far from both objects' positions, so a refused move that wrote anything
    // would show in the checks after the loop.
    const std::vector<MoveData> moves = {MoveData({100, 100}, 0.5f, TweenType::To, Easing::Linear, 0.0f)};
    const Case cases[] = {
        {"move on a label",
         [&] { return std::make_unique<CTweenMove>("tw_move", TargetType::Text, label, moves); },
         "cannot play a move tween"},
        {"type out of range",
         [&] { return std::make_unique<CTweenMove>("tw_move", static_cast<TargetType>(7), label, moves); },
         "target type 7 is not one of 0 to 3"},
        {"negative type",
         [&] { return std::make_unique<CTweenMove>("tw_move", static_cast<TargetType>(-1), label, moves); },
         "target type -1 is not one of 0 to 3"},
        {"image missing",
         [&] { return std::make_unique<CTweenMove>("tw_move", TargetType::Image, bare, moves); },
         "the object has no Image"},
        {"label missing",
         [&] {
             // A label type refuses a move because of its kind, before the missing component could
             // matter. A number is a kind it accepts, so this row reaches the component check. It
             // keeps the id tw_move because the loop looks for that id in every row.
             return std::make_unique<CTweenNumber>(
                 "tw_move", TargetType::Text, bare,
                 NumberData(0, 9, Easing::Linear, std::make_shared<TimeData>(1.0f)));
         },
         "the object has no Text"},
        {"group alpha cannot move",
         [&] { return std::make_unique<CTweenMove>("tw_move", TargetType::GroupAlpha, bare, moves); },
         "cannot play a move tween"},
        {"no object",
         [&] { return std::make_unique<CTweenMove>("tw_move", TargetType::LayoutRect, nullptr, moves); },
         "no object"},
    };
    for (const Case& c : cases) {
        // A new capture for each row starts the error count at zero.
        LogCapture log;
        std::unique_ptr<ITween> tween = c.make();
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains("\"tw_move\"")) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
        // The calls that follow must all be harmless on a refused tween: it never starts playing,
        // its update reports that it is finished, and none of them logs a second error.
        tween->Play();
        EXPECT_FALSE(tween->IsPlaying()) << c.name;
        EXPECT_FALSE(tween->UpdateTween(0.25f)) << c.name;
        tween->FastForward();
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
    }
    EXPECT_EQ(bare->Rect().AnchoredPosition(), (Vector2{1, 2}));
    EXPECT_EQ(label->Rect().AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(label->GetBehaviour<Platform::Text>()->GetText(), "5");
    EXPECT_EQ(bare->GetBehaviour<CanvasGroup>(), nullptr);  // a refused kind adds no group

    // The rows above check only the id and the reason; this one also checks how the line names the
    // object.
    LogCapture named;
    CTweenFade fade("tw_fade", TargetType::Image, bare, {FadeData(0, 1, Easing::Linear, 0)}, false);
    EXPECT_TRUE(named.Contains("Tween \"tw_fade\" on \"Bare\""));
}

// Two kinds of loss are covered: one tween loses its whole object, the other only the Image
// component while the object lives on. Both have taken one step when it happens.
TEST(TweenDestroyedTargetTest, TweensOnDestroyedTargetsDoNothing) {
    Platform::World world;
    SceneObject* doomed = Testing::MakeImageObject(world, "Doomed");
    SceneObject* keeper = Testing::MakeImageObject(world, "Keeper");
    const std::vector<MoveData> moves = {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)};
    CTweenMove onObject("tw_a", TargetType::LayoutRect, doomed, moves);
    CTweenScale onImage("tw_b", TargetType::Image, keeper, {ScaleData({3, 3}, 1.0f, Easing::Linear, 0.0f)});
    int calls = 0;
    onObject.SetCompleteCallback([&calls] { ++calls; });
    onObject.Start();
    onImage.Start();
    onObject.UpdateTween(0.25f);
    onImage.UpdateTween(0.25f);

    doomed->Destroy();
    keeper->GetBehaviour<Platform::Image>()->Destroy();
    // Destruction is deferred, so a step is needed to carry it out, and a step of zero does so
    // without passing any time. The two assertions confirm that the targets are gone before the
    // tweens are touched again.
    world.Step(0.0f);
    ASSERT_EQ(world.FindRoot("Doomed"), nullptr);
    ASSERT_EQ(keeper->GetBehaviour<Platform::Image>(), nullptr);

    // Stepping, fast-forwarding and replaying do nothing and do not crash; timing still ends.
    int steps = 0;
    while (onObject.UpdateTween(0.25f)) ASSERT_LT(++steps, 100);
    // Completion depends on time and not on the target, so the callback still runs exactly once
    // after the object has gone.
    EXPECT_EQ(calls, 1);
    onImage.UpdateTween(0.25f);
    onImage.FastForward();
    EXPECT_EQ(keeper->Rect().LocalScale(), (Vector3{1, 1, 0}));  // as the first step left it
    // A replay is different from a run already under way: with no target left, Start does not set
    // either tween playing.
    onObject.Start();
    onImage.Start();
    EXPECT_FALSE(onObject.IsPlaying());
    EXPECT_FALSE(onImage.IsPlaying());
}

}  // namespace
}  // namespace Velmora::Tween
