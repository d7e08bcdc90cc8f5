// The slushy cup, run in its fixture scenes: the fill delay, layers per flavour, the full cup,
// drinking and refilling, the cup rebuilt from the layer record on the next visit, and the
// authored options (drink done, restored full, a reset that empties the cup in place).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlushyTestSupport.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace Oakhaven::Coralbake::Testing {
namespace {

using Velmora::Platform::Image;
using Velmora::Platform::Vector2;

struct Layer {
    std::string type;
    float y;
};

class SlushyContentControllerTest : public SlushySceneTest {
protected:
    void SetUp() override {
        SlushySceneTest::SetUp();
        Load("slushy");
    }

    // Holds a machine's tap: the delay runs out in the first half-second frame, which already
    // pours for its whole length, so each frame raises the level by 30.
    void Pour(const std::string& flavour, int halfSeconds, bool release = true) {
        Send("tap_" + flavour, "ev_fill");
        Step(0.5f, halfSeconds);
        if (release) Send("tap_" + flavour, "ev_stop_fill");
    }

    std::vector<Layer> Record() const {
        std::vector<Layer> out;
        for (const SlushyContentData& d : Persister()->GetContent()) out.push_back({d.m_type, d.m_y});
        return out;
    }
    static void ExpectRecord(const std::vector<Layer>& actual, const std::vector<Layer>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].type, expected[i].type) << "entry " << i;
            EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "entry " << i;
        }
    }
    Image* LayerImage(std::size_t i) const { return Cup()->TextureImages().at(i).Get(); }
    static float Y(const Image* image) { return image->Object().Rect().AnchoredPosition().y; }
};

TEST_F(SlushyContentControllerTest, AStopWithinTheDelayCancelsThePour) {
    Send("tap_cherry", "ev_fill");
    Step(0.1f, 3);
    EXPECT_TRUE(Cup()->IsWaiting());
    Send("tap_cherry", "ev_stop_fill");
    Step(0.1f, 10);
    EXPECT_FALSE(Cup()->IsWaiting());
    EXPECT_FALSE(Cup()->IsFilling());
    EXPECT_TRUE(Cup()->TextureImages().empty());
    EXPECT_EQ(Content()->ChildCount(), 0u);
    EXPECT_TRUE(Record().empty());
    EXPECT_FLOAT_EQ(Cup()->LastYPosition(), -439.0f);

    // Held past the delay, the pour begins.
    Send("tap_cherry", "ev_fill");
    Step(0.125f, 3);
    EXPECT_TRUE(Cup()->TextureImages().empty()) << "0.4 s have not passed yet";
    Step(0.125f);
    ASSERT_EQ(Cup()->TextureImages().size(), 1u);
    EXPECT_TRUE(Cup()->IsFilling());
}

