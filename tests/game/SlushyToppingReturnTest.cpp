// Toppings that leave with the old cup: the ones stuck on it go back to where they started and
// grow in again there; the ones lying elsewhere stay where the child put them.
#include <gtest/gtest.h>

#include <string>

#include "SlushyTestSupport.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "pretend/persistence/PtdPersister.h"
#include "util/LayoutRectExt.h"

namespace Oakhaven::Coralbake::Testing {
namespace {

using Velmora::Platform::Vector2;
using Velmora::Pretend::PtdObject;

class SlushyToppingReturnTest : public SlushySceneTest {
protected:
    PtdObject* Topping(const std::string& id) const { return Controller()->GetObjectById(id); }
    // What the stickable leaves behind: the topping belongs to the cup, inside its area.
    void StickOnCup(const std::string& id, Vector2 at) {
        PtdObject* topping = Topping(id);
        topping->SetParent(Controller()->GetObjectById("Cup"));
        topping->Object().SetParent(Find("Canvas/Main/Cup/ToppingArea"), true);
        topping->Object().Rect().SetAnchoredPosition(at);
    }
    // Sent by the cup itself: its toppings hear it as siblings, the others as global.
    void SendFromCup(const std::string& event) {
        Controller()->BroadcastEvent(*Controller()->GetObjectById("Cup"),
                                     Velmora::Pretend::BaseSenderEv("cup", event));
    }
    static Vector2 Pos(const PtdObject* o) { return o->Object().Rect().AnchoredPosition(); }
    static float ScaleX(const PtdObject* o) { return o->Object().Rect().LocalScale().x; }
};

TEST_F(SlushyToppingReturnTest, AToppingOnTheCupGoesBackWhereItStartedAndGrowsInWhileTheOthersStay) {
    Load("toppings");
    PtdObject* cherry = Topping("Cherry");
    PtdObject* star = Topping("Star");
    StickOnCup("Cherry", {40, 20});
    Velmora::LayoutRectExt::SetRotation(cherry->Object().Rect(), -5.0f);
    star->Object().Rect().SetAnchoredPosition({120, -265});  // moved along the counter

    SendFromCup("ev_cup_away");
    EXPECT_TRUE(cherry->IsDestroyed());
    EXPECT_FALSE(star->IsDestroyed());
    Step(0.1f);
    EXPECT_EQ(cherry->Object().Parent(), Find("Canvas/Main"));
    EXPECT_EQ(cherry->Parent(), nullptr);
    EXPECT_EQ(Pos(cherry), (Vector2{-440, -260}));
    EXPECT_FLOAT_EQ(Velmora::LayoutRectExt::Rotation(cherry->Object().Rect()), 12.0f);
    EXPECT_EQ(ScaleX(cherry), 0.0f) << "it comes back from nothing";
    Step(0.1f, 5);
    EXPECT_EQ(ScaleX(cherry), 0.0f) << "once the fresh cup is in";
    Step(0.1f, 4);
    EXPECT_FLOAT_EQ(ScaleX(cherry), 1.0f);
    Step(0.1f);
    EXPECT_FALSE(cherry->IsDestroyed());
    EXPECT_EQ(Pos(star), (Vector2{120, -265}));
    EXPECT_EQ(star->Object().Parent(), Find("Canvas/Main"));

    // Saved as it now is: on the counter, no longer in the cup.
    Controller()->Save();
    auto* persisters =
        Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    const auto record = persisters->GetPersister<Velmora::Pretend::PtdPersister>()->GetObjectData("Cherry");
    ASSERT_NE(record, nullptr);
    std::string value;
    EXPECT_TRUE(record->TryGetString("parent", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(record->TryGetString("collider_area", value));
    EXPECT_TRUE(record->TryGetString("x", value));
    EXPECT_EQ(value, "-440");

    // Back on the counter it is no longer the cup's: the next cup leaves it be.
    SendFromCup("ev_cup_away");
    EXPECT_FALSE(cherry->IsDestroyed());
}

TEST_F(SlushyToppingReturnTest, WithoutARespawnableItSaysSoOnceAndTheToppingStaysOnTheCup) {
    Velmora::Platform::LogCapture log;
    Load("toppings");
    EXPECT_EQ(log.CountContaining("SlushyToppingReturn on Canvas/Main/Gummy has no PtdRespawnable"), 1);
    StickOnCup("Gummy", {0, 10});
    SendFromCup("ev_cup_away");
    Step(0.1f, 10);
    EXPECT_FALSE(Topping("Gummy")->IsDestroyed()) << "it would never come back";
    EXPECT_EQ(Topping("Gummy")->Object().Parent(), Find("Canvas/Main/Cup/ToppingArea"));
    EXPECT_EQ(log.CountContaining("SlushyToppingReturn on"), 1);
}

}  // namespace
}  // namespace Oakhaven::Coralbake::Testing
