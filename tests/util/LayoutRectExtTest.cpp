/*
 * Tests the helpers that move, scale, size, rotate and measure layout rectangles. Each test builds
 * a small tree of objects in its own world, applies a helper and compares the rectangle's state
 * with numbers worked out by hand. Much of it turns on which frame a value belongs to: the parent,
 * the root, the world or the screen. Tables hold the variants, often with the operation stored as
 * a callable, and LogCapture checks that unusable input warns where a warning is due.
 */
#include "util/LayoutRectExt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/CanvasScaler.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora {
namespace {

using Platform::CanvasScaler;
using Platform::LayoutRect;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Rect;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;
using Platform::World;

// Absolute margin for results that go through float arithmetic. Values that are merely stored and
// read back are compared with EXPECT_EQ instead.
constexpr float kTolerance = 1e-3f;
// Used to show that SetScale refuses a scale with a NaN in either component.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what << " z";
}

void ExpectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what << " height";
}

// Every scene runs on a 1000 x 800 screen. Objects are unstretched (anchors and pivot at the
// centre) unless a case says otherwise, so the size delta is the rect size.
class LayoutRectExtTest : public ::testing::Test {
protected:
    // The screen size is set before objects are created, since canvas scale and world positions in
    // the tests are worked out from 1000 x 800.
    LayoutRectExtTest() { world.SetScreenSize({1000, 800}); }

    // A null parent makes the object a root. Position and size are written under the default
    // centred anchors, so a test that changes the anchors afterwards gives the same size delta a
    // new meaning.
    SceneObject* Make(const char* name, SceneObject* parent, Vector2 pos, Vector2 size = {100, 100}) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }

    // A canvas with a reference resolution of 500 x 400: on this screen its scale is 2, its
    // size delta 500 x 400 and its anchored position the screen centre (500, 400).
    SceneObject* MakeCanvas() {
        SceneObject* canvas = world.CreateObject("Canvas");
        auto* scaler = canvas->AddBehaviour<CanvasScaler>();
        scaler->referenceResolution = {500, 400};
        // Refresh comes after the reference resolution is set, as the scale is worked out from it.
        // Both axes agree, 1000 / 500 = 2 and 800 / 400 = 2, so the result does not depend on
        // which axis is favoured.
        scaler->Refresh();
        return canvas;
    }

    World world;
};

// ---- position ----

struct PosCase {
    const char* name;
    // Each operation starts from the position (10, 20); the expected value is the anchored
    // position after it.
    std::function<void(LayoutRect&)> op;
    Vector2 expected;
    int warnings;
};

TEST_F(LayoutRectExtTest, PositionOperations) {
    // The lambdas below capture these by reference, so they must outlive the case table.
    const std::vector<float> pair{5, 6};
    const std::vector<float> single{1};
    const float triple[] = {7, 8, 9};
    // clang-format off
    const PosCase cases[] = {
        {"SetPos vector", [](LayoutRect& r) { LayoutRectExt::SetPos(r, Vector2{3, 4}); }, {3, 4}, 0},
        {"SetPos list", [&](LayoutRect& r) { LayoutRectExt::SetPos(r, pair); }, {5, 6}, 0},
        {"SetPos array uses the first two", [&](LayoutRect& r) { LayoutRectExt::SetPos(r, triple); }, {7, 8}, 0},
        {"SetPos short list changes nothing", [&](LayoutRect& r) { LayoutRectExt::SetPos(r, single); }, {10, 20}, 1},
        {"SetX", [](LayoutRect& r) { LayoutRectExt::SetX(r, -1); }, {-1, 20}, 0},
        {"SetY", [](LayoutRect& r) { LayoutRectExt::SetY(r, -2); }, {10, -2}, 0},
        {"AddPos", [](LayoutRect& r) { LayoutRectExt::AddPos(r, {1, 2}); }, {11, 22}, 0},
        {"AddPosX", [](LayoutRect& r) { LayoutRectExt::AddPosX(r, 5); }, {15, 20}, 0},
        {"AddPosY", [](LayoutRect& r) { LayoutRectExt::AddPosY(r, -25); }, {10, -5}, 0},
        {"Clamp to max x", [](LayoutRect& r) { LayoutRectExt::Clamp(r, {0, 0}, {5, 100}); }, {5, 20}, 0},
        {"Clamp to min", [](LayoutRect& r) { LayoutRectExt::Clamp(r, {12, 25}, {50, 50}); }, {12, 25}, 0},
        {"Clamp inside", [](LayoutRect& r) { LayoutRectExt::Clamp(r, {0, 0}, {50, 50}); }, {10, 20}, 0},
    };
    // clang-format on
    for (const PosCase& c : cases) {
        // A new object for each case, so the relative operations such as AddPos do not build on
        // one another.
        SceneObject* o = Make(c.name, nullptr, {10, 20});
        // Opened after the object is made and scoped to one case, so the count covers this
        // operation and the reads that follow it.
        LogCapture log;
        c.op(o->Rect());
        // The vector getter and the two single-axis getters must agree, and the short list must
        // leave both axes at 10 and 20 rather than write just the first. Clamp treats the axes
        // separately: with limits (0, 0) and (5, 100), x goes from 10 to 5 and y stays 20.
        EXPECT_EQ(LayoutRectExt::Pos(o->Rect()), c.expected) << c.name;
        EXPECT_EQ(LayoutRectExt::X(o->Rect()), c.expected.x) << c.name;
        EXPECT_EQ(LayoutRectExt::Y(o->Rect()), c.expected.y) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.name;
    }
}