TEST_F(SlushyContentControllerTest, TheSameFlavourContinuesItsLayerAndAnotherStartsOneAtTheLevel) {
    struct Case {
        const char* name;
        const char* second;
        std::vector<Layer> record;
    };
    const Case cases[] = {
        {"same flavour", "cherry", {{"cherry", -349.0f}}},
        {"other flavour", "lime", {{"cherry", -379.0f}, {"lime", -349.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Persister()->ResetData();
        Reload("slushy");
        Pour("cherry", 2);
        ExpectRecord(Record(), {{"cherry", -379.0f}});
        Pour(c.second, 1);
        ExpectRecord(Record(), c.record);
        ASSERT_EQ(Cup()->TextureImages().size(), c.record.size());
        ASSERT_EQ(Content()->ChildCount(), c.record.size());
        for (std::size_t i = 0; i < c.record.size(); ++i) {
            EXPECT_FLOAT_EQ(Y(LayerImage(i)), c.record[i].y);
            // Newer layers are drawn behind older ones: the newest is the first child.
            EXPECT_EQ(Content()->Child(c.record.size() - 1 - i), &LayerImage(i)->Object());
        }
        EXPECT_EQ(Cup()->LastType(), c.second);
        EXPECT_EQ(Cup()->ActiveTexture(), static_cast<int>(c.record.size()) - 1);
    }
}

TEST_F(SlushyContentControllerTest, ALayerIsAFillImageOfItsSpritesNativeSizeThatIgnoresTouches) {
    Pour("cherry", 1);
    Pour("lime", 1);
    Pour("mango", 1);  // no mapping
    ASSERT_EQ(Cup()->TextureImages().size(), 3u);
    struct Expected {
        const char* sprite;
        Vector2 size;
        Velmora::Platform::Color color;
    };
    const Expected expected[] = {
        {"art/layer_cherry", {300, 120}, {1, 1, 1, 1}},
        {"art/layer_lime", {280, 100}, {126 / 255.0f, 217 / 255.0f, 87 / 255.0f, 1}},
        {"", {0, 0}, {1, 1, 1, 1}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Image* image = LayerImage(i);
        ASSERT_NE(image, nullptr);
        const Velmora::Platform::SceneObject& fill = image->Object();
        EXPECT_EQ(fill.Name(), "fill");
        EXPECT_EQ(fill.Parent(), Content());
        EXPECT_EQ(image->Sprite(), expected[i].sprite);
        EXPECT_EQ(fill.Rect().RectSize(), expected[i].size);
        EXPECT_NEAR(image->GetColor().r, expected[i].color.r, 1e-3f);
        EXPECT_NEAR(image->GetColor().g, expected[i].color.g, 1e-3f);
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(fill.Rect().LocalScale(), (Velmora::Platform::Vector3{1, 1, 1}));
        EXPECT_FLOAT_EQ(fill.Rect().AnchoredPosition().x, 0.0f);
    }
    EXPECT_EQ(Cup()->GetTexture("mango"), nullptr);
    EXPECT_EQ(Cup()->GetTexture("Cherry"), nullptr) << "mapping keys are exact";
    ASSERT_NE(Cup()->GetTexture("cherry"), nullptr);
    EXPECT_EQ(*Cup()->GetTexture("cherry"), "art/layer_cherry");
    ExpectRecord(Record(), {{"cherry", -409.0f}, {"lime", -379.0f}, {"mango", -349.0f}});
}

TEST_F(SlushyContentControllerTest, ChangingFlavourInMidPourKeepsTheLevelTheFirstLayerReached) {
    Pour("cherry", 2, false);
    Pour("lime", 1);  // no stop for cherry in between
    ExpectRecord(Record(), {{"cherry", -379.0f}, {"lime", -349.0f}});
    Reload("slushy");
    ASSERT_EQ(Cup()->TextureImages().size(), 2u);
    EXPECT_FLOAT_EQ(Y(LayerImage(0)), -379.0f);
    EXPECT_FLOAT_EQ(Y(LayerImage(1)), -349.0f);
}

TEST_F(SlushyContentControllerTest, AfterAResetTheImagesStayAndLaterStoresAppend) {
    Pour("cherry", 1);
    Pour("lime", 1);
    Send("ui", "ev_reset_fill");
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(Cup()->TextureImages().size(), 2u);
    EXPECT_EQ(Content()->ChildCount(), 2u);
    // The top layer is image 1 while the record is empty: each store appends.
    Pour("lime", 1);
    ExpectRecord(Record(), {{"lime", -349.0f}});
    Pour("lime", 1);
    ExpectRecord(Record(), {{"lime", -349.0f}, {"lime", -319.0f}});
    // Once the record reaches the top layer's index, that entry is overwritten.
    Pour("lime", 1);
    ExpectRecord(Record(), {{"lime", -349.0f}, {"lime", -289.0f}});
    EXPECT_EQ(Cup()->TextureImages().size(), 2u);
}

TEST_F(SlushyContentControllerTest, AFullCupBroadcastsOnceAndTakesNoMoreFillEvents) {
    // (-188 - -439) / 60 = 4.18 s of pouring. At 1/8 s a frame the delay runs out in the
    // fourth frame, and the 34th pouring frame (34 x 7.5 = 255 units) passes the top.
    Send("tap_cherry", "ev_fill");
    Step(0.125f, 3 + 33);
    EXPECT_FALSE(Cup()->IsDone());
    EXPECT_FLOAT_EQ(Cup()->LastYPosition(), -191.5f);
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 0);
    Step(0.125f);
    EXPECT_TRUE(Cup()->IsDone());
    EXPECT_FALSE(Cup()->IsFilling());
    EXPECT_FLOAT_EQ(Cup()->LastYPosition(), -188.0f);
    EXPECT_FLOAT_EQ(Y(LayerImage(0)), -188.0f);
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 1);
    ExpectRecord(Record(), {{"cherry", -188.0f}});

    Step(0.1f, 10);
    Send("tap_lime", "ev_fill");
    EXPECT_FALSE(Cup()->IsWaiting());
    Step(0.5f, 4);
    Send("tap_lime", "ev_stop_fill");
    Step(0.1f);
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 1);
    EXPECT_EQ(Cup()->TextureImages().size(), 1u);
    ExpectRecord(Record(), {{"cherry", -188.0f}});
}

TEST_F(SlushyContentControllerTest, DrinkingSlidesTheContentDownThenRefillAllowsItAgain) {
    Pour("cherry", 2);
    const float start = Content()->Rect().AnchoredPosition().y;
    ASSERT_FLOAT_EQ(start, 0.0f);
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, -60.0f);
    Send("straw", "ev_drink_stop");
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, -60.0f) << "paused";
    Send("straw", "ev_drink_start");
    Step(0.5f, 6);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, -420.0f);
    EXPECT_FALSE(Cup()->IsDrinkDone());
    Step(0.5f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, -439.0f);
    EXPECT_TRUE(Cup()->IsDrinkDone());
    EXPECT_FALSE(Cup()->IsDrinking());

    Send("straw", "ev_drink_start");
    EXPECT_FALSE(Cup()->IsDrinking()) << "drunk: no drinking until a refill";
    Send("ui", "ev_refill");
    EXPECT_FALSE(Cup()->IsDrinkDone());
    Send("straw", "ev_drink_start");
    EXPECT_TRUE(Cup()->IsDrinking());
    Step(0.1f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, -439.0f);
    EXPECT_TRUE(Cup()->IsDrinkDone());
    // The layers themselves did not move: the group carries them.
    EXPECT_FLOAT_EQ(Y(LayerImage(0)), -379.0f);
}

