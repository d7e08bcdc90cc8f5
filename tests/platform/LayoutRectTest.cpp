#include "platform/LayoutRect.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CanvasScaler.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

void ExpectNear3(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what << " z";
}

struct RectSetup {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 pos{0, 0};
    Vector2 size{100, 100};
    Vector3 scale{1, 1, 1};
    float rotation = 0.0f;
};

void Apply(LayoutRect& r, const RectSetup& s) {
    r.SetAnchors(s.anchorMin, s.anchorMax);
    r.SetPivot(s.pivot);
    r.SetAnchoredPosition(s.pos);
    r.SetSizeDelta(s.size);
    r.SetLocalScale(s.scale);
    r.SetLocalRotation(s.rotation);
}

// Every case runs on a 1000 x 800 screen. The default parent sits centred on the screen
// (pivot at (500, 400)) and measures 400 x 200, so its rect relative to its pivot is
// (-200, -100, 400, 200).
const RectSetup kCentredParent{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};

struct LayoutCase {
    const char* name;
    RectSetup parent;
    RectSetup child;
    Rect rect;      // child's computed rect, relative to its pivot
    Vector2 local;  // child's pivot in the parent's space
    Vector2 world;  // child's pivot on the screen
    float worldRotation;
    Vector3 lossyScale;
    std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

const LayoutCase kLayoutCases[] = {
    {"CentredFixedSize",
     kCentredParent,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}},
     {-25, -30, 50, 60},
     {10, 20},
     {510, 420},
     0,
     {1, 1, 1},
     {{{485, 390}, {485, 450}, {535, 450}, {535, 390}}}},
    {"BottomLeftAnchorCornerPivot",
     kCentredParent,
     {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}},
     {0, 0, 100, 50},
     {-195, -95},
     {305, 305},
     0,
     {1, 1, 1},
     {{{305, 305}, {305, 355}, {405, 355}, {405, 305}}}},
    {"TopRightAnchorCornerPivot",
     kCentredParent,
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}},
     {-80, -40, 80, 40},
     {190, 90},
     {690, 490},
     0,
     {1, 1, 1},
     {{{610, 450}, {610, 490}, {690, 490}, {690, 450}}}},
    {"StretchedBothAxesWithInsets",
     kCentredParent,
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
     {-190, -80, 380, 160},
     {0, 0},
     {500, 400},
     0,
     {1, 1, 1},
     {{{310, 320}, {310, 480}, {690, 480}, {690, 320}}}},
    // Anchor reference = lerp((0, .5), (1, .5), (.25, 0)) = (.25, .5) of the parent.
    {"StretchedHorizontallyPivotOffCentre",
     kCentredParent,
     {{0, 0.5f}, {1, 0.5f}, {0.25f, 0}, {8, 4}, {-40, 30}},
     {-90, 0, 360, 30},
     {-92, 4},
     {408, 404},
     0,
     {1, 1, 1},
     {{{318, 404}, {318, 434}, {678, 434}, {678, 404}}}},
    // Parent placed by its bottom-left corner at (100, 50), so its rect starts at its pivot.
    {"StretchedInsideCornerPivotParent",
     {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}},
     {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, -20}},
     {-100, -90, 200, 180},
     {200, 100},
     {300, 150},
     0,
     {1, 1, 1},
     {{{200, 60}, {200, 240}, {400, 240}, {400, 60}}}},
    {"RotatedParent",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {1, 1, 1}, 90},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}},
     {-25, -30, 50, 60},
     {10, 20},
     {480, 410},
     90,
     {1, 1, 1},
     {{{510, 385}, {450, 385}, {450, 435}, {510, 435}}}},
    {"ScaledParent",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {2, 0.5f, 1}},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}},
     {-25, -30, 50, 60},
     {10, 20},
     {520, 410},
     0,
     {2, 0.5f, 1},
     {{{470, 395}, {470, 425}, {570, 425}, {570, 395}}}},
    // Its own scale and rotation turn the rectangle about its pivot without moving the pivot.
    {"ChildScaledAndRotated",
     kCentredParent,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {2, 2, 1}, 90},
     {-25, -30, 50, 60},
     {10, 20},
     {510, 420},
     90,
     {2, 2, 1},
     {{{570, 370}, {450, 370}, {450, 470}, {570, 470}}}},
};

class LayoutCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCaseTest, PlacesTheChild) {
    const LayoutCase& c = GetParam();
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* parent = world.CreateObject("Parent");
    Apply(parent->Rect(), c.parent);
    SceneObject* child = world.CreateObject("Child", parent);
    Apply(child->Rect(), c.child);

    const LayoutRect& r = child->Rect();
    Rect rect = r.ComputedRect();
    EXPECT_NEAR(rect.x, c.rect.x, kTolerance);
    EXPECT_NEAR(rect.y, c.rect.y, kTolerance);
    EXPECT_NEAR(rect.width, c.rect.width, kTolerance);
    EXPECT_NEAR(rect.height, c.rect.height, kTolerance);
    ExpectNear(r.RectSize(), {c.rect.width, c.rect.height}, "rect size");
    ExpectNear(r.LocalPosition(), c.local, "local position");
    ExpectNear(r.WorldPosition(), c.world, "world position");
    EXPECT_NEAR(r.WorldRotation(), c.worldRotation, kTolerance);
    ExpectNear3(r.LossyScale(), c.lossyScale, "lossy scale");
    std::array<Vector2, 4> corners = r.WorldCorners();
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(corners[i], c.corners[i], "corner " + std::to_string(i));

    // The pivot maps back to the local origin and each corner to its corner of the rect.
    ExpectNear(r.WorldToLocalPoint(c.world), {0, 0}, "pivot back to local");
    ExpectNear(r.WorldToLocalPoint(c.corners[2]), c.rect.Max(), "top-right back to local");
    EXPECT_TRUE(r.ContainsWorldPoint(c.world));
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutCaseTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutRectTest, RootIsLaidAgainstTheScreen) {
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* root = world.CreateObject("Root");
    Apply(root->Rect(), {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    // Stretched over the whole screen, pivot at the bottom-left corner.
    ExpectNear(root->Rect().WorldPosition(), {0, 0}, "root pivot");
    ExpectNear(root->Rect().RectSize(), {1000, 800}, "root size");
    ExpectNear(root->Rect().WorldCorners()[2], {1000, 800}, "root top-right");
}

TEST(LayoutRectTest, NestedScaleAndRotationCompose) {
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* root = world.CreateObject("Root");
    Apply(root->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {2, 2, 1}, 90});
    SceneObject* mid = world.CreateObject("Mid", root);
    Apply(mid->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 100}, {0.5f, 1, 1}, 90});
    SceneObject* leaf = world.CreateObject("Leaf", mid);
    Apply(leaf->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20}});

    // Mid: (50, 0) scaled by 2 -> (100, 0), turned 90 -> (0, 100), from (500, 400).
    ExpectNear(mid->Rect().WorldPosition(), {500, 500}, "mid");
    // Leaf: (10, 0) -> x0.5 (5, 0) -> 90 (0, 5) -> +(50, 0) -> x2 (100, 10) -> 90 (-10, 100) -> +(500, 400).
    ExpectNear(leaf->Rect().WorldPosition(), {490, 500}, "leaf");
    EXPECT_NEAR(leaf->Rect().WorldRotation(), 180, kTolerance);
    ExpectNear3(leaf->Rect().LossyScale(), {1, 2, 1}, "leaf lossy scale");

    ExpectNear(leaf->Rect().WorldToLocalPoint({490, 500}), {0, 0}, "leaf pivot");
    // (400, 300) undone: -(500, 400) (-100, -100) -> -90 (-100, 100) -> /2 (-50, 50) -> -(50, 0)
    // (-100, 50) -> -90 (50, 100) -> /(0.5, 1) (100, 100) -> -(10, 0) (90, 100).
    ExpectNear(leaf->Rect().WorldToLocalPoint({400, 300}), {90, 100}, "leaf local point");

    leaf->Rect().SetWorldPosition({400, 300});
    ExpectNear(leaf->Rect().WorldPosition(), {400, 300}, "moved leaf");
    ExpectNear(leaf->Rect().AnchoredPosition(), {100, 100}, "moved leaf anchored position");
}