// ---- scale ----

struct ScaleCase {
    const char* name;
    std::function<void(LayoutRect&)> op;
    Vector3 expected;  // starting from (2, 3, 1)
    int warnings;
};

// A two-component scale writes 0 to z, which is why the starting z of 1 is useful: it tells a
// refused call, which leaves 1, from an accepted one. A NaN in one component rejects the whole
// pair without a warning, while a list that is too short rejects it with one. Infinity is
// accepted.
TEST_F(LayoutRectExtTest, ScaleOperations) {
    const std::vector<float> pair{4, 5};
    const std::vector<float> single{4};
    const std::vector<float> nanPair{kNaN, 5};
    // clang-format off
    const ScaleCase cases[] = {
        {"SetScale drops z", [](LayoutRect& r) { LayoutRectExt::SetScale(r, Vector2{0.5f, 6}); }, {0.5f, 6, 0}, 0},
        {"SetScale NaN x", [](LayoutRect& r) { LayoutRectExt::SetScale(r, Vector2{kNaN, 6}); }, {2, 3, 1}, 0},
        {"SetScale NaN y", [](LayoutRect& r) { LayoutRectExt::SetScale(r, Vector2{6, kNaN}); }, {2, 3, 1}, 0},
        {"SetScale both NaN", [](LayoutRect& r) { LayoutRectExt::SetScale(r, Vector2{kNaN, kNaN}); }, {2, 3, 1}, 0},
        {"SetScale infinity is a number",
         [](LayoutRect& r) { LayoutRectExt::SetScale(r, Vector2{std::numeric_limits<float>::infinity(), 1}); },
         {std::numeric_limits<float>::infinity(), 1, 0}, 0},
        {"SetScale list", [&](LayoutRect& r) { LayoutRectExt::SetScale(r, pair); }, {4, 5, 0}, 0},
        {"SetScale list with NaN", [&](LayoutRect& r) { LayoutRectExt::SetScale(r, nanPair); }, {2, 3, 1}, 0},
        {"SetScale short list", [&](LayoutRect& r) { LayoutRectExt::SetScale(r, single); }, {2, 3, 1}, 1},
        {"SetDefaultScale", [](LayoutRect& r) { LayoutRectExt::SetDefaultScale(r); }, {1, 1, 0}, 0},
    };
    // clang-format on
    for (const ScaleCase& c : cases) {
        SceneObject* o = Make(c.name, nullptr, {0, 0});
        // Three different values, so a swapped axis or a partial write shows up.
        o->Rect().SetLocalScale({2, 3, 1});
        LogCapture log;
        c.op(o->Rect());
        EXPECT_EQ(o->Rect().LocalScale(), c.expected) << c.name;
        // The getter returns x and y, so z has to be checked through LocalScale above.
        EXPECT_EQ(LayoutRectExt::Scale(o->Rect()), c.expected.XY()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.name;
    }
}

// ---- size ----

TEST_F(LayoutRectExtTest, SizeReadsTheRectSizeAndRoundsOnRequest) {
    // Both sizes lie off a two-decimal step, so rounding is visible: 100.126 becomes 100.13 and
    // 50.004 becomes 50. Width and Height return the unrounded values.
    SceneObject* o = Make("O", nullptr, {0, 0}, {100.126f, 50.004f});
    ExpectNear(LayoutRectExt::Size(o->Rect(), false), {100.126f, 50.004f}, "unrounded");
    EXPECT_FLOAT_EQ(LayoutRectExt::Size(o->Rect(), true).x, 100.13f);
    EXPECT_FLOAT_EQ(LayoutRectExt::Size(o->Rect(), true).y, 50.0f);
    EXPECT_FLOAT_EQ(LayoutRectExt::Width(o->Rect()), 100.126f);
    EXPECT_FLOAT_EQ(LayoutRectExt::Height(o->Rect()), 50.004f);

    // Stretched: the size is the computed rect, not the size delta.
    SceneObject* parent = Make("P", nullptr, {0, 0}, {400, 200});
    SceneObject* s = Make("S", parent, {0, 0}, {-20, 10});
    // With anchors at opposite corners the size delta is added to the parent's size: 400 - 20 =
    // 380 and 200 + 10 = 210.
    s->Rect().SetAnchors({0, 0}, {1, 1});
    ExpectNear(LayoutRectExt::Size(s->Rect()), {380, 210}, "stretched");
}

// The first row of vectors describes the rectangle before the call, with sizeDelta rather than a
// size because a stretched rectangle takes its size from its parent as well.
struct SetSizeCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Vector2 newSize;
    Vector2 offsetMin, offsetMax;  // expected afterwards
};