TEST_F(SlushyContentControllerTest, TheNextVisitRebuildsTheCupNotFullYetAndItFillsUpAtOnce) {
    Pour("cherry", 2);
    Send("tap_lime", "ev_fill");
    Step(0.5f, 20);
    ASSERT_TRUE(Cup()->IsDone());
    Send("straw", "ev_drink_start");
    Step(0.5f);

    Reload("slushy");
    SlushyContentController* cup = Cup();
    ASSERT_EQ(cup->TextureImages().size(), 2u);
    EXPECT_EQ(Content()->ChildCount(), 2u);
    EXPECT_EQ(LayerImage(0)->Sprite(), "art/layer_cherry");
    EXPECT_FLOAT_EQ(Y(LayerImage(0)), -379.0f);
    EXPECT_EQ(LayerImage(1)->Sprite(), "art/layer_lime");
    EXPECT_FLOAT_EQ(Y(LayerImage(1)), -188.0f);
    EXPECT_EQ(Content()->Child(0), &LayerImage(1)->Object());
    EXPECT_FALSE(cup->IsDone());
    EXPECT_EQ(cup->LastType(), "lime");
    EXPECT_FLOAT_EQ(cup->LastYPosition(), -188.0f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, 0.0f) << "drinking is not recorded";

    // The cup was full: the first pouring frame fills it again.
    Send("tap_lime", "ev_fill");
    Step(0.5f);
    EXPECT_TRUE(cup->IsDone());
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 1);
    EXPECT_EQ(cup->TextureImages().size(), 2u);
    ExpectRecord(Record(), {{"cherry", -379.0f}, {"lime", -188.0f}});

    // Another flavour into a cup that is full to the top adds no empty layer: it only reports
    // full again, so visit after visit the cup does not pile up invisible layers.
    Reload("slushy");
    cup = Cup();
    Send("tap_cherry", "ev_fill");
    Step(0.5f);
    EXPECT_TRUE(cup->IsDone());
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 1);
    EXPECT_EQ(cup->TextureImages().size(), 2u);
    ExpectRecord(Record(), {{"cherry", -379.0f}, {"lime", -188.0f}});
}