TEST(LayoutRectTest, SetWorldPositionOfARootAndOfAStretchedChild) {
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* root = world.CreateObject("Root");
    Apply(root->Rect(), kCentredParent);
    root->Rect().SetWorldPosition({120, 80});
    ExpectNear(root->Rect().AnchoredPosition(), {-380, -320}, "root anchored position");

    SceneObject* child = world.CreateObject("Child", root);
    Apply(child->Rect(), {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, -20}});
    // The pivot is the rect's bottom-left corner, 200 left and 100 below the parent's pivot.
    ExpectNear(child->Rect().WorldPosition(), {-80, -20}, "stretched child");
    child->Rect().SetWorldPosition({0, 0});
    ExpectNear(child->Rect().AnchoredPosition(), {80, 20}, "stretched child anchored position");
    ExpectNear(child->Rect().RectSize(), {380, 180}, "size unchanged");
}

struct OffsetCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Vector2 offsetMin, offsetMax;        // read back from pos and size
    Vector2 newOffsetMin, newOffsetMax;  // then set
    Vector2 newPos, newSize;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

const OffsetCase kOffsetCases[] = {
    {"CentredPivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {-40, -5},
     {60, 45},
     {-50, -10},
     {70, 50},
     {10, 20},
     {120, 60}},
    {"TopLeftPivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {10, 20},
     {100, 50},
     {10, -30},
     {110, 20},
     {0, -40},
     {120, 30},
     {0, 30},
     {120, 70}},
    {"StretchedInset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 10},
     {-10, -20},
     {0, -5},
     {-20, -30}},
};

class OffsetCaseTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetCaseTest, ReadsAndWritesOffsets) {
    const OffsetCase& c = GetParam();
    World world;
    SceneObject* o = world.CreateObject("O");
    LayoutRect& r = o->Rect();
    Apply(r, {c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size});
    ExpectNear(r.OffsetMin(), c.offsetMin, "offsetMin");
    ExpectNear(r.OffsetMax(), c.offsetMax, "offsetMax");