// Under a 400 x 200 parent. The pivot point must stay where it is, so the offsets move by
// -d * pivot and d * (1 - pivot) with d = newSize - old size.
TEST_F(LayoutRectExtTest, SetSizeKeepsThePivotPoint) {
    // clang-format off
    const SetSizeCase cases[] = {
        // d = (100, -50): offsets (-50, -50)/(50, 50) become (-100, -25)/(100, 25).
        {"centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {200, 50},
         {-100, -25}, {100, 25}},
        // d = (50, -60): offsets (10, -80)/(110, 20) become (10, -20)/(160, 20).
        {"top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 20}, {100, 100}, {150, 40},
         {10, -20}, {160, 20}},
        // Rect 400 x 200 from the anchors; d = (-100, 60): offsets (0, 0)/(0, 0) become
        // (25, -45)/(-75, 15).
        {"stretched, off-centre pivot", {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}, {300, 260},
         {25, -45}, {-75, 15}},
        // Same size: nothing moves.
        {"unchanged", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {-7, 3}, {60, 40}, {60, 40}, {-67, 3}, {-7, 43}},
    };
    // clang-format on
    for (const SetSizeCase& c : cases) {
        SceneObject* parent = Make("Parent", nullptr, {0, 0}, {400, 200});
        SceneObject* o = Make(c.name, parent, c.pos, c.sizeDelta);
        LayoutRect& r = o->Rect();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        // Taken after the anchors and pivot are set, since both influence where the pivot point
        // lies in the world.
        const Vector2 worldPivot = r.WorldPosition();

        LayoutRectExt::SetSize(r, c.newSize);

        ExpectNear(r.RectSize(), c.newSize, std::string(c.name) + " size");
        ExpectNear(r.OffsetMin(), c.offsetMin, std::string(c.name) + " offsetMin");
        ExpectNear(r.OffsetMax(), c.offsetMax, std::string(c.name) + " offsetMax");
        // The anchored position places the pivot relative to the anchors, so a resize around the
        // pivot leaves it alone even though both offsets move.
        EXPECT_EQ(r.AnchoredPosition(), c.pos) << c.name;
        ExpectNear(r.WorldPosition(), worldPivot, std::string(c.name) + " world pivot");
    }
}

// The expected position matters as much as the size: it separates the one form that also moves the
// rectangle from those that just resize it.
struct ResizeCase {
    const char* name;
    std::function<void(LayoutRect&)> op;
    Vector2 size;  // from 200 x 100 at (10, 20) with pivot (0, 0)
    Vector2 pos;
};

TEST_F(LayoutRectExtTest, SizeShorthands) {
    // clang-format off
    const ResizeCase cases[] = {
        {"SetSize rect moves", [](LayoutRect& r) { LayoutRectExt::SetSize(r, Rect{-5, 6, 30, 40}, false); },
         {30, 40}, {-5, 6}},
        {"SetSize rect ignoring its position",
         [](LayoutRect& r) { LayoutRectExt::SetSize(r, Rect{-5, 6, 30, 40}, true); }, {30, 40}, {10, 20}},
        {"DivideSize", [](LayoutRect& r) { LayoutRectExt::DivideSize(r, 4); }, {50, 25}, {10, 20}},
        {"MultiplySize", [](LayoutRect& r) { LayoutRectExt::MultiplySize(r, 1.5f); }, {300, 150}, {10, 20}},
        {"SetWidth", [](LayoutRect& r) { LayoutRectExt::SetWidth(r, 70); }, {70, 100}, {10, 20}},
        {"SetHeight", [](LayoutRect& r) { LayoutRectExt::SetHeight(r, 70); }, {200, 70}, {10, 20}},
        {"SetMaxSize wide", [](LayoutRect& r) { LayoutRectExt::SetMaxSize(r, 100); }, {100, 50}, {10, 20}},
        {"SetMaxSize fits", [](LayoutRect& r) { LayoutRectExt::SetMaxSize(r, 250); }, {200, 100}, {10, 20}},
        {"SetMaxSize exactly the larger side", [](LayoutRect& r) { LayoutRectExt::SetMaxSize(r, 200); },
         {200, 100}, {10, 20}},
    };
    // clang-format on
    for (const ResizeCase& c : cases) {
        // Unequal sides make the shorthands distinguishable. SetWidth and SetHeight must carry the
        // other side over, and SetMaxSize keeps the proportions: a limit of 100 on 200 x 100 gives
        // a factor of 0.5 and 100 x 50. A limit of 250 does not enlarge it.
        SceneObject* o = Make(c.name, nullptr, {10, 20}, {200, 100});
        // With the pivot in a corner, a resize that worked from the centre would change the
        // anchored position and be caught.
        o->Rect().SetPivot({0, 0});
        c.op(o->Rect());
        ExpectNear(o->Rect().RectSize(), c.size, std::string(c.name) + " size");
        ExpectNear(o->Rect().AnchoredPosition(), c.pos, std::string(c.name) + " pos");
    }

    // The larger side decides, whichever it is.
    SceneObject* tall = Make("Tall", nullptr, {0, 0}, {150, 300});
    // Here the height is the larger side: 100 / 300 scales 150 x 300 down to 50 x 100.
    LayoutRectExt::SetMaxSize(tall->Rect(), 100);
    ExpectNear(tall->Rect().RectSize(), {50, 100}, "tall");
}