TEST_F(SlushyContentControllerTest, AnInactiveCupIgnoresItsEvents) {
    Cup()->SetIsActive(false);
    Send("tap_cherry", "ev_fill");
    Step(0.5f, 2);
    EXPECT_TRUE(Cup()->TextureImages().empty());
    EXPECT_FALSE(Cup()->IsWaiting());
}

// The cup with its three authored options: the drink-done event, the restored-full event and
// the reset that empties the cup in place.
class SlushyContentOptionsTest : public SlushyContentControllerTest {
protected:
    void SetUp() override {
        SlushySceneTest::SetUp();
        Load("options");
    }
    // The texture group's authored place.
    static constexpr float kGroupY = 5.0f;
};

TEST_F(SlushyContentOptionsTest, ACupRebuiltFullIsFullAtOnceAndSaysSoWithoutItsCelebration) {
    struct Case {
        const char* name;
        std::vector<Layer> record;
        bool full;
        std::vector<float> levels;  // of the rebuilt images
    };
    const Case cases[] = {
        {"full to the brim", {{"cherry", -379.0f}, {"lime", -188.0f}}, true, {-379.0f, -188.0f}},
        {"part way", {{"cherry", -379.0f}, {"lime", -250.0f}}, false, {-379.0f, -250.0f}},
        {"empty", {}, false, {}},
        // Levels out of a damaged file are held inside the cup.
        {"above the brim", {{"cherry", -100.0f}}, true, {-188.0f}},
        {"below the bottom", {{"cherry", -900.0f}}, false, {-439.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Persister()->ResetData();
        for (std::size_t i = 0; i < c.record.size(); ++i)
            Persister()->SaveContent(static_cast<int>(i), c.record[i].type, c.record[i].y);
        Reload("options");
        SlushyContentController* cup = Cup();
        ASSERT_EQ(cup->TextureImages().size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_FLOAT_EQ(Y(LayerImage(i)), c.levels[i]) << i;
        EXPECT_EQ(cup->IsDone(), c.full);
        // Sent once every object of the scene has started: the listener comes after the cup.
        EXPECT_EQ(Events().Count("cup/ev_cup_restored_full"), c.full ? 1 : 0);
        EXPECT_EQ(Events().Count("cup/ev_cup_full"), 0) << "no celebration for a cup that was already full";
        Step(0.1f, 3);
        EXPECT_EQ(Events().Count("cup/ev_cup_restored_full"), c.full ? 1 : 0) << "said once";
    }

    // The full cup takes no more pouring, but it can be drunk straight away.
    Persister()->ResetData();
    Persister()->SaveContent(0, "cherry", -188.0f);
    Reload("options");
    Send("tap_lime", "ev_fill");
    EXPECT_FALSE(Cup()->IsWaiting());
    Step(0.5f, 2);
    EXPECT_EQ(Cup()->TextureImages().size(), 1u);
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 0);
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, kGroupY - 60.0f);
}

TEST_F(SlushyContentOptionsTest, TheLastSipSaysTheDrinkIsDoneOncePerDrink) {
    Send("tap_cherry", "ev_fill");
    Step(0.5f, 10);
    ASSERT_TRUE(Cup()->IsDone());
    // 440 units at 120 a second: 3.5 s leave the content 20 short of the bottom.
    Send("straw", "ev_drink_start");
    Step(0.5f, 7);
    Send("straw", "ev_drink_stop");
    Step(0.5f, 2);
    EXPECT_EQ(Events().Count("cup/ev_drink_done"), 0) << "a pause is not the end";
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_TRUE(Cup()->IsDrinkDone());
    EXPECT_EQ(Events().Count("cup/ev_drink_done"), 1);
    Step(0.5f, 2);
    Send("straw", "ev_drink_stop");
    Send("straw", "ev_drink_start");
    Step(0.5f, 2);
    EXPECT_EQ(Events().Count("cup/ev_drink_done"), 1) << "an empty cup is not drunk again";

    Send("ui", "ev_refill");
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_EQ(Events().Count("cup/ev_drink_done"), 2) << "the refilled drink ends again";

    // Left drunk, the next visit brings the drink back full (drinking is not recorded), so the
    // child is never left with an empty cup that takes no pouring.
    Reload("options");
    EXPECT_TRUE(Cup()->IsDone());
    EXPECT_FALSE(Cup()->IsDrinkDone());
    EXPECT_EQ(Events().Count("cup/ev_cup_restored_full"), 1);
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, kGroupY - 60.0f);
}

