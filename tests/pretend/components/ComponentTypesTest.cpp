// Every dragging and physical component read from a scene file by its registered name and
// field names, and copied with its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/SceneManager.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/components/PtdAllignable.h"
#include "pretend/components/PtdAttachable.h"
#include "pretend/components/PtdDragCol.h"
#include "pretend/components/PtdDragCounter.h"
#include "pretend/components/PtdDragCounterReceiver.h"
#include "pretend/components/PtdDragDrop.h"
#include "pretend/components/PtdDragSnapBack.h"
#include "pretend/components/PtdDragStay.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "pretend/components/PtdMovable.h"
#include "pretend/components/PtdRespawnable.h"
#include "pretend/components/PtdStackable.h"
#include "pretend/components/PtdStickable.h"

namespace Velmora::Pretend {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

// Loads one fixture scene into a fresh world for each test and checks that the values in it
// reached the component fields, that unset fields keep their defaults, and that instantiating an
// object carries its settings over. SetUp registers the types and opens the scene, then the tests
// reach components through Get and scene objects through Find, both with paths relative to
// Canvas/Main. References are compared by address, so a test passes only if the field points at
// the very object in this world.
class ComponentTypesTest : public ::testing::Test {
protected:
    // Both sets of types are registered before the scene loads, because its components are looked
    // up by registered name. The ASSERT lines are fatal, and a fatal failure in SetUp makes
    // GoogleTest skip the test body, so no test runs against a scene that did not load. The empty
    // problem list catches a load that succeeds but still reports something.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "components"));
        ASSERT_TRUE(world.Scenes().LoadSceneNow("every_component"));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
    }
    // ASSERT macros cannot be used in a function that returns a value, so a missing object or
    // component is recorded with EXPECT and the test goes on. The caller then gets a default-built
    // static T instead of a null reference. That fallback is one object per type, shared by later
    // calls, and it requires T to be default constructible.
    template <class T>
    T& Get(const char* path) {
        SceneObject* o = world.FindByPath(std::string("Canvas/Main/") + path);
        T* t = o ? o->GetBehaviour<T>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        static T none;
        return t ? *t : none;
    }
    // Gives the lookup result unchecked, unlike Get. Callers dereference it directly, so the path
    // must exist in the fixture scene.
    SceneObject* Find(const char* path) { return world.FindByPath(std::string("Canvas/Main/") + path); }

    Platform::World world;
};

TEST_F(ComponentTypesTest, EveryComponentIsRegisteredUnderItsOwnName) {
    const char* names[] = {"PtdDraggable", "PtdDragSnapBack", "PtdDragCol", "PtdDragCounter", "PtdDragCounterReceiver",
                           "PtdDragDrop", "PtdDragStay", "PtdGravityable", "PtdGroundable", "PtdRespawnable",
                           "PtdLayerable", "PtdMovable", "PtdStackable", "PtdAllignable", "PtdStickable", "PtdAttachable"};
    for (const char* name : names) {
        // The ASSERT on the lookup has to come before Create, whose result is dereferenced at
        // once. Comparing TypeName with the registered name catches a type registered under
        // another type's name.
        const Platform::TypeInfo* info = world.Context().Types().Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(world.Context().Types().Create(name)->TypeName(), name);
    }
}