// ---- rotation ----

struct RotationCase {
    float parent;
    float child;
    float expected;
};

TEST_F(LayoutRectExtTest, RotationIsTheWorldAngleInZeroTo360RoundedHalvesToEven) {
    // clang-format off
    const RotationCase cases[] = {
        {0, 0, 0},        {0, 45.4f, 45},   {0, 45.5f, 46},  {0, 46.5f, 46},  {0, 0.5f, 0},
        {0, 1.5f, 2},     {0, 2.5f, 2},     {0, -90, 270},   {0, 370, 10},    {300, 100.5f, 40},
        {30, 15.5f, 46},  {0, -0.5f, 360},  {0, 359.4f, 359}, {-720, -45, 315}, {0, -360, 0},
    };
    // clang-format on
    for (const RotationCase& c : cases) {
        SceneObject* parent = Make("P", nullptr, {0, 0});
        SceneObject* child = Make("C", parent, {0, 0});
        parent->Rect().SetLocalRotation(c.parent);
        child->Rect().SetLocalRotation(c.child);
        const float r = LayoutRectExt::Rotation(child->Rect());
        EXPECT_EQ(r, c.expected) << c.parent << " + " << c.child;
        // Negative zero compares equal to zero, so the sign has to be checked separately from the
        // value.
        EXPECT_FALSE(std::signbit(r)) << c.parent << " + " << c.child;
    }
}

