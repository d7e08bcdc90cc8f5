/*
 * Checks how dragged content follows a finger, glides on after release and stops at its limits, in
 * three stages. The first tests call the scroll model by hand: begin, then a scroll step and an
 * update per frame, then end, after which further updates make it glide. The next ones feed the
 * same calls from pointer events through a gesture handler, on canvases of different scale. The
 * last ones run the finished component, which works out its own limits from a reference object,
 * first on objects built in code and then on an authored scene. Worlds are stepped at kDt, 0.1 s,
 * so a speed of 1000 units a second means 100 units a frame.
 */
#include "ui/CScrollable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/UIScrollable.h"

namespace Velmora::UI {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;

// Steps a scrollable from the world's update phase, as its owning component does.
class ScrollTicker : public Platform::Behaviour {
public:
    // Not checked before use, so it must be set before the next world step and must outlive the
    // last one.
    CScrollable* scrollable = nullptr;
    void Update(float dt) override { scrollable->UpdateScroll(dt); }
};

// Drives the model without pointer input. Content sits on an unscaled canvas, so the numbers
// passed to OnScroll are the same units as its position.
class CScrollableTest : public Testing::PointerWorldTest {
protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        MakeCanvas();
        content = Box("Content", canvas, {0, 0}, {400, 400});
    }

    // Drag steps straight into the model, one frame of kDt each.
    void DragFrames(CScrollable& s, Vector2 step, int frames) {
        // The order matters: each frame scrolls first and then updates, so the update sees that
        // frame's movement and can measure a speed from it. No update follows OnEndScroll, so the
        // caller gets the speed as it was at release, before any decay.
        s.OnBeginScroll();
        for (int i = 0; i < frames; ++i) {
            s.OnScroll(step);
            s.UpdateScroll(kDt);
        }
        s.OnEndScroll();
    }
    Vector2 Pos() const { return content->Rect().AnchoredPosition(); }

    // Owned by the world and not cleared when the object is destroyed, so Pos() is valid only
    // while the content lives.
    SceneObject* content = nullptr;
};