    r.SetOffsetMin(c.newOffsetMin);
    // Setting one offset leaves the other corner where it was.
    ExpectNear(r.OffsetMin(), c.newOffsetMin, "offsetMin after SetOffsetMin");
    ExpectNear(r.OffsetMax(), c.offsetMax, "offsetMax after SetOffsetMin");
    r.SetOffsetMax(c.newOffsetMax);
    ExpectNear(r.OffsetMin(), c.newOffsetMin, "offsetMin after SetOffsetMax");
    ExpectNear(r.OffsetMax(), c.newOffsetMax, "offsetMax after SetOffsetMax");
    ExpectNear(r.AnchoredPosition(), c.newPos, "anchored position");
    ExpectNear(r.SizeDelta(), c.newSize, "size delta");
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetCaseTest, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutRectTest, OffsetsInsetAStretchedRectangleInItsParent) {
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* parent = world.CreateObject("Parent");
    Apply(parent->Rect(), kCentredParent);
    SceneObject* child = world.CreateObject("Child", parent);
    Apply(child->Rect(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    child->Rect().SetOffsetMin({10, 10});
    child->Rect().SetOffsetMax({-10, -20});
    // The parent spans (300, 300) to (700, 500) on the screen.
    auto corners = child->Rect().WorldCorners();
    ExpectNear(corners[0], {310, 310}, "bottom-left");
    ExpectNear(corners[2], {690, 480}, "top-right");
    ExpectNear(child->Rect().RectSize(), {380, 170}, "size");
}

TEST(LayoutRectTest, SizeWithCurrentAnchors) {
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* parent = world.CreateObject("Parent");
    Apply(parent->Rect(), kCentredParent);
    SceneObject* child = world.CreateObject("Child", parent);
    Apply(child->Rect(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40}});
    child->Rect().SetSizeWithCurrentAnchors(0, 300);  // stretched axis: 300 - 400
    child->Rect().SetSizeWithCurrentAnchors(1, 70);   // point-anchored axis: the size itself
    ExpectNear(child->Rect().SizeDelta(), {-100, 70}, "size delta");
    ExpectNear(child->Rect().RectSize(), {300, 70}, "size");
}

// --- re-parenting ---

// Screen 1000 x 800. Root A: centred, 400 x 200, no turn, scale 1 (pivot at (500, 400)).
// Root B: pivot at (300, 500), turned 90, scale 2. Mover: centred in its parent at (30, 40),
// turned 90; its child Tip sits 5 to the right of the Mover's pivot.
struct ReparentCase {
    const char* name;
    bool startUnderB;  // else under A
    bool toRoot;       // else to B
    bool worldPositionStays;
    Vector2 world;
    float worldRotation;
    Vector3 lossyScale;
    Vector2 anchoredPosition;
    Vector3 localScale;
    float localRotation;
    Vector2 tipWorld;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

const ReparentCase kReparentCases[] = {
    // World kept: local values are what reproduces (530, 440), 90 and 1 under B.
    {"AToBKeepingWorld",
     false,
     false,
     true,
     {530, 440},
     90,
     {1, 1, 1},
     {-30, -115},
     {0.5f, 0.5f, 1},
     0,
     {530, 445}},
    // Local kept: (30, 40) x2 -> (60, 80) -> 90 (-80, 60) -> +(300, 500).
    {"AToBKeepingLocal",
     false,
     false,
     false,
     {220, 560},
     180,
     {2, 2, 1},
     {30, 40},
     {1, 1, 1},
     90,
     {210, 560}},
    {"BToRootKeepingWorld",
     true,
     true,
     true,
     {220, 560},
     180,
     {2, 2, 1},
     {-280, 160},
     {2, 2, 1},
     180,
     {210, 560}},
    {"BToRootKeepingLocal",
     true,
     true,
     false,
     {530, 440},
     90,
     {1, 1, 1},
     {30, 40},
     {1, 1, 1},
     90,
     {530, 445}},
};

class ReparentCaseTest : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentCaseTest, KeepsWhatWasAsked) {
    const ReparentCase& c = GetParam();
    World world;
    world.SetScreenSize({1000, 800});
    SceneObject* a = world.CreateObject("A");
    Apply(a->Rect(), kCentredParent);
    SceneObject* b = world.CreateObject("B");
    Apply(b->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 100}, {200, 200}, {2, 2, 1}, 90});
    SceneObject* mover = world.CreateObject("Mover", c.startUnderB ? b : a);
    Apply(mover->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {20, 20}, {1, 1, 1}, 90});
    SceneObject* tip = world.CreateObject("Tip", mover);
    Apply(tip->Rect(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0}, {4, 4}});
    // Reads fill the caches, so the move must invalidate them.
    (void)tip->Rect().WorldPosition();

    ASSERT_TRUE(mover->SetParent(c.toRoot ? nullptr : b, c.worldPositionStays));
    EXPECT_EQ(mover->Parent(), c.toRoot ? nullptr : b);
    const LayoutRect& r = mover->Rect();
    ExpectNear(r.WorldPosition(), c.world, "world position");
    EXPECT_NEAR(r.WorldRotation(), c.worldRotation, kTolerance);
    ExpectNear3(r.LossyScale(), c.lossyScale, "lossy scale");
    ExpectNear(r.AnchoredPosition(), c.anchoredPosition, "anchored position");
    ExpectNear3(r.LocalScale(), c.localScale, "local scale");
    EXPECT_NEAR(r.LocalRotation(), c.localRotation, kTolerance);
    ExpectNear(r.SizeDelta(), {20, 20}, "size delta");
    ExpectNear(tip->Rect().WorldPosition(), c.tipWorld, "child follows");
}