TEST_F(LayoutRectExtTest, SetRotationSetsTheWorldRotation) {
    SceneObject* parent = Make("P", nullptr, {0, 0});
    parent->Rect().SetLocalRotation(30);
    SceneObject* child = Make("C", parent, {0, 0});
    LayoutRect& r = child->Rect();

    // Starts with a tilt about x and y, so the single-angle form has something to clear.
    r.SetLocalEulerAngles({10, 20, 5});
    // Under the parent's 30 degrees, a world angle of 90 leaves 60 as the local one.
    LayoutRectExt::SetRotation(r, 90.0f);
    ExpectNear(r.WorldEulerAngles(), {0, 0, 90}, "angle: screen axis only");
    ExpectNear(r.LocalEulerAngles(), {0, 0, 60}, "angle: local");
    EXPECT_EQ(LayoutRectExt::Rotation(r), 90.0f);

    LayoutRectExt::SetRotation(r, Vector3{1, 2, 3});
    ExpectNear(r.WorldEulerAngles(), {1, 2, 3}, "euler");

    // The second value is there to be ignored; a list sets the angle about the screen axis from
    // its first entry.
    const std::vector<float> angles{45, 99};
    LayoutRectExt::SetRotation(r, angles);
    ExpectNear(r.WorldEulerAngles(), {0, 0, 45}, "array: first value");

    LogCapture log;
    // With no first entry to read, the call warns and the 45 degrees from the previous step
    // remain.
    LayoutRectExt::SetRotation(r, std::span<const float>{});
    ExpectNear(r.WorldEulerAngles(), {0, 0, 45}, "empty array changes nothing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- root scaler ----

TEST_F(LayoutRectExtTest, GetRootUiScalerLooksAtTheRootThenOptionallyBelowIt) {
    // A scaler on the root itself wins over one below it.
    SceneObject* canvas = MakeCanvas();
    // An extra level in between makes the lookup climb past the direct parent to reach the root.
    SceneObject* deep = Make("Deep", Make("Mid", canvas, {0, 0}), {0, 0});
    // The object the search starts from has a scaler of its own, yet the one on the root is
    // expected with either flag.
    auto* inner = deep->AddBehaviour<CanvasScaler>();
    EXPECT_EQ(LayoutRectExt::GetRootUiScaler(deep->Rect(), false), canvas->GetBehaviour<CanvasScaler>());
    EXPECT_EQ(LayoutRectExt::GetRootUiScaler(deep->Rect(), true), canvas->GetBehaviour<CanvasScaler>());
    EXPECT_EQ(LayoutRectExt::GetRootUiScalerRect(deep->Rect(), false), &canvas->Rect());
    EXPECT_NE(LayoutRectExt::GetRootUiScaler(deep->Rect(), true), inner);

    // No scaler on the root: only found below it when asked, the first in hierarchy order.
    SceneObject* root = Make("Root", nullptr, {0, 0});
    SceneObject* a = Make("A", root, {0, 0});
    SceneObject* a1 = Make("A1", a, {0, 0});
    SceneObject* b = Make("B", root, {0, 0});
    // B gets its scaler before A1 does and lies nearer the root, yet A1 is expected. The walk is
    // depth first, Root, A, A1, B, so neither the time of adding nor the depth decides.
    b->AddBehaviour<CanvasScaler>();
    auto* first = a1->AddBehaviour<CanvasScaler>();
    a1->SetActive(false);  // inactive ones count
    // Without the flag just the root is examined, so B's own scaler is not reported even though
    // the search starts at B.
    EXPECT_EQ(LayoutRectExt::GetRootUiScaler(b->Rect(), false), nullptr);
    EXPECT_EQ(LayoutRectExt::GetRootUiScalerRect(b->Rect(), false), nullptr);
    EXPECT_EQ(LayoutRectExt::GetRootUiScaler(b->Rect(), true), first);
    EXPECT_EQ(LayoutRectExt::GetRootUiScalerRect(b->Rect(), true), &a1->Rect());

    // None anywhere.
    SceneObject* bare = Make("Bare", Make("BareRoot", nullptr, {0, 0}), {0, 0});
    EXPECT_EQ(LayoutRectExt::GetRootUiScaler(bare->Rect(), true), nullptr);
    EXPECT_EQ(LayoutRectExt::GetRootUiScalerRect(bare->Rect(), true), nullptr);
}

// ---- rectangles ----

TEST_F(LayoutRectExtTest, RectAndRectWorldPos) {
    // The root's pivot sits at the screen centre (500, 400).
    SceneObject* root = Make("Root", nullptr, {0, 0}, {400, 200});
    SceneObject* child = Make("Child", root, {30, -20}, {60, 40});
    // The x and y of this rectangle are the anchored position, that is the pivot point, not a
    // corner.
    ExpectNear(LayoutRectExt::Rect(child->Rect()), {30, -20, 60, 40}, "rect");
    // Position comes from the world, 500 + 30 and 400 - 20, with the object's own size beside it.
    ExpectNear(LayoutRectExt::RectWorldPos(child->Rect()), {530, 380, 60, 40}, "world");
    root->Rect().SetLocalScale({2, 2, 1});
    // Doubling the root's scale doubles the child's distance from it, 500 + 60 and 400 - 40, but
    // the reported size stays the unscaled 60 x 40.
    ExpectNear(LayoutRectExt::RectWorldPos(child->Rect()), {560, 360, 60, 40}, "world, scaled root");
}

// Objects are named by text and looked up in the test, which lets the table be written before any
// pointer is needed.
struct AgainstCase {
    const char* name;
    const char* rt;
    const char* other;  // nullptr: no other
    Rect expected;
};

// Root (500, 500) > A (10, 20) > B (100, 200) > C (1, 2), 30 x 40; D (7, 7) is C's sibling;
// Elsewhere is another root.
TEST_F(LayoutRectExtTest, OffsetToRootAndRectsAgainstAncestors) {
    // The root's large position would be obvious in a sum, which shows that it is left out of the
    // offsets.
    SceneObject* root = Make("Root", nullptr, {500, 500});
    SceneObject* a = Make("A", root, {10, 20});
    SceneObject* b = Make("B", a, {100, 200}, {50, 60});
    const std::map<std::string, LayoutRect*> rects{
        {"Root", &root->Rect()},
        {"A", &a->Rect()},
        {"B", &b->Rect()},
        {"C", &Make("C", b, {1, 2}, {30, 40})->Rect()},
        {"D", &Make("D", b, {7, 7})->Rect()},
        {"Elsewhere", &Make("Elsewhere", nullptr, {3, 3})->Rect()},
    };
    // Turns a null name into a null pointer for the "none" case, while at() throws on a misspelt
    // name instead of adding an empty entry.
    auto find = [&rects](const char* name) -> LayoutRect* { return name ? rects.at(name) : nullptr; };

    // The offset adds the positions strictly between the object and the root: A (10, 20) plus B
    // (100, 200). Neither C's own position nor the root's is included.
    ExpectNear(LayoutRectExt::OffsetToRoot(*find("C")), {110, 220}, "C");
    ExpectNear(LayoutRectExt::OffsetToRoot(*find("B")), {10, 20}, "B");
    ExpectNear(LayoutRectExt::OffsetToRoot(*find("A")), {0, 0}, "A, directly under the root");
    ExpectNear(LayoutRectExt::OffsetToRoot(root->Rect()), {0, 0}, "the root itself");
    // C's own (1, 2) is added to the offset (110, 220).
    ExpectNear(LayoutRectExt::RectAgainstRoot(*find("C")), {111, 222, 30, 40}, "C against root");
    // For the root the offset is zero, so what remains is its own position.
    ExpectNear(LayoutRectExt::RectAgainstRoot(root->Rect()), {500, 500, 100, 100}, "root against root");

    // clang-format off
    const AgainstCase cases[] = {
        {"parent adds nothing", "C", "B", {1, 2, 30, 40}},
        {"grandparent adds the parent", "C", "A", {101, 202, 30, 40}},
        {"the root is RectAgainstRoot", "C", "Root", {111, 222, 30, 40}},
        {"B against A", "B", "A", {100, 200, 50, 60}},
        // Not an ancestor: treated as RectAgainstRoot.
        {"itself", "C", "C", {111, 222, 30, 40}},
        {"a sibling", "C", "D", {111, 222, 30, 40}},
        {"a descendant", "B", "C", {110, 220, 50, 60}},
        {"another root", "C", "Elsewhere", {111, 222, 30, 40}},
        {"none", "C", nullptr, {111, 222, 30, 40}},
    };
    // clang-format on
    LogCapture log;
    // Against an ancestor, the positions strictly between the two are added: C against A takes B's
    // (100, 200) and gives (101, 202). The fallback for the other rows uses the whole offset to
    // the root.
    for (const AgainstCase& c : cases)
        ExpectNear(LayoutRectExt::RectAgainstOther(*find(c.rt), find(c.other)), c.expected, c.name);
    // Falling back to the root for an unrelated or missing rectangle is silent, so callers get no
    // hint that the other one was not an ancestor.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LayoutRectExtTest, RectWithOffsetMovesByTheOtherUnlessItIsTheSame) {
    SceneObject* root = Make("Root", nullptr, {0, 0});
    SceneObject* rt = Make("Rt", root, {5, 6}, {30, 40});
    SceneObject* offset = Make("Offset", root, {10, 20});
    // The other's anchored position is added: 5 + 10 = 15 and 6 + 20 = 26, with the size
    // untouched.
    ExpectNear(LayoutRectExt::RectWithOffset(rt->Rect(), &offset->Rect()), {15, 26, 30, 40}, "other");
    // Adding the rectangle's own position would count it twice and give (10, 12).
    ExpectNear(LayoutRectExt::RectWithOffset(rt->Rect(), &rt->Rect()), {5, 6, 30, 40}, "itself");
    ExpectNear(LayoutRectExt::RectWithOffset(rt->Rect(), nullptr), {5, 6, 30, 40}, "none");
}

// A separate flag is needed because an offset of (0, 0) is meaningful: it places the first
// rectangle at the origin, which differs from giving no offset.
struct IntersectCase {
    const char* name;
    Vector2 pos1, size1, pos2, size2;
    bool usesOffset;
    Vector2 offset;
    bool expected;
};

// Positions are centres here, so two rectangles 10 wide touch at a distance of 5 + 5 = 10, and
// touching counts as intersecting. In the vertical case the distance is 14 against a reach of 10 +
// 5 = 15.
TEST_F(LayoutRectExtTest, IntersectsComparesAnchoredRectangles) {
    // clang-format off
    const IntersectCase cases[] = {
        {"edges touch", {0, 0}, {10, 10}, {10, 0}, {10, 10}, false, {}, true},
        {"apart", {0, 0}, {10, 10}, {10.01f, 0}, {10, 10}, false, {}, false},
        {"overlap vertically", {0, 0}, {10, 20}, {3, -14}, {10, 10}, false, {}, true},
        // The offset replaces rt1's position: far away at (100, 100), placed at (0, 0).
        {"offset replaces the position", {100, 100}, {10, 10}, {10, 0}, {10, 10}, true, {0, 0}, true},
        {"offset apart", {0, 0}, {10, 10}, {0, 0}, {10, 10}, true, {0, -10.01f}, false},
        // Added, (5, 0) + (-5, 0) would put rt1 at 0, 5 short of touching; replaced it touches.
        {"offset is not added", {5, 0}, {10, 10}, {-15, 0}, {10, 10}, true, {-5, 0}, true},
    };
    // clang-format on
    for (const IntersectCase& c : cases) {
        // Both rectangles share one parent, which puts their anchored positions in the same frame.
        SceneObject* root = Make("Root", nullptr, {0, 0});
        SceneObject* r1 = Make("R1", root, c.pos1, c.size1);
        SceneObject* r2 = Make("R2", root, c.pos2, c.size2);
        const bool result = c.usesOffset ? LayoutRectExt::Intersects(r1->Rect(), r2->Rect(), c.offset)
                                         : LayoutRectExt::Intersects(r1->Rect(), r2->Rect());
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

// ---- screen ----

struct ScreenCase {
    Vector2 screen;
    Vector2 expected;
};

// The screen point becomes a fraction of the screen, is scaled by the size delta and then shifted
// by half of it: (250, 600) is (0.25, 0.75), giving 125 - 250 = -125 and 300 - 200 = 100. Points
// off the screen are not clamped, so x = -100 gives -0.1 * 500 - 250 = -300.
TEST_F(LayoutRectExtTest, ScreenToAnchoredPosOnAScaledCanvas) {
    // Canvas size delta 500 x 400 on the 1000 x 800 screen.
    SceneObject* canvas = MakeCanvas();
    // The expected values rest on this size, so the test stops here if the canvas was set up
    // differently.
    ASSERT_EQ(canvas->Rect().SizeDelta(), Vector2(500, 400));
    // clang-format off
    const ScreenCase cases[] = {
        {{0, 0}, {-250, -200}},   {{1000, 800}, {250, 200}}, {{500, 400}, {0, 0}},
        {{250, 600}, {-125, 100}}, {{-100, 900}, {-300, 250}},
    };
    // clang-format on
    SceneObject* item = Make("Item", canvas, {1, 1});
    for (const ScreenCase& c : cases) {
        const std::string what = std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y);
        ExpectNear(LayoutRectExt::ScreenToAnchoredPos(canvas->Rect(), c.screen), c.expected, what);
        // The same item is moved again for each point, which works because the position is set
        // outright and not added to.
        LayoutRectExt::SetFromScreenPos(item->Rect(), canvas->Rect(), c.screen);
        ExpectNear(item->Rect().AnchoredPosition(), c.expected, what + " set");
    }
}

TEST_F(LayoutRectExtTest, ScreenToAnchoredPosUsesTheSizeDeltaAndTheCurrentScreen) {
    // Stretched: the size delta (-100, -50), not the rect size, is what is scaled.
    SceneObject* root = Make("Root", nullptr, {0, 0}, {400, 200});
    SceneObject* panel = Make("Panel", root, {0, 0}, {-100, -50});
    panel->Rect().SetAnchors({0, 0}, {1, 1});
    // Viewport (0.25, 0.75): (0.25 * -100 + 50, 0.75 * -50 + 25).
    ExpectNear(LayoutRectExt::ScreenToAnchoredPos(panel->Rect(), {250, 600}), {25, -12.5f}, "size delta");

    // Changing just the width must move x and leave y alone, which shows that the screen size is
    // looked up for each call rather than remembered.
    world.SetScreenSize({2000, 800});
    // Viewport (0.125, 0.75) on the wider screen.
    ExpectNear(LayoutRectExt::ScreenToAnchoredPos(panel->Rect(), {250, 600}), {37.5f, -12.5f}, "new screen");
}

TEST_F(LayoutRectExtTest, ScaledPosDividesByTheRootScaleAndAdds) {
    SceneObject* root = Make("Root", nullptr, {0, 0});
    // Different scales per axis show that x and y are divided separately: 10 / 2 = 5 and 20 / 4 =
    // 5.
    root->Rect().SetLocalScale({2, 4, 1});
    SceneObject* child = Make("Child", Make("Mid", root, {0, 0}), {1, 1});
    child->Rect().SetLocalScale({10, 10, 1});  // only the root's scale counts
    ExpectNear(LayoutRectExt::GetScaledPos(child->Rect(), {10, 20}), {5, 5}, "scaled");
    // The child starts at (1, 1), so adding (5, 5) gives (6, 6). Repeated calls therefore
    // accumulate, and the next one adds -4 / 2 = -2 to x.
    LayoutRectExt::SetScaledPos(child->Rect(), {10, 20});
    ExpectNear(child->Rect().AnchoredPosition(), {6, 6}, "added, not set");
    LayoutRectExt::SetScaledPos(child->Rect(), {-4, 0});
    ExpectNear(child->Rect().AnchoredPosition(), {4, 6}, "added again");

    root->Rect().SetLocalScale({0, 4, 1});
    // An axis with zero scale gives 0 instead of a division by zero, and the other axis is still
    // converted.
    ExpectNear(LayoutRectExt::GetScaledPos(child->Rect(), {10, 20}), {0, 5}, "axis scaled to zero");
}

// ---- placement against the root ----

TEST_F(LayoutRectExtTest, CenterRootPointAndAnchoredPosFromRoot) {
    // The canvas sits at (500, 400) with scale 2: its centre in canvas units is (250, 200).
    SceneObject* canvas = MakeCanvas();
    // The middle object is moved to (40, 40) to show that its position plays no part in the
    // results below.
    SceneObject* item = Make("Item", Make("Mid", canvas, {40, 40}), {0, 0}, {100, 60});
    ExpectNear(LayoutRectExt::CenterRootPoint(item->Rect()), {250, 200}, "canvas centre");

    struct Case {
        Vector2 m, offset, expected;
    };
    // clang-format off
    const Case cases[] = {
        {{1, 1}, {0, 0}, {200, 170}},       // right and top edge, inside by half the size
        {{-1, 0}, {5, 5}, {-195, 5}},       // left edge, offset added
        {{0.5f, -1}, {0, -10}, {100, -180}},
        {{0, 0}, {3, 4}, {3, 4}},
    };
    // clang-format on
    for (const Case& c : cases)
        ExpectNear(LayoutRectExt::AnchoredPosFromRoot(item->Rect(), c.m, c.offset), c.expected,
                   "m " + std::to_string(c.m.x) + ", " + std::to_string(c.m.y));

    // A plain root with a non-uniform scale.
    SceneObject* root = Make("Root", nullptr, {300, 90});
    root->Rect().SetLocalScale({3, 0.5f, 1});
    // The root's position is divided by its scale on each axis: 300 / 3 = 100 and 90 / 0.5 = 180.
    ExpectNear(LayoutRectExt::CenterRootPoint(Make("C", root, {0, 0})->Rect()), {100, 180}, "plain root");
    root->Rect().SetLocalScale({3, 0, 1});
    // Called on the root itself, which then serves as its own root; the zero-scaled axis gives 0.
    ExpectNear(LayoutRectExt::CenterRootPoint(root->Rect()), {100, 0}, "axis scaled to zero");
}

TEST_F(LayoutRectExtTest, AnchorFromSizeAndPivotAgainstOther) {
    SceneObject* root = Make("Root", nullptr, {0, 0});
    SceneObject* o = Make("O", root, {0, 0}, {100, 60});
    // Each side is multiplied by its factor: 100 * 0.5 = 50 and 60 * -1 = -60.
    ExpectNear(LayoutRectExt::AnchorFromSize(o->Rect(), {0.5f, -1}), {50, -60}, "anchor");

    struct Case {
        Vector2 pos, other, expected;
    };
    // clang-format off
    const Case cases[] = {
        {{1, 1}, {0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {-1, -1}},
        {{2, 2}, {2, 2}, {-1, -1}},  // equal is not greater
        {{1, -1}, {0, 0}, {1, -1}},
    };
    // clang-format on
    SceneObject* other = Make("Other", root, {0, 0});
    // Each axis gives 1 when the first position is greater and -1 otherwise, so (1, -1) against
    // the origin yields one of each.
    for (const Case& c : cases) {
        o->Rect().SetAnchoredPosition(c.pos);
        other->Rect().SetAnchoredPosition(c.other);
        EXPECT_EQ(LayoutRectExt::PivotAgainstOther(o->Rect(), other->Rect()), c.expected)
            << c.pos.x << ", " << c.pos.y;
    }
}

// Width and height answers sit side by side because the two checks treat ancestors and the offset
// differently.
struct OutCase {
    const char* name;
    Vector2 parentPos;  // a middle object between the canvas and the item
    Vector2 pos;
    Vector2 offsetPos;
    bool outOfWidth;
    bool outOfHeight;
};

// Canvas centre (250, 200); the item is 100 x 60. Out of width when |ancestors.x + x| > 200;
// out of height when |y + offset.y| > 170, ancestors not counted.
TEST_F(LayoutRectExtTest, IsOutOfWidthAndIsOutOfHeight) {
    // clang-format off
    const OutCase cases[] = {
        {"centre", {0, 0}, {0, 0}, {0, 0}, false, false},
        {"right edge exactly", {0, 0}, {200, 0}, {0, 0}, false, false},
        {"past the right edge", {0, 0}, {200.5f, 0}, {0, 0}, true, false},
        {"past the left edge", {0, 0}, {-201, 0}, {0, 0}, true, false},
        {"pushed out by the parent", {150, 0}, {60, 0}, {0, 0}, true, false},
        {"kept in by the parent", {150, 0}, {40, 0}, {0, 0}, false, false},
        {"parent on the left, at the edge", {-300, 0}, {100, 0}, {0, 0}, false, false},
        {"parent on the left, past it", {-300, 0}, {99, 0}, {0, 0}, true, false},
        {"top edge exactly", {0, 0}, {0, 170}, {0, 0}, false, false},
        {"past the bottom", {0, 0}, {0, -171}, {0, 0}, false, true},
        {"parent y not counted", {0, 100}, {0, 100}, {0, 0}, false, false},
        {"offset y counted", {0, 100}, {0, 100}, {0, 71}, false, true},
        {"offset x ignored", {0, 0}, {0, 0}, {1000, 0}, false, false},
        {"offset pulls back in", {0, 0}, {0, 300}, {0, -200}, false, false},
    };
    // clang-format on
    for (const OutCase& c : cases) {
        // A new canvas and middle object for each case, so positions from earlier rows cannot take
        // part.
        SceneObject* canvas = MakeCanvas();
        SceneObject* item = Make("Item", Make("Mid", canvas, c.parentPos), c.pos, {100, 60});
        // Ancestors count here: a parent at 150 and an item at 60 make 210, beyond the limit of
        // 200, while 150 + 40 = 190 is inside. Landing exactly on the limit is not out.
        EXPECT_EQ(LayoutRectExt::IsOutOfWidth(item->Rect()), c.outOfWidth) << c.name;
        // Here the offset's y counts and the parent's does not: 100 + 71 = 171 passes the limit of
        // 170 although the parent's own 100 is left out. The offset can also bring an item back,
        // as 300 - 200 = 100 does.
        EXPECT_EQ(LayoutRectExt::IsOutOfHeight(item->Rect(), c.offsetPos), c.outOfHeight) << c.name;
    }
}

}  // namespace
}  // namespace Velmora