TEST_F(CScrollableTest, ReleasedAtAThousandItGlidesDecaysAndStops) {
    // Limits this wide keep clamping out of the test, so each change of position comes from the
    // drag or the glide.
    CScrollable s(content->Rect(), SwipeAxis::Horizontal, {-1e6f, 1e6f});
    DragFrames(s, {100, 0}, 40);  // 1000 units per second; the tracked speed closes in on it
    const float v0 = s.Velocity().x;
    ASSERT_NEAR(v0, 1000.0f, 0.2f);
    EXPECT_NEAR(s.Velocity().y, 0.0f, 1e-3f);

    float x = Pos().x;
    s.UpdateScroll(kDt);
    // One frame keeps 0.0001 to the power of 0.1 of the speed, about 0.398, so 1000 falls to
    // 398.1. The power makes the decay depend on elapsed time and not on the number of frames.
    EXPECT_NEAR(s.Velocity().x, v0 * std::pow(0.0001f, kDt), 1e-2f);
    EXPECT_NEAR(s.Velocity().x, 398.1f, 0.1f);
    EXPECT_NEAR(Pos().x - x, s.Velocity().x * kDt, 1e-2f) << "moves by the decayed speed";
    EXPECT_EQ(Pos().y, 0.0f);

    // The update above was the first glide frame. From there the speed runs 398, 158, 63, 25, 10,
    // 4.0, 1.6, and the eighth value, 0.63, is under 1 and becomes zero. The cap of 100 keeps a
    // speed that never reaches zero from hanging the test.
    int frames = 1;
    while (s.Velocity().x != 0.0f && frames < 100) {
        x = Pos().x;
        s.UpdateScroll(kDt);
        ++frames;
        if (s.Velocity().x != 0.0f) {
            EXPECT_GT(Pos().x, x) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 8) << "398 shrinks by 0.398 a frame and is dropped below 1";
    const float resting = Pos().x;
    // Zero speed has to be a final state: later updates may not creep.
    for (int i = 0; i < 5; ++i) s.UpdateScroll(kDt);
    EXPECT_EQ(Pos().x, resting);
}

TEST_F(CScrollableTest, DragStepsStayWithinTheLimitOnTheirAxisOnly) {
    struct Case {
        const char* name;
        SwipeAxis axis;
        Vector2 limit;
        Vector2 step;
        Vector2 expected;
    };
    // Each case starts at (20, 10). In "inside", 20 + 30 gives 50 and the 999 on the other axis is
    // dropped; in "a point range", 10 + 3 is pulled back to 7, the only position allowed.
    const Case cases[] = {
        {"past the highest", SwipeAxis::Horizontal, {-200, 300}, {1000, 40}, {300, 10}},
        {"past the lowest", SwipeAxis::Horizontal, {-200, 300}, {-1000, 0}, {-200, 10}},
        {"inside", SwipeAxis::Horizontal, {-200, 300}, {30, 999}, {50, 10}},
        {"vertical, past the highest", SwipeAxis::Vertical, {-50, 50}, {999, 80}, {20, 50}},
        {"vertical, past the lowest", SwipeAxis::Vertical, {-50, 50}, {0, -80}, {20, -50}},
        {"a point range", SwipeAxis::Vertical, {7, 7}, {0, 3}, {20, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the content is shared and the previous case moved it.
        content->Rect().SetAnchoredPosition({20, 10});
        CScrollable s(content->Rect(), c.axis, c.limit);
        s.OnBeginScroll();
        s.OnScroll(c.step);
        EXPECT_EQ(Pos(), c.expected);
    }
}

TEST_F(CScrollableTest, ReachingALimitPinsTheContentUntilTheSpeedHasDecayed) {
    CScrollable s(content->Rect(), SwipeAxis::Horizontal, {-1000, 203});
    DragFrames(s, {10, 0}, 20);  // ends at 200, moving at about 99 units a second
    ASSERT_EQ(Pos().x, 200.0f);
    // The speed decays before it moves the content: 99 becomes about 39, which is 3.9 units in 0.1
    // s, so 200 would become 203.9 and is held at 203.
    s.UpdateScroll(kDt);  // would glide to about 204
    EXPECT_EQ(Pos().x, 203.0f);
    EXPECT_GT(s.Velocity().x, 1.0f) << "the limit does not clear the speed";
    int frames = 0;
    // The counter goes up only while there is still speed, so it equals the number of updates
    // made. The speed goes from about 39 through 16, 6 and 2.5 to below 1, with the position
    // pinned all the way.
    while (s.Velocity().x != 0.0f && frames++ < 100) {
        s.UpdateScroll(kDt);
        EXPECT_EQ(Pos().x, 203.0f);
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(s.Velocity().x, 0.0f);
}

TEST_F(CScrollableTest, AFrameWithoutTimeMeasuresNoSpeed) {
    CScrollable s(content->Rect(), SwipeAxis::Horizontal, {-100, 100});
    s.OnBeginScroll();
    s.OnScroll({10, 0});
    // Ten units over no time has no meaningful speed. A division by zero here would give infinity
    // or NaN, and the next update checks that nothing of the kind was kept.
    s.UpdateScroll(0.0f);
    EXPECT_EQ(s.Velocity(), (Vector2{0, 0}));
    s.UpdateScroll(kDt);
    EXPECT_TRUE(std::isfinite(s.Velocity().x));
}

TEST_F(CScrollableTest, AReversedLimitIsReportedAndUsedLowestFirst) {
    // Must exist before the scrollable, since the reversed limit is reported by the constructor.
    LogCapture log;
    CScrollable s(content->Rect(), SwipeAxis::Horizontal, {100, -100});
    EXPECT_EQ(log.CountContaining("CScrollable on Canvas/Content"), 1);
    EXPECT_EQ(s.Limit(), (Vector2{-100, 100}));
    // Also shows that a step is applied without OnBeginScroll. The clamp to 100 proves that the
    // swapped pair is the one in use, not just the one returned.
    s.OnScroll({500, 0});
    EXPECT_EQ(Pos().x, 100.0f);
}

TEST_F(CScrollableTest, AGoneTargetIsLeftAlone) {
    CScrollable s(content->Rect(), SwipeAxis::Horizontal, {-100, 100});
    content->Destroy();
    // The target reads as null after this step. The two calls that follow have nothing to assert:
    // they pass by not touching the destroyed rect.
    Step();
    EXPECT_EQ(s.Target(), nullptr);
    s.OnScroll({10, 0});
    s.UpdateScroll(kDt);
}

// The model driven by a gesture handler as the scrolling components wire it, on canvases
// scaled by their scaler: only the drag steps past the gesture threshold scroll, in canvas units.
class ScrolledByPointerTest : public Testing::PointerWorldTest,
                              public ::testing::WithParamInterface<float> {};

TEST_P(ScrolledByPointerTest, DragFollowsTheFingerInCanvasUnitsThenGlides) {
    const float scale = GetParam();
    MakeCanvas(scale);
    ASSERT_FLOAT_EQ(canvas->Rect().LocalScale().x, scale);
    // Dividing the size by the scale keeps the list 400 pixels wide on screen at each scale, so
    // the same pointer positions hit it.
    SceneObject* list = ImageBox("List", canvas, {0, 0}, Vector2{400, 400} / scale);
    CScrollable scrollable(list->Rect(), SwipeAxis::Horizontal, {-1e5f, 1e5f});
    CGestureHandler handler(*list);
    handler.SetDraggable();
    // The listeners and the ticker refer to locals of this test, so the world must not be stepped
    // after the body returns.
    handler.OnStartSwipeListeners().Add([&](const SwipeEventData&) { scrollable.OnBeginScroll(); });
    handler.OnSwipingListeners().Add([&](const SwipeEventData& ev) { scrollable.OnScroll(ev.Delta); });
    handler.OnEndSwipeListeners().Add([&](const SwipeEventData&) { scrollable.OnEndScroll(); });
    list->AddBehaviour<ScrollTicker>()->scrollable = &scrollable;

    Down({500, 500});
    Move({515, 500});  // the drag begins
    Move({535, 500});  // 20 from its start: not yet
    EXPECT_EQ(list->Rect().AnchoredPosition(), (Vector2{0, 0}));
    // The step is measured from the previous event, not from the drag's start: 5 here and 100 in
    // the next move make the 105 expected below. At scale 0.5 that is 210 canvas units, at scale 2
    // it is 52.5.
    Move({540, 510});  // 25 away: this step and every later one scroll
    Move({640, 530});
    const float scrolled = list->Rect().AnchoredPosition().x;
    EXPECT_FLOAT_EQ(scrolled, 105.0f / scale);
    EXPECT_EQ(list->Rect().AnchoredPosition().y, 0.0f) << "the other axis stays";
    EXPECT_TRUE(scrollable.IsScrolling());
    EXPECT_GT(scrollable.Velocity().x, 0.0f);

    // The release is handled before the update of the same frame, which is why the content has
    // already moved on when Up returns.
    Up({640, 530});
    EXPECT_FALSE(scrollable.IsScrolling());
    EXPECT_GT(list->Rect().AnchoredPosition().x, scrolled) << "the release frame already glides";
    int frames = 0;
    while (scrollable.Velocity().x != 0.0f && frames++ < 100) Step();
    EXPECT_LT(frames, 100);
    const float resting = list->Rect().AnchoredPosition().x;
    Step();
    EXPECT_EQ(list->Rect().AnchoredPosition().x, resting);
}

// The names are spelled out because a test name may not contain the dot of 0.5.
INSTANTIATE_TEST_SUITE_P(CanvasScales, ScrolledByPointerTest, ::testing::Values(0.5f, 1.0f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param < 1   ? "HalfSize"
                                                : info.param > 1 ? "DoubleSize"
                                                                 : "FullSize");
                         });

// ---- UIScrollable ----

class UIScrollableTest : public Testing::PointerWorldTest {
protected:
    // Builds the strip with its reference already assigned, as the limits are there after the
    // first step. The strip is an image so that it takes pointer hits; the reference is a plain
    // box that only supplies a width and a position.
    SceneObject* Strip(SceneObject* parent, float referenceWidth, float referenceX,
                       Vector2 stripSize = {3000, 400}) {
        SceneObject* reference = Box("Reference", parent, {referenceX, 0}, {referenceWidth, 400});
        SceneObject* strip = ImageBox("Strip", parent, {0, 100}, stripSize);
        strip->AddBehaviour<UIScrollable>()->m_reference = reference;
        return strip;
    }
    float X(SceneObject* o) const { return o->Rect().AnchoredPosition().x; }
};

TEST_F(UIScrollableTest, LimitsComeFromTheReferenceAgainstTheRootWidth) {
    struct Case {
        float referenceWidth, referenceX, rootWidth;
        float left, right;
    };
    // Half of the width difference is the room on each side: (3000 - 1000) / 2 = 1000. An offset
    // of 200 takes that much from the left and adds it to the right, giving 800 and 1200. For 800
    // on 1000 the half is -100 and its size, 100, is used.
    const Case cases[] = {
        {3000, 0, 1000, 1000, 1000}, {3000, 200, 1000, 800, 1200}, {3000, -200, 1000, 1200, 800},
        {1000, 0, 1000, 0, 0},       {800, 0, 1000, 100, 100},  // narrower than the root: the same distance
                                                                // either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.referenceWidth) + " at " + std::to_string(c.referenceX));
        MakeCanvas();
        // Has to come before the first step, which reads the root width.
        canvas->Rect().SetSizeDelta({c.rootWidth, 1000});
        SceneObject* strip = Strip(canvas, c.referenceWidth, c.referenceX);
        Step();
        auto* scrollable = strip->GetBehaviour<UIScrollable>();
        EXPECT_FLOAT_EQ(scrollable->Left(), c.left);
        EXPECT_FLOAT_EQ(scrollable->Right(), c.right);
        EXPECT_FLOAT_EQ(X(strip), c.left) << "starts at its left limit";
        // Clears the canvas away before the next case builds another under the same name.
        canvas->Destroy();
        Step();
    }
}

TEST_F(UIScrollableTest, DragStepsAreConvertedByTheCanvasScale) {
    for (float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        MakeCanvas(scale);
        SceneObject* strip = Strip(canvas, 3000 / scale, 0, Vector2{3000, 400} / scale);
        Step();
        // The strip rests at its highest position, so only a drag to the left has room. At scale
        // 0.5 the root is 2000 units wide and the reference 6000, so it starts at 2000 and ends at
        // 1950.
        const float start = X(strip);
        auto* scrollable = strip->GetBehaviour<UIScrollable>();
        Down({500, 500});
        Move({485, 500});
        Move({460, 500});  // 25 from the drag's start
        EXPECT_EQ(scrollable->LastDelta(), (Vector2{-25 / scale, 0}));
        EXPECT_FLOAT_EQ(X(strip), start - 25 / scale);
        Up({460, 500});
        canvas->Destroy();
        Step();
    }
}

TEST_F(UIScrollableTest, WithoutAReferenceItSaysSoOnceAndStaysPut) {
    LogCapture log;
    MakeCanvas();
    SceneObject* strip = ImageBox("Strip", canvas, {0, 0}, {3000, 400});
    strip->AddBehaviour<UIScrollable>();
    // Three frames, to show that the message is not repeated on each of them.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(log.CountContaining("UIScrollable on Canvas/Strip: m_reference is not set"), 1);
    Down({500, 500});
    // Both moves are far beyond what starts a drag and passes the threshold, so a position of 0
    // means that the component ignored them.
    Move({400, 500});
    Move({200, 500});
    EXPECT_EQ(X(strip), 0.0f);
}

// The strip as a scene authors it: 3000 wide on a root 1000 wide.
class UIScrollableSceneTest : public Testing::PointerWorldTest {
protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "ui"));
        ASSERT_TRUE(world.Scenes().LoadSceneNow("strip"));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
        strip = world.FindByPath("Canvas/Strip");
        ASSERT_NE(strip, nullptr);
        // The first frame computes the limits and puts the strip at the left one, which the tests
        // rely on.
        Step();
    }
    Vector2 Pos() const { return strip->Rect().AnchoredPosition(); }

    SceneObject* strip = nullptr;
};