TEST_F(ComponentTypesTest, TheDraggingSettingsAreReadByTheirFieldNames) {
    auto& drag = Get<PtdDraggable>("Dragger");
    EXPECT_EQ(drag.m_activateEvs.size(), 1u);
    EXPECT_TRUE(drag.m_hasBeginEv);
    EXPECT_EQ(drag.m_beginEv.m_eventId, "ev_begin");
    EXPECT_EQ(drag.m_endEv.m_senderId, "dragger");
    EXPECT_EQ(drag.m_beginDragSfx.m_sfxName, "pick");
    EXPECT_TRUE(drag.m_beginDragSfx.m_shouldUnique);
    EXPECT_EQ(drag.m_endDragSfx.m_sfxName, "drop");
    // The expected value is the Image on Dragger itself, so this checks that a reference to a
    // component is resolved to the live instance, not merely that it is set.
    EXPECT_EQ(drag.m_tapArea.m_target.Get(), Find("Dragger")->GetBehaviour<Platform::Image>());
    EXPECT_TRUE(drag.m_siblingRemains);
    EXPECT_TRUE(drag.m_onlyHorizontalMove);
    EXPECT_TRUE(drag.m_isUsingBorder);
    // A rect reference resolves to the Rect owned by the Border object, hence the comparison with
    // its address.
    EXPECT_EQ(drag.m_border.Get(), &Find("Border")->Rect());

    auto& snap = Get<PtdDragSnapBack>("SnapBack");
    EXPECT_FLOAT_EQ(snap.m_snapBackDuration, 0.3f);
    EXPECT_EQ(snap.m_setDefaultEv.m_compareEvType, ComparisonType::StartsWith);
    EXPECT_EQ(snap.m_snapBackEv.m_type, EventScope::Sibling);
    EXPECT_EQ(snap.m_successDropEv.m_eventId, "ev_ok");

    auto& col = Get<PtdDragCol>("Col");
    // The size check is fatal because the next line indexes the vector; with an EXPECT a short
    // list would be read out of bounds.
    ASSERT_EQ(col.m_dropTargets.size(), 2u);
    EXPECT_EQ(col.m_dropTargets[0].Get(), &Find("Target")->Rect());

    auto& counter = Get<PtdDragCounter>("Counter");
    ASSERT_EQ(counter.m_targets.size(), 1u);
    // The target is the receiver component on another scene object, so the reference has to
    // resolve across objects and to the right component type.
    EXPECT_EQ(counter.m_targets[0].Get(), &Get<PtdDragCounterReceiver>("Receiver"));
    EXPECT_EQ(counter.m_tweenCount, "tw_count");
    ASSERT_EQ(counter.m_sfxs.size(), 2u);
    EXPECT_FLOAT_EQ(counter.m_sfxs[1].m_delay, 0.1f);
    EXPECT_EQ(Get<PtdDragCounterReceiver>("Receiver").m_maxCounter, 3);

    auto& drop = Get<PtdDragDrop>("Drop");
    // A negative duration must arrive as written; a loader that clamped it to zero would fail
    // here.
    EXPECT_FLOAT_EQ(drop.m_snapBackDuration, -1.0f);
    EXPECT_EQ(drop.m_failedDropEv.m_eventId, "ev_no");
    EXPECT_TRUE(drop.m_snapBackOnSuccess);

    auto& stay = Get<PtdDragStay>("Stay");
    EXPECT_EQ(stay.m_target.Get(), Find("Receiver")->GetBehaviour<PtdObject>());
    EXPECT_EQ(stay.m_maxCount, 4);
    EXPECT_EQ(stay.m_onIncrementedWithNumberEv.m_eventId, "ev_n");
    EXPECT_EQ(stay.m_onResetCounterEv.m_eventId, "ev_clear");
}