TEST_F(SlushyContentOptionsTest, AResetEmptiesTheCupInPlaceAndTheFreshCupFillsAndCelebratesAgain) {
    Pour("cherry", 2);
    Send("tap_lime", "ev_fill");
    Step(0.5f, 10);
    ASSERT_TRUE(Cup()->IsDone());
    Send("straw", "ev_drink_start");
    Step(0.5f);
    ASSERT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, kGroupY - 60.0f);
    std::vector<Velmora::Platform::SceneObject*> old;
    for (std::size_t i = 0; i < 2; ++i) old.push_back(&LayerImage(i)->Object());

    Send("ui", "ev_new_cup");
    EXPECT_TRUE(Record().empty());
    EXPECT_TRUE(Cup()->TextureImages().empty());
    for (const Velmora::Platform::SceneObject* image : old)
        EXPECT_FALSE(image->ActiveSelf()) << "hidden at once";
    EXPECT_FALSE(Cup()->IsDone());
    EXPECT_FALSE(Cup()->IsDrinking());
    EXPECT_FALSE(Cup()->IsDrinkDone());
    EXPECT_EQ(Cup()->LastType(), "");
    EXPECT_EQ(Cup()->ActiveTexture(), -1);
    EXPECT_FLOAT_EQ(Cup()->LastYPosition(), -439.0f);
    EXPECT_FLOAT_EQ(Content()->Rect().AnchoredPosition().y, kGroupY) << "the group is back where it started";
    Step(0.0f);
    EXPECT_EQ(Content()->ChildCount(), 0u) << "and the old layers are gone";

    // The same flavour as the old top layer still starts a layer of its own, from the bottom.
    Pour("lime", 1);
    ASSERT_EQ(Cup()->TextureImages().size(), 1u);
    EXPECT_FLOAT_EQ(Y(LayerImage(0)), -409.0f);
    ExpectRecord(Record(), {{"lime", -409.0f}});
    Send("tap_cherry", "ev_fill");
    Step(0.5f, 10);
    EXPECT_EQ(Events().Count("cup/ev_cup_full"), 2);
    ExpectRecord(Record(), {{"lime", -409.0f}, {"cherry", -188.0f}});

    // A reset in the middle of a pour ends it.
    Send("ui", "ev_new_cup");
    Send("tap_cherry", "ev_fill");
    Step(0.5f);
    ASSERT_TRUE(Cup()->IsFilling());
    Send("ui", "ev_new_cup");
    EXPECT_FALSE(Cup()->IsFilling());
    EXPECT_FALSE(Cup()->IsWaiting());
    Step(0.5f, 2);
    EXPECT_TRUE(Cup()->TextureImages().empty());
    EXPECT_TRUE(Record().empty());
}

class SlushyBareSceneTest : public SlushySceneTest {};

TEST_F(SlushyBareSceneTest, ACupWithoutTextureGroupSaysSoOnceAndStillKeepsItsLayers) {
    Velmora::Platform::LogCapture log;
    Load("bare");
    EXPECT_EQ(log.CountContaining("has no m_textureGroup"), 1);
    Send("tap_cherry", "ev_fill");
    Step(0.5f, 2);
    Send("tap_cherry", "ev_stop_fill");
    Send("tap_lime", "ev_fill");
    Step(0.5f);
    Send("tap_lime", "ev_stop_fill");
    Send("straw", "ev_drink_start");
    Step(0.5f);
    EXPECT_TRUE(Cup()->IsDrinkDone()) << "nothing to slide: the drink ends at once";
    ASSERT_EQ(Persister()->GetContentCount(), 2);
    EXPECT_EQ(Persister()->GetContent()[0].m_type, "cherry");
    EXPECT_FLOAT_EQ(Persister()->GetContent()[1].m_y, -349.0f);
    EXPECT_EQ(log.CountContaining("has no m_textureGroup"), 1);
}

}  // namespace
}  // namespace Oakhaven::Coralbake::Testing