INSTANTIATE_TEST_SUITE_P(Reparent, ReparentCaseTest, ::testing::ValuesIn(kReparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- cache invalidation ---

// Root centred (pivot (500, 400)), 400 x 200; five stretched levels below it, each 20 smaller
// than its parent and 10 to the right of its parent's pivot.
class LayoutCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_world.SetScreenSize({1000, 800});
        m_root = m_world.CreateObject("Root");
        Apply(m_root->Rect(), kCentredParent);
        SceneObject* parent = m_root;
        for (int i = 1; i <= 5; ++i) {
            parent = m_world.CreateObject("L" + std::to_string(i), parent);
            Apply(parent->Rect(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-20, -20}});
            m_levels.push_back(parent);
        }
    }
    LayoutRect& Level(int i) { return m_levels[static_cast<std::size_t>(i - 1)]->Rect(); }

    World m_world;
    SceneObject* m_root = nullptr;
    std::vector<SceneObject*> m_levels;
};

TEST_F(LayoutCacheTest, DeepValuesFollowChangesNearTheRoot) {
    ExpectNear(Level(5).WorldPosition(), {550, 400}, "initial");
    ExpectNear(Level(5).RectSize(), {300, 100}, "initial size");

    m_root->Rect().SetAnchoredPosition({50, -30});
    ExpectNear(Level(5).WorldPosition(), {600, 370}, "after the root moved");

    m_root->Rect().SetSizeDelta({600, 300});
    ExpectNear(Level(5).RectSize(), {500, 200}, "after the root grew");
    ExpectNear(Level(5).WorldCorners()[0], {350, 270}, "bottom-left after the root grew");

    // L1 at (560, 370), L2 at (570, 370); below L2 every step of 10 turns upwards.
    Level(2).SetLocalRotation(90);
    ExpectNear(Level(3).WorldPosition(), {570, 380}, "L3 read first");
    ExpectNear(Level(5).WorldPosition(), {570, 400}, "L5 after the turn");
    EXPECT_NEAR(Level(5).WorldRotation(), 90, kTolerance);

    Level(1).SetLocalScale({2, 2, 1});
    // L1 (560, 370); L2 = L1 + 2*(10, 0); below L2: 2*10 upwards per level.
    ExpectNear(Level(5).WorldPosition(), {580, 430}, "after L1 scaled");
    ExpectNear3(Level(5).LossyScale(), {2, 2, 1}, "lossy scale after L1 scaled");
}

TEST_F(LayoutCacheTest, ScreenSizeChangeReachesDeepValues) {
    ExpectNear(Level(5).WorldPosition(), {550, 400}, "initial");
    m_world.SetScreenSize({800, 600});
    ExpectNear(Level(5).WorldPosition(), {450, 300}, "after the screen changed");
}

TEST_F(LayoutCacheTest, ReparentedSubtreeForgetsItsOldParent) {
    ExpectNear(Level(5).WorldPosition(), {550, 400}, "initial");
    SceneObject* other = m_world.CreateObject("Other");
    Apply(other->Rect(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200}});
    // Under Other, L3's parent rect is (0, 0, 400, 200) from the corner at (0, 0).
    ASSERT_TRUE(m_levels[2]->SetParent(other, false));
    ExpectNear(Level(3).WorldPosition(), {210, 100}, "L3 moved");
    ExpectNear(Level(5).WorldPosition(), {230, 100}, "L5 moved with it");
    ExpectNear(Level(5).RectSize(), {340, 140}, "L5 size under the new parent");
    other->Rect().SetAnchoredPosition({100, 0});
    ExpectNear(Level(5).WorldPosition(), {330, 100}, "L5 after the new parent moved");
}

// --- canvas scaler ---

