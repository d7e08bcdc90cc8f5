// The gesture handler of an interactive object and its per-frame press timing.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/PointerEventRelay.h"
#include "pretend/PtdObject.h"
#include "ui/CGestureHandler.h"

namespace Velmora::UI {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Pretend::PtdObject;

class PtdObjectGesturesTest : public Testing::PointerWorldTest {
protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        MakeCanvas();
        cup = ImageBox("Cup", canvas, {0, 0}, {300, 300});
        object = cup->AddBehaviour<PtdObject>();
        object->Setup();
    }
    // A frame as the game controller runs it: input, then the object's update.
    void Frame() {
        Step();
        object->UpdateObject(kDt);
    }

    SceneObject* cup = nullptr;
    PtdObject* object = nullptr;
};

TEST_F(PtdObjectGesturesTest, TheHandlerIsMadeOnceOverTheObjectsOwnSceneObject) {
    EXPECT_EQ(object->Gestures(), nullptr);
    object->UpdateObject(kDt);  // no handler yet: nothing to time
    object->InitGestureHandler();
    CGestureHandler* gestures = object->Gestures();
    ASSERT_NE(gestures, nullptr);
    EXPECT_EQ(gestures->EventTrigger(), cup->GetBehaviour<Platform::PointerEventRelay>());
    object->InitGestureHandler();
    EXPECT_EQ(object->Gestures(), gestures) << "an existing handler is kept with its listeners";
    EXPECT_EQ(cup->GetBehaviours<Platform::PointerEventRelay>().size(), 1u);
}

TEST_F(PtdObjectGesturesTest, UpdateObjectTimesThePressWhileThePointerIsDown) {
    object->InitGestureHandler();
    CGestureHandler& gestures = *object->Gestures();
    gestures.SetPressable();
    std::vector<float> pressing;
    float total = -1;
    gestures.OnPressingListeners().Add([&pressing](float dt) { pressing.push_back(dt); });
    gestures.OnEndPressListeners().Add([&total](float t) { total = t; });

    Frame();
    EXPECT_TRUE(pressing.empty()) << "not pressed";
    world.Pointers().Down(0, {500, 500});
    Frame();
    Frame();
    Frame();
    world.Pointers().Up(0, {500, 500});
    Frame();
    EXPECT_EQ(pressing, (std::vector<float>{kDt, kDt, kDt}));
    EXPECT_NEAR(total, 0.3f, 1e-6f);
}

TEST_F(PtdObjectGesturesTest, DestroyingTheObjectTakesItsSubscriptionsAlong) {
    object->InitGestureHandler();
    object->Gestures()->SetTappable();
    object->Gestures()->SetPressable();
    object->Destroy();
    Step();  // the object goes; its relay stays with the scene object
    auto* relay = cup->GetBehaviour<Platform::PointerEventRelay>();
    ASSERT_NE(relay, nullptr);
    EXPECT_FALSE(relay->HasListeners(Platform::PointerEventType::Click));
    world.Pointers().Down(0, {500, 500});
    world.Pointers().Up(0, {500, 500});
    Step();  // would reach a freed handler if the subscriptions had stayed
}

}  // namespace
}  // namespace Velmora::UI
