#include "platform/HitRole.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/PointerInput.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Types of the game's own built on the UI components: they keep their meaning to hit tests.
class Sticker : public Image {};
class Caption : public Text {};
class FadingPanel : public CanvasGroup {};
class Porthole : public RectMask {};
class Spinner : public Behaviour {};

struct HitRoleCase {
    const char* name;
    // Dresses the 200 x 200 box "Top" centred on (500, 500), over the full-screen "Below".
    std::function<void(SceneObject& top)> dress;
    Vector2 point;
    const char* hit;
};

void PrintTo(const HitRoleCase& c, std::ostream* os) {
    *os << c.name;
}

// A child picture twice the box's size, centred on it.
void AddLargeChild(SceneObject& top) {
    SceneObject* child = top.GetWorld()->CreateObject("Child", &top);
    child->Rect().SetSizeDelta({400, 400});
    child->AddBehaviour<Image>();
}

const HitRoleCase kCases[] = {
    {"DerivedImageTakesTheHit", [](SceneObject& top) { top.AddBehaviour<Sticker>(); }, {500, 500}, "Top"},
    {"DerivedImageWithoutHitsLetsItThrough",
     [](SceneObject& top) { top.AddBehaviour<Sticker>()->SetRaycastTarget(false); },
     {500, 500},
     "Below"},
    {"DerivedTextTakesTheHit",
     [](SceneObject& top) { top.AddBehaviour<Caption>()->SetRaycastTarget(true); },
     {500, 500},
     "Top"},
    {"DerivedGroupLetsItsSubtreeBeMissed",
     [](SceneObject& top) {
         top.AddBehaviour<FadingPanel>()->SetBlocksRaycasts(false);
         AddLargeChild(top);
     },
     {500, 500},
     "Below"},
    {"DerivedMaskClipsItsChildren",
     [](SceneObject& top) {
         top.AddBehaviour<Porthole>();
         AddLargeChild(top);
     },
     {650, 500},
     "Below"},
    {"DerivedMaskLetsItsChildrenBeHitInside",
     [](SceneObject& top) {
         top.AddBehaviour<Porthole>();
         AddLargeChild(top);
     },
     {550, 500},
     "Child"},
    {"OtherBehavioursMeanNothing",
     [](SceneObject& top) { top.AddBehaviour<Spinner>(); },
     {500, 500},
     "Below"},
};

class HitRoleTest : public ::testing::TestWithParam<HitRoleCase> {};

TEST_P(HitRoleTest, TypesBuiltOnTheUiComponentsKeepTheirMeaning) {
    const HitRoleCase& c = GetParam();
    World world;
    world.SetScreenSize({1000, 1000});
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->Rect().SetAnchors({0, 0}, {1, 1});
    canvas->Rect().SetSizeDelta({0, 0});
    SceneObject* below = world.CreateObject("Below", canvas);
    below->Rect().SetAnchors({0, 0}, {1, 1});
    below->Rect().SetSizeDelta({0, 0});
    below->AddBehaviour<Image>();
    SceneObject* top = world.CreateObject("Top", canvas);
    top->Rect().SetAnchors({0, 0}, {0, 0});
    top->Rect().SetAnchoredPosition({500, 500});
    top->Rect().SetSizeDelta({200, 200});
    c.dress(*top);

    SceneObject* hit = world.Pointers().HitTest(c.point);
    EXPECT_EQ(hit ? hit->Name() : "none", c.hit);
}

INSTANTIATE_TEST_SUITE_P(Roles, HitRoleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Platform