struct ScalerCase {
    const char* name;
    ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float factor;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

// Reference resolution 1080 x 1920 throughout.
const ScalerCase kScalerCases[] = {
    {"MatchWidthHalfSize", ScreenMatchMode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
    {"MatchWidthSquare", ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1080}, 1.0f},
    {"MatchHeightSquare", ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 1080}, 0.5625f},
    // log2 ratios 1 and -1 blend to 0.
    {"HalfwayWideScreen", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1.0f},
    // log2 ratios 0 and -2 blend to -1.
    {"HalfwayShortScreen", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 480}, 0.5f},
    // log2 ratios 0 and 4, a quarter of the way: 1.
    {"QuarterTallScreen", ScreenMatchMode::MatchWidthOrHeight, 0.25f, {1080, 30720}, 2.0f},
    {"ExpandWide", ScreenMatchMode::Expand, 0, {2160, 960}, 0.5f},
    {"ShrinkWide", ScreenMatchMode::Shrink, 0, {2160, 960}, 2.0f},
    {"ExpandNarrow", ScreenMatchMode::Expand, 0, {540, 1920}, 0.5f},
    {"ShrinkNarrow", ScreenMatchMode::Shrink, 0, {540, 1920}, 1.0f},
};

class ScalerCaseTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerCaseTest, LaysTheCanvasOverTheScreen) {
    const ScalerCase& c = GetParam();
    World world;
    world.SetScreenSize(c.screen);
    auto detached = world.CreateDetached("Canvas");
    auto* scaler = detached->AddBehaviour<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchMode = c.mode;
    scaler->match = c.match;
    SceneObject* canvas = world.Attach(std::move(detached));

    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-5f);
    EXPECT_NEAR(scaler->ScaleFactor(), c.factor, 1e-5f);
    const LayoutRect& r = canvas->Rect();
    ExpectNear3(r.LocalScale(), {c.factor, c.factor, 1}, "canvas scale");
    ExpectNear(r.RectSize(), c.screen / c.factor, "canvas size in reference units");
    auto corners = r.WorldCorners();
    ExpectNear(corners[0], {0, 0}, "bottom-left");
    ExpectNear(corners[2], c.screen, "top-right");
}

INSTANTIATE_TEST_SUITE_P(Scaler, ScalerCaseTest, ::testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, CanvasIsReLaidWhenTheScreenSizeChanges) {
    World world;
    world.SetScreenSize({540, 960});
    auto detached = world.CreateDetached("Canvas");
    auto* scaler = detached->AddBehaviour<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler->match = 0;
    SceneObject* canvas = world.Attach(std::move(detached));
    SceneObject* corner = world.CreateObject("Corner", canvas);
    Apply(corner->Rect(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    ExpectNear(corner->Rect().WorldPosition(), {540, 960}, "top-right before");
    ExpectNear(corner->Rect().WorldCorners()[0], {490, 910}, "corner's bottom-left before (half scale)");

    // Wider ratio: the width is matched (factor 1), the canvas grows to 1080 x 2400 units.
    world.SetScreenSize({1080, 2400});
    EXPECT_NEAR(scaler->ScaleFactor(), 1.0f, 1e-5f);
    ExpectNear(canvas->Rect().RectSize(), {1080, 2400}, "canvas size at once");
    ExpectNear(corner->Rect().WorldPosition(), {1080, 2400}, "top-right at once");
    world.Step(0.1f);
    ExpectNear(corner->Rect().WorldPosition(), {1080, 2400}, "top-right after a frame");
    ExpectNear(corner->Rect().WorldCorners()[0], {980, 2300}, "corner's bottom-left after");
}

TEST(CanvasScalerTest, DisabledScalerLeavesTheCanvasAlone) {
    World world;
    world.SetScreenSize({540, 960});
    SceneObject* canvas = world.CreateObject("Canvas");
    auto* scaler = canvas->AddBehaviour<CanvasScaler>();
    ExpectNear(canvas->Rect().RectSize(), {1080, 1920}, "laid at half scale");
    scaler->SetEnabled(false);
    world.SetScreenSize({1080, 2400});
    world.Step(0.1f);
    ExpectNear(canvas->Rect().RectSize(), {1080, 1920}, "size kept");
    ExpectNear3(canvas->Rect().LocalScale(), {0.5f, 0.5f, 1}, "scale kept");
}

}  // namespace
}  // namespace Velmora::Platform