TEST_F(UIScrollableSceneTest, ScrollsBetweenItsLimitsStartingAtTheLeftOne) {
    auto* scrollable = strip->GetBehaviour<UIScrollable>();
    ASSERT_NE(scrollable, nullptr);
    EXPECT_FLOAT_EQ(scrollable->RootWidth(), 1000);
    EXPECT_EQ(Pos(), (Vector2{1000, 100}));

    // Strip rows at screen y 600. Left by 25 + 360 after the drag's start.
    Down({500, 600});
    Move({485, 600});
    Move({460, 610});
    Move({100, 650});
    EXPECT_EQ(Pos(), (Vector2{615, 100})) << "the vertical position never changes";
    Move({900, 600});  // far right: held at the left limit
    EXPECT_EQ(Pos().x, 1000.0f);
    // The first pass repeats the current position; the other nine go 300 left each. That is 2700
    // in all, more than the 2000 between the limits, so the strip ends held at -1000.
    for (int i = 0; i < 10; ++i) Move({900.0f - 300.0f * static_cast<float>(i), 600});  // far left
    EXPECT_EQ(Pos().x, -1000.0f);
    Up({-1800, 600});
    EXPECT_EQ(Pos(), (Vector2{-1000, 100}));
}

TEST_F(UIScrollableSceneTest, ANewScreenWidthRecomputesTheLimitsAndGoesBackToTheLeftOne) {
    auto* scrollable = strip->GetBehaviour<UIScrollable>();
    Down({500, 600});
    Move({485, 600});
    // Moves the strip 185 left of its start, to 815, so that going back to a limit can be told
    // from not having moved.
    Move({300, 600});
    Up({300, 600});
    ASSERT_LT(Pos().x, 1000.0f);
    Step();
    ASSERT_LT(Pos().x, 1000.0f) << "an unchanged width leaves it where it was dragged";

    // The limits become (3000 - 1500) / 2 = 750. The position is expected to be exactly that, so
    // no glide left from the drag may be added in this frame.
    world.SetScreenSize({1500, 1000});  // turned: the canvas matches the height, so 1500 wide
    Step();
    EXPECT_FLOAT_EQ(scrollable->RootWidth(), 1500);
    EXPECT_FLOAT_EQ(scrollable->Left(), 750);
    EXPECT_FLOAT_EQ(scrollable->Right(), 750);
    EXPECT_EQ(Pos(), (Vector2{750, 100}));
}

}  // namespace
}  // namespace Velmora::UI
