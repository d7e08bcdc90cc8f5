/*
 * Checks that a draggable object moves to the front when a drag begins, follows the finger only
 * after a further threshold, and converts screen movement to canvas units. The first tests build
 * their cards in code at several canvas scales; the scene tests load authored objects and also
 * cover the mask component, which adds its clipping mask on the first frame. Pointer events are
 * followed by one world step each, so positions can be read right after every move.
 */
#include "ui/UIDraggable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/RectMask.h"
#include "platform/SceneManager.h"
#include "ui/UIMask.h"

namespace Velmora::UI {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

// A card between two siblings on a canvas scaled by its scaler.
class UIDraggableTest : public Testing::PointerWorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(UIDraggableTest, ComesToTheFrontAtOnceAndFollowsPastTheThresholdInCanvasUnits) {
    const float scale = GetParam();
    MakeCanvas(scale);
    // Positions and sizes are divided by the scale so that the layout covers the same pixels at
    // each scale and the press at the screen's centre hits the card.
    ImageBox("Back", canvas, Vector2{-300, 0} / scale, Vector2{100, 100} / scale);
    SceneObject* card = ImageBox("Card", canvas, {0, 0}, Vector2{200, 200} / scale);
    card->AddBehaviour<UIDraggable>();
    ImageBox("Front", canvas, Vector2{300, 0} / scale, Vector2{100, 100} / scale);
    ASSERT_EQ(card->SiblingIndex(), 1);
    auto pos = [card] { return card->Rect().AnchoredPosition(); };

    Down({500, 500});
    Move({515, 500});  // the drag begins: in front, not moved
    EXPECT_EQ(card->SiblingIndex(), 2);
    EXPECT_EQ(pos(), (Vector2{0, 0}));
    Move({530, 500});  // 15 from the drag's start: still not moved
    EXPECT_EQ(pos(), (Vector2{0, 0}));
    // The threshold counts from where the drag began, 515, while the step counts from the previous
    // event, 530. The 15 pixels moved before are not made up for.
    Move({536, 500});  // 21: past the threshold, this step (6) moves
    EXPECT_EQ(pos(), (Vector2{6 / scale, 0}));
    Move({600, 540});
    // Adds (64, 40) to the earlier 6. The comparison can be exact because dividing by 0.5, 1 or 2
    // loses nothing in a float.
    EXPECT_EQ(pos(), (Vector2{70 / scale, 40 / scale}))
        << "the finger went (100, 40) from the press; the card trails by what came before the threshold";
    Up({600, 540});
    EXPECT_EQ(pos(), (Vector2{70 / scale, 40 / scale}));
    EXPECT_EQ(card->SiblingIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(CanvasScales, UIDraggableTest, ::testing::Values(0.5f, 1.0f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param < 1   ? "HalfSize"
                                                : info.param > 1 ? "DoubleSize"
                                                                 : "FullSize");
                         });

// A plain test on a fixture that can take a parameter: none is set here, so GetParam() must not be
// called.
TEST_F(UIDraggableTest, ATapMovesNothingAndKeepsTheOrder) {
    MakeCanvas();
    SceneObject* card = ImageBox("Card", canvas, {0, 0}, {200, 200});
    card->AddBehaviour<UIDraggable>();
    ImageBox("Front", canvas, {300, 0}, {100, 100});
    Down({500, 500});
    // Five pixels do not begin a drag, so the card stays behind its sibling: a press alone does
    // not reorder.
    Move({505, 500});
    Up({505, 500});
    EXPECT_EQ(card->SiblingIndex(), 0);
    EXPECT_EQ(card->Rect().AnchoredPosition(), (Vector2{0, 0}));
}

// The behaviours as a scene authors them: a draggable card and two masks on a canvas at 0.5.
class UiSceneTest : public Testing::PointerWorldTest {
protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "ui"));
        ASSERT_TRUE(world.Scenes().LoadSceneNow("draggable"));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
    }
};

TEST_F(UiSceneTest, UIMaskGivesItsObjectOneClippingMaskWhenTheSceneStarts) {
    SceneObject* tray = world.FindByPath("Canvas/Tray");
    SceneObject* shelf = world.FindByPath("Canvas/Shelf");
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(tray->GetBehaviour<UIMask>(), nullptr);
    // Also proves that the tray was authored without a mask, so the one found after the step was
    // added by the component.
    EXPECT_EQ(tray->GetBehaviour<Platform::RectMask>(), nullptr) << "not before the first frame";
    Step();
    EXPECT_EQ(tray->GetBehaviours<Platform::RectMask>().size(), 1u);
    EXPECT_TRUE(tray->GetBehaviour<Platform::RectMask>()->IsActiveAndEnabled());
    // Counting the masks, not just finding one, is what would catch a second mask being added
    // beside the authored one.
    EXPECT_EQ(shelf->GetBehaviours<Platform::RectMask>().size(), 1u) << "an authored mask is enough";
}

TEST_F(UiSceneTest, TheAuthoredCardDrags) {
    SceneObject* card = world.FindByPath("Canvas/Card");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetBehaviour<UIDraggable>(), nullptr);
    Step();
    Down({500, 500});
    Move({485, 500});
    // A single move both passes the threshold and counts in full: (-85, -50) divided by 0.5 is
    // (-170, -100).
    Move({400, 450});  // 85, 50 past the drag's start: twice that in canvas units
    EXPECT_EQ(card->Rect().AnchoredPosition(), (Vector2{-170, -100}));
    EXPECT_EQ(card->SiblingIndex(), 2);
}

}  // namespace
}  // namespace Velmora::UI
