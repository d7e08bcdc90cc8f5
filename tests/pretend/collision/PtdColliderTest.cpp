// The collider component: runtime areas, trigger matching, restoring a stuck object's area,
// content faults, and a drop played on a scene file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "../controllers/PlayScene.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/RuntimeColliderData.h"
#include "pretend/controllers/PtdCollisionController.h"

namespace Velmora::Pretend {
namespace {

using Testing::EventRecorder;
using Testing::PlayScene;
using Testing::Trigger;

// The size is the reference's 300 by 200 times the multiplier, and the position lines up the new
// area's edge with the reference's edge: Top gives 200/2 - 50/2 = 75, Bottom the negative of that,
// Center 0. An area taller than its reference follows the same sum, 100 - 150 = -50. The position
// is relative to the parent, so the holder's own offset of 40, 40 does not appear in it.
TEST(RuntimeColliderDataTest, SizeAndPlacementFollowTheReference) {
    struct Case {
        AnchorType anchor;
        Platform::Vector2 multiplier;
        Platform::Vector2 size;
        float y;
    } cases[] = {
        {AnchorType::Top, {1, 0.25f}, {300, 50}, 75},
        {AnchorType::Bottom, {1, 0.25f}, {300, 50}, -75},
        {AnchorType::Center, {0.5f, 0.25f}, {150, 50}, 0},
        {AnchorType::Top, {2, 1.5f}, {600, 300}, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Platform::World world;
        Platform::SceneObject* reference = world.CreateObject("Cup");
        reference->Rect().SetSizeDelta({300, 200});
        Platform::SceneObject* parent = world.CreateObject("Holder");
        parent->Rect().SetAnchoredPosition({40, 40});
        RuntimeColliderData data;
        data.m_reference = Platform::LayoutRectRef(reference);
        data.m_parent = Platform::LayoutRectRef(parent);
        data.m_id = "cup_rim";
        data.m_sizeMultiplier = c.multiplier;
        data.m_anchor = c.anchor;
        std::optional<ColliderData> area = data.Generate();
        ASSERT_TRUE(area);
        EXPECT_EQ(area->m_id, "cup_rim");
        Platform::LayoutRect* rt = area->m_area.Get();
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->Owner().Name(), "cup_rim");
        EXPECT_EQ(rt->Owner().Parent(), parent);
        EXPECT_EQ(rt->RectSize(), c.size);
        EXPECT_EQ(rt->AnchoredPosition(), (Platform::Vector2{0, c.y}));
    }
}

TEST(RuntimeColliderDataTest, AMissingParentOrReferenceBuildsNothing) {
    Platform::World world;
    Platform::SceneObject* o = world.CreateObject("Cup");
    for (bool hasParent : {false, true}) {
        // Exactly one of the two links is set below. Either gap must give an empty result, one
        // error naming the area and the missing link, and no child object left behind.
        RuntimeColliderData data;
        data.m_id = "ghost";
        (hasParent ? data.m_parent : data.m_reference) = Platform::LayoutRectRef(o);
        Platform::LogCapture log;
        EXPECT_FALSE(data.Generate());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(hasParent ? "ghost has no reference" : "ghost has no parent"));
        EXPECT_EQ(o->ChildCount(), 0u);
    }
}

// The first pattern is held against the released area and the second against the other one, so
// swapped ids do not match. Match ignores letter case, while StartsWith respects it: Top does not
// find topping. An empty Contain pattern finds any id, NotEqual accepts a different id, and the
// cast value 9 matches nothing even though the ids are equal.
TEST(CollisionDataTest, BothIdsMustMatchUnderTheirOwnRules) {
    struct Case {
        CollisionData trigger;
        const char* released;
        const char* other;
        bool matches;
    } cases[] = {
        {Trigger("topping", "cup_rim", "ev"), "TOPPING", "Cup_Rim", true},
        {Trigger("topping", "cup_rim", "ev"), "topping", "cup_body", false},
        {Trigger("topping", "cup_rim", "ev"), "cup_rim", "topping", false},
        {Trigger("top", "rim", "ev", ComparisonType::StartsWith, ComparisonType::EndsWith), "topping",
         "cup_rim", true},
        {Trigger("Top", "rim", "ev", ComparisonType::StartsWith, ComparisonType::EndsWith), "topping",
         "cup_rim", false},
        {Trigger("", "", "ev", ComparisonType::Contain, ComparisonType::Contain), "a", "b", true},
        {Trigger("bin", "x", "ev", ComparisonType::NotEqual, ComparisonType::Match), "topping", "X", true},
        {Trigger("a", "b", "ev", static_cast<ComparisonType>(9), ComparisonType::Match), "a", "b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.released) + " / " + c.other);
        EXPECT_EQ(c.trigger.Matches(c.released, c.other), c.matches);
        // The contact overload has to agree with the one taking two strings: m_colliderData is the
        // released side, m_otherColliderData the side it met.
        OnCollideData contact;
        contact.m_colliderData.m_id = c.released;
        contact.m_otherColliderData.m_id = c.other;
        EXPECT_EQ(c.trigger.Matches(contact), c.matches);
    }
}

class PtdColliderTest : public ::testing::Test {
protected:
    PlayScene scene;
};

TEST_F(PtdColliderTest, RuntimeAreasAreAppendedOnceAndTheRootIsTaken) {
    auto* cup = scene.Object("Cup", {0, -400}, {300, 200});
    PtdCollider* collider = scene.Collider(cup, "cup_body");
    // Set before Start, because the runtime areas are built during initialisation. The cup is both
    // reference and parent, so the rim is placed relative to the cup itself and becomes its child.
    collider->m_hasRuntimeCollider = true;
    RuntimeColliderData rim;
    rim.m_reference = Platform::LayoutRectRef(cup);
    rim.m_parent = Platform::LayoutRectRef(cup);
    rim.m_id = "cup_rim";
    rim.m_sizeMultiplier = {1, 0.25f};
    rim.m_anchor = AnchorType::Top;
    collider->m_runtimeColliders = {rim};
    scene.Start();
    // Areas from the content come first and built ones are appended, so the index of a content
    // area is the same before and after the start.
    ASSERT_EQ(collider->Colliders().size(), 2u);
    EXPECT_EQ(collider->Colliders()[0].m_id, "cup_body");
    EXPECT_EQ(collider->Colliders()[1].m_id, "cup_rim");
    EXPECT_EQ(collider->RootLayoutRect(), &cup->Rect());
    // Initialised again (an object set up twice): no second rim.
    collider->InitComponent(scene.starter, *scene.gc);
    EXPECT_EQ(collider->Colliders().size(), 2u);
    EXPECT_EQ(cup->ChildCount(), 1u);
}

// An object that was stuck to an area is put back by two saved pairs: parent has to name this
// collider's object and collider_area one of its areas, both without regard to letter case. If
// either pair is absent or names something else, the provider gives no answer.
TEST_F(PtdColliderTest, ProvidesTheAreaOfAStuckObject) {
    auto* cup = scene.Object("Cup", {0, -400}, {300, 200});
    auto* rim = scene.Area(cup, "Rim", {0, 75}, {300, 50});
    PtdCollider* collider = scene.Collider(cup, "cup_body");
    ColliderData rimArea;
    rimArea.m_id = "cup_rim";
    rimArea.m_area = Platform::LayoutRectRef(rim);
    collider->m_colliders.push_back(rimArea);
    ColliderData lost;
    // Has an id but no rectangle. Such an area must give no answer, rather than an answer holding
    // a null rectangle.
    lost.m_id = "lost";
    collider->m_colliders.push_back(lost);
    scene.Start();

    struct Case {
        const char* what;
        std::vector<KVData> pairs;
        Platform::LayoutRect* area;
    } cases[] = {
        {"parent and area", {KVData("parent", "Cup"), KVData("collider_area", "cup_rim")}, &rim->Rect()},
        {"ids ignore letter case",
         {KVData("parent", "cup"), KVData("collider_area", "CUP_RIM")},
         &rim->Rect()},
        {"the first area", {KVData("parent", "Cup"), KVData("collider_area", "cup_body")}, &cup->Rect()},
        {"another parent", {KVData("parent", "Bowl"), KVData("collider_area", "cup_rim")}, nullptr},
        {"no parent pair", {KVData("collider_area", "cup_rim")}, nullptr},
        {"no area pair", {KVData("parent", "Cup")}, nullptr},
        {"an unknown area", {KVData("parent", "Cup"), KVData("collider_area", "cup_handle")}, nullptr},
        {"an area without a rectangle", {KVData("parent", "Cup"), KVData("collider_area", "lost")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveObjectData data("Topping");
        for (const KVData& kv : c.pairs) data.AddPair(kv);
        std::optional<ParentAreaData> answer = collider->ProvideData(data);
        EXPECT_EQ(answer.has_value(), c.area != nullptr);
        if (answer) {
            EXPECT_EQ(answer->m_area, c.area);
        }
        // The game controller asks every provider in turn.
        std::optional<ParentAreaData> viaController = scene.gc->GetProviderData<ParentAreaData>(data);
        EXPECT_EQ(viaController.has_value(), c.area != nullptr);
    }
}

TEST_F(PtdColliderTest, ContentFaultsAreToldOnceAndNeverPerFrame) {
    auto* empty = scene.Object("Empty", {0, 0}, {100, 100});
    empty->AddBehaviour<PtdCollider>();
    auto* stray = scene.Object("Stray", {0, 0}, {100, 100});
    scene.Collider(stray, "stray",
                   {Trigger("nothing", "nowhere", "ev_never"),
                    Trigger("stray", "", "ev_any", ComparisonType::Match, ComparisonType::Contain)});
    auto* holed = scene.Object("Holed", {0, 0}, {100, 100});
    PtdCollider* holedCollider = scene.Collider(holed, "holed");
    ColliderData hole;
    hole.m_id = "hole";
    holedCollider->m_colliders.push_back(hole);

    // Opened after the scene is built and before it starts, because the content check runs at the
    // start. Three faults must give exactly three lines: Stray's trigger 0 is told once, although
    // neither of its ids belongs to any area here.
    Platform::LogCapture log;
    scene.Start();
    EXPECT_EQ(log.CountContaining("Canvas/Main/Empty has no collision areas"), 1);
    EXPECT_EQ(log.CountContaining("Canvas/Main/Stray: trigger 0 (nothing / nowhere) names none"), 1);
    EXPECT_EQ(log.CountContaining("Stray: trigger 1"), 0) << "a trigger naming its own area is fine";
    EXPECT_EQ(log.CountContaining("Canvas/Main/Holed: collision area hole has no layout rectangle"), 1);
    EXPECT_EQ(log.Lines().size(), 3u);

    // Cleared so that only lines written during play count. The three objects lie on one spot and
    // each is dropped, so a check that reported per drop or per frame would leave lines here.
    log.Clear();
    for (auto* o : {empty, stray, holed}) scene.Drop(o);
    scene.Frames(120);
    EXPECT_TRUE(log.Lines().empty());
}

// One id of a trigger belongs to the collider that holds it, and the other id is looked for among
// the areas of the other colliders. Both spoon / mug_area and mug_area / spoon need a mug_area,
// but the scene has just cup_area, so both are told. The trigger's own comparison is used:
// StartsWith cup finds cup_area, EndsWith _rim finds nothing.
TEST_F(PtdColliderTest, ATriggerWhoseOtherSideNoColliderHasIsToldOnceAtStart) {
    struct Case {
        const char* name;
        CollisionData trigger;  // on Spoon, whose area is "spoon"; the scene also has "cup_area"
        bool told;
    };
    const Case cases[] = {
        {"released side, other area exists", Trigger("spoon", "cup_area", "ev_hit"), false},
        {"released side, other area missing", Trigger("spoon", "mug_area", "ev_hit"), true},
        {"other side names the released area", Trigger("cup_area", "spoon", "ev_hit"), false},
        {"other side, released area missing", Trigger("mug_area", "spoon", "ev_hit"), true},
        {"pattern that finds the area", Trigger("spoon", "cup", "ev_hit", ComparisonType::Match,
                                                ComparisonType::StartsWith), false},
        {"pattern that finds nothing", Trigger("spoon", "_rim", "ev_hit", ComparisonType::Match,
                                               ComparisonType::EndsWith), true},
        // Only another collider counts: its own second area does not make it fire.
        {"names only its own other area", Trigger("spoon", "spoon_tip", "ev_hit"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene s;
        auto* spoon = s.Object("Spoon", {0, 0}, {100, 100});
        PtdCollider* collider = s.Collider(spoon, "spoon", {c.trigger});
        // A copy of the first area under another id, so the spoon has two areas with the same
        // rectangle. A trigger between spoon and spoon_tip finds its second id on its own collider
        // alone, which counts as not found.
        ColliderData tip = collider->m_colliders.front();
        tip.m_id = "spoon_tip";
        collider->m_colliders.push_back(tip);
        s.Collider(s.Object("Cup", {0, -300}, {100, 100}), "cup_area");
        Platform::LogCapture log;
        s.Start();
        EXPECT_EQ(log.CountContaining("ptd collider of Canvas/Main/Spoon: trigger 0"), c.told ? 1 : 0);
        EXPECT_EQ(log.CountContaining("names an area that no other collider of the scene has"), c.told ? 1 : 0);
        s.Drop(spoon);
        // The spoon's bottom is at -50 and the cup's top at -250, so nothing overlaps and the task
        // keeps waiting. Waiting must not repeat the message.
        s.Frames(60);
        EXPECT_EQ(log.Lines().size(), c.told ? 1u : 0u) << "nothing more while it plays";
    }
}

// --- on scene files ---------------------------------------------------------------------

class ColliderSceneTest : public ::testing::Test {
protected:
    // Types are registered before a scene is loaded, since the loader creates behaviours by their
    // registered names; EventRecorder goes by CollisionLog there. The data folder's name carries
    // the process id and the test name, so parallel runs do not share saved state, and the folder
    // is removed first in case an earlier run left something.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        m_world.Context().Types().Register<EventRecorder>("CollisionLog");
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-collision-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        m_world.Context().Environment().SetDataFolder(m_dir);
        m_world.SetScreenSize({1080, 1920});
        ASSERT_TRUE(m_world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/collision"));
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The result of FindByPath is dereferenced at once, so a scene with an object at the path must
    // be loaded before this or Ptd is called.
    PtdGameController* Controller() { return m_world.FindByPath("Game")->GetBehaviour<PtdGameController>(); }
    PtdObject* Ptd(const char* path) { return m_world.FindByPath(path)->GetBehaviour<PtdObject>(); }
    // A fixed step of a sixtieth of a second lets the tests count time in frames: 20 frames are a
    // third of a second on any machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_world.Step(1.0f / 60.0f);
    }

    std::filesystem::path m_dir;
    Platform::World m_world;
};

TEST_F(ColliderSceneTest, AToppingDroppedIntoTheCupRimFiresItsTrigger) {
    Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("drop"));
    Frames(1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);
    Platform::SceneObject* rim = m_world.FindByPath("Canvas/Main/Cup/cup_rim");
    ASSERT_NE(rim, nullptr) << "the runtime area is built at start";
    EXPECT_EQ(rim->Rect().RectSize(), (Platform::Vector2{300, 50}));
    EXPECT_EQ(rim->Rect().AnchoredPosition(), (Platform::Vector2{0, 75}));

    PtdObject* topping = Ptd("Canvas/Main/Topping");
    auto* cupLog = m_world.FindByPath("Canvas/Main/Cup")->GetBehaviour<EventRecorder>();
    // The drop is reported straight to the game controller, without pointer input or a drag. It
    // comes before the movement because the candidates are picked at this moment; the fall is
    // straight down, so the cup stays in the column.
    Controller()->ProcessComponentInteraction(*topping);
    // Down the column, ten units a frame.
    Platform::LayoutRect& rt = topping->RootTransform()->Owner().Rect();
    int frames = 0;
    // Moving before stepping means that the height at the end of the loop is the one at which the
    // contact was found. The limit of 200 frames, or 2000 units, turns a missed contact into a
    // failed ASSERT below instead of an endless loop.
    while (cupLog->heard.empty() && frames < 200) {
        rt.SetAnchoredPosition(rt.AnchoredPosition() - Platform::Vector2{0, 10});
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(cupLog->heard.size(), 2u);
    EXPECT_EQ(cupLog->heard[0].scope, EventScope::Internal);
    EXPECT_EQ(cupLog->heard[0].otherArea, "cup_rim");
    // Rim top at -400 + 75 + 25 = -300, topping bottom at y - 50: first contact at y = -250.
    // The body's top is there too, but only the rim is named by a trigger.
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, -250.0f);
}

TEST_F(ColliderSceneTest, AToppingDroppedOnTheBinIsSwallowed) {
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("drop"));
    Frames(1);
    PtdObject* topping = Ptd("Canvas/Main/Topping");
    Platform::SceneObject* bin = m_world.FindByPath("Canvas/Main/Bin");
    auto* cupLog = m_world.FindByPath("Canvas/Main/Cup")->GetBehaviour<EventRecorder>();
    Platform::LayoutRect& rt = topping->RootTransform()->Owner().Rect();
    // Placed before the interaction is reported, since the bin has to be in the topping's column
    // at that moment. The hit then comes in the first frame.
    rt.SetAnchoredPosition({300, -300});
    Controller()->ProcessComponentInteraction(*topping);
    Frames(1);
    EXPECT_TRUE(topping->IsInAction()) << "being destroyed";
    EXPECT_EQ(rt.Owner().Parent(), bin);
    // The topping was at 300, -300 on the canvas; 0, 100 relative to the bin is the same point for
    // a bin centred at 300, -400.
    EXPECT_EQ(rt.AnchoredPosition(), (Platform::Vector2{0, 100})) << "world position kept";
    // With the frame already run this makes 20 steps, the time in which the topping shrinks to
    // nothing and moves from 100 down to 50.
    Frames(19);  // a third of a second
    EXPECT_FALSE(topping->IsInAction());
    EXPECT_TRUE(topping->IsDestroyed());
    EXPECT_NEAR(rt.AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 50.0f, 1e-3f);  // 0.25 of the bin's height
    EXPECT_NEAR(rt.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rt.LocalScale().y, 0.0f, 1e-4f);
    // Half a second more, in which a second ev_gone or a respawn would show itself.
    Frames(30);
    EXPECT_EQ(cupLog->Count("ev_gone", EventScope::Global), 1);
    EXPECT_TRUE(topping->IsDestroyed()) << "no respawnable: it stays destroyed";
}

TEST_F(ColliderSceneTest, BrokenCollidersLoadTellOnceAndNeverCrash) {
    Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("faults"));
    Frames(1);
    // The template's area reference does not resolve: the loader says so, the collider keeps
    // the area without a rectangle and says so once.
    EXPECT_TRUE(log.Contains("Bowl/Rim")) << "the loader names the missing reference";
    // The sum accepts either wording for the bowl but requires exactly one line in total: a bowl
    // told about in both ways, or not at all, fails.
    EXPECT_EQ(log.CountContaining(
                  "ptd collider of Canvas/Main/Bowl: collision area bowl_rim has no layout rectangle") +
                  log.CountContaining("ptd collider of Canvas/Main/Bowl has no collision areas"),
              1);
    EXPECT_EQ(log.CountContaining("ptd collider of Canvas/Main/Empty has no collision areas"), 1);
    EXPECT_EQ(log.CountContaining("Canvas/Main/Stray: trigger 0"), 1);
    EXPECT_EQ(log.CountContaining(
                  "runtime collider area ghost has no parent layout rectangle (reference Canvas/Main/Stray)"),
              1);
    // The total also holds the loader's own lines, so the later check compares against this count
    // and not against a fixed number.
    const std::size_t atStart = log.Lines().size();

    for (const char* path : {"Canvas/Main/Bowl", "Canvas/Main/Empty", "Canvas/Main/Stray"}) {
        PtdObject* obj = Ptd(path);
        Controller()->ProcessComponentInteraction(*obj);
        obj->RootTransform()->SetAnchoredPosition({0, -600});  // all on top of each other
    }
    // A message repeated in each frame would add 120 lines or more here, and one per reported
    // interaction would add three.
    Frames(120);
    EXPECT_EQ(log.Lines().size(), atStart);
}

}  // namespace
}  // namespace Velmora::Pretend