TEST_F(ComponentTypesTest, ThePhysicalSettingsAreReadByTheirFieldNames) {
    // Falling carries a PtdGravityable, a PtdRespawnable and a PtdLayerable at once, and the type
    // given to Get picks which one is read.
    auto& gravity = Get<PtdGravityable>("Falling");
    EXPECT_TRUE(gravity.m_useOtherArea);
    EXPECT_EQ(gravity.m_otherArea.m_id, "feet");
    EXPECT_EQ(gravity.m_otherArea.m_anchor, AnchorType::Bottom);
    auto& respawn = Get<PtdRespawnable>("Falling");
    EXPECT_FLOAT_EQ(respawn.m_respawnTime, 0.6f);
    EXPECT_EQ(respawn.m_respawnPos, (Vector2{10, 20}));
    EXPECT_EQ(respawn.m_respawnTweenId, "tw_back");
    EXPECT_EQ(Get<PtdLayerable>("Falling").m_layerableArea.Get(), &Find("Falling")->Rect());
    EXPECT_EQ(Get<PtdGroundable>("Floor").m_groundArea.Get(), &Find("Floor")->Rect());
    auto& path = Get<PtdMovable>("Path");
    EXPECT_EQ(path.m_pointReferences.size(), 2u);
    EXPECT_FLOAT_EQ(path.m_speed, 0.5f);
    EXPECT_TRUE(path.m_shouldLoop);
    auto& pile = Get<PtdStackable>("Pile");
    // Axis and direction are separate fields: an enum value and a signed number, here -1, so the
    // sign must survive reading.
    EXPECT_EQ(pile.m_axis, UI::SwipeAxis::Vertical);
    EXPECT_EQ(pile.m_direction, -1);
    EXPECT_EQ(pile.m_startPos, (Vector2{0, 100}));
    EXPECT_FLOAT_EQ(Get<PtdAllignable>("Row").m_spacing, 12.0f);
    auto& stick = Get<PtdStickable>("Sticky");
    ASSERT_EQ(stick.m_stickEvs.size(), 1u);
    EXPECT_TRUE(stick.m_stickEvs[0].m_centerToParent);
    EXPECT_EQ(stick.m_stickEvs[0].m_offset, (Vector2{0, 15}));
    EXPECT_EQ(stick.m_stickEvs[0].m_onStickedEv.m_eventId, "ev_stuck");
    auto& attach = Get<PtdAttachable>("Sticky");
    ASSERT_EQ(attach.m_attachEvs.size(), 1u);
    EXPECT_EQ(attach.m_attachEvs[0].m_parent.Get(), Find("Floor")->GetBehaviour<PtdObject>());
    EXPECT_EQ(attach.m_attachEvs[0].m_onAttachedEv.m_eventId, "ev_hung");
}

TEST_F(ComponentTypesTest, DefaultsHoldForSettingsTheSceneLeavesOut) {
    PtdMovable movable;
    EXPECT_FLOAT_EQ(movable.m_speed, 0.3f);
    PtdAllignable row;
    EXPECT_FLOAT_EQ(row.m_duration, 0.1f);
    EXPECT_FLOAT_EQ(row.m_spacing, 10.0f);
    EXPECT_FALSE(Get<PtdDragCol>("Col").m_isUsingBorder);
    // An unset reference must equal a default-built one right after loading, so nothing in SetUp
    // may already have filled it.
    EXPECT_TRUE(Get<PtdDragCol>("Col").m_checkArea == Platform::LayoutRectRef()) << "filled in at initialisation";
}

TEST_F(ComponentTypesTest, ACopyCarriesEverySetting) {
    // The copy is placed under the same parent as the original, so the checks go through the
    // returned pointer; Get with the path Counter names the original's path and could not be
    // relied on to reach the copy.
    SceneObject* copy = world.Instantiate(*Find("Counter"), world.FindByPath("Canvas/Main"));
    ASSERT_NE(copy, nullptr);
    auto* counter = copy->GetBehaviour<PtdDragCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FLOAT_EQ(counter->m_snapBackDuration, 0.1f);
    EXPECT_EQ(counter->m_onAllCounterDoneEv.m_eventId, "ev_done");
    ASSERT_EQ(counter->m_targets.size(), 1u);
    // Receiver is not part of the copied object, so the copied reference must still point at the
    // one in the scene and must be neither cleared nor redirected.
    EXPECT_EQ(counter->m_targets[0].Get(), &Get<PtdDragCounterReceiver>("Receiver")) << "a reference outside the copy";
    EXPECT_EQ(counter->m_sfxs.size(), 2u);
}

}  // namespace
}  // namespace Velmora::Pretend
