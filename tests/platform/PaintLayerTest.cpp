/*
 * Compares two pages pixel by pixel, one whose area carries a PaintLayer and one that draws each
 * dot directly, to show that putting back a kept picture never changes what is seen. Each page has
 * its own world and renderer, and a test must apply the same steps in the same order to both,
 * since dot positions follow from a counter in the page. The parameterised test paints, draws,
 * applies one change from a table, then draws and paints again. The layer's redraw count shows
 * whether the kept picture was really used.
 */
#include "platform/PaintLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

constexpr int kSize = 160;
// The size of the pool of hidden dots. The longest run paints 12 + 4 + 3 + 2 = 21, so the counter
// does not wrap and newer dots stay above older ones.
constexpr int kDots = 24;

// A soft disc: opaque in the middle, fading out over its last two texels.
std::shared_ptr<Texture2D> Disc(const Color& colour) {
    // The centre lies between texels, at 7.5. Opacity is (8 - r) / 2 held to 0..1: full up to r =
    // 6, half at r = 7 and nothing from r = 8. Texel (0, 7) has r of about 7.52 and so about 0.24
    // of the colour's alpha.
    constexpr int side = 16;
    auto t = std::make_shared<Texture2D>(side, side, Color{0, 0, 0, 0});
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float r = std::hypot(x - 7.5f, y - 7.5f);
            t->SetPixel(x, y,
                        {colour.r, colour.g, colour.b, colour.a * std::clamp((8.0f - r) / 2.0f, 0.0f, 1.0f)});
        }
    t->Apply();
    return t;
}

// A page: a striped backdrop, a frame around the area (where masks and fades go), the area
// with its own image, and hidden dots under it, drawn with or without a paint layer.
struct Page {
    World world;
    SdlRenderer renderer{kSize, kSize};
    std::shared_ptr<Texture2D> disc = Disc({1, 1, 1, 1});
    SceneObject* root = nullptr;
    SceneObject* frame = nullptr;
    SceneObject* area = nullptr;
    PaintLayer* layer = nullptr;
    std::vector<SceneObject*> dots;
    // Counts the dots shown since Build. It picks the next dot from the pool and also sets where
    // Scribble puts it.
    int next = 0;

    explicit Page(bool withLayer) {
        world.SetScreenSize({kSize, kSize});
        world.Context().Sprites().SetRuntimeTexture("test/dot", disc);
        Build(withLayer, 0.0f);
    }

    // Both anchors and the pivot are at the centre, so pos is the offset between the two centres
    // and size does not depend on the parent's size.
    SceneObject* Box(const char* name, SceneObject* parent, Vector2 size, Vector2 pos) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        o->Rect().SetPivot({0.5f, 0.5f});
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        return o;
    }

    // Also run again by the case that reloads the scene, where shift moves the frame so that the
    // new area does not land on the old one's place.
    void Build(bool withLayer, float shift) {
        root = Box("Root", nullptr, {kSize, kSize}, {0, 0});
        for (int i = 0; i < 4; ++i)
            Box("Stripe", root, {kSize, 20}, {0, -60.0f + 40.0f * i})
                ->AddBehaviour<Image>()
                ->SetColor({0.2f * i, 0.9f - 0.2f * i, 0.5f, 1});
        frame = Box("Frame", root, {120, 120}, {shift, 0});
        area = Box("Area", frame, {100, 100}, {0, 0});
        area->AddBehaviour<Image>()->SetColor({1, 1, 1, 1});
        // Stays null on the page that draws directly, so code run on both pages must not use it
        // unchecked.
        if (withLayer) layer = area->AddBehaviour<PaintLayer>();
        // After a reload the old pointers refer to destroyed objects, so the list and the counter
        // start afresh.
        dots.clear();
        next = 0;
        for (int i = 0; i < kDots; ++i) {
            SceneObject* dot = Box("Dot", area, {18, 18}, {0, 0});
            dot->AddBehaviour<Image>()->SetSprite("test/dot");
            // The dots are created in advance and hidden, so their order as siblings is fixed;
            // showing them in turn puts each new one on top of those before.
            dot->SetActive(false);
            dots.push_back(dot);
        }
    }

    // Shows the next hidden dot at pos (from the area's centre).
    void Paint(Vector2 pos, const Color& colour) {
        SceneObject* dot = dots[static_cast<std::size_t>(next++ % kDots)];
        dot->Rect().SetAnchoredPosition(pos);
        dot->GetBehaviour<Image>()->SetColor(colour);
        dot->SetActive(true);
    }
    // Places dots by the counter alone, without chance, so both pages get the same picture. With
    // spread 40, dot 0 goes to (0, 40) and dot 1 to about (39.7, 14.9). A dot reaches 9 from its
    // centre, so at most 49, inside the area's half side of 50.
    void Scribble(int count, const Color& colour, float spread = 40.0f) {
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(next) * 1.7f;
            Paint({spread * std::sin(a), spread * std::cos(a * 0.7f)}, colour);
        }
    }
    std::vector<std::uint8_t> Draw() {
        renderer.Render(world);
        std::vector<std::uint8_t> rgba;
        // EXPECT and not ASSERT, because ASSERT can be used just in functions that return void.
        EXPECT_TRUE(renderer.ReadPixels(rgba));
        return rgba;
    }
};

// One change to try. When keeps is true the test also demands that no full redraw happened; when
// it is false it checks the pixels alone and accepts either way of drawing.
struct LayerCase {
    const char* name;
    // Done to both pages after the first painting and drawing.
    std::function<void(Page&)> change;
    // Whether the kept picture may be put back without drawing every dot again.
    bool keeps;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Color kRed{1, 0.2f, 0.3f, 1};
// See-through, so that a dot drawn twice, left out or put in the wrong order changes the blended
// colour.
constexpr Color kSeeThroughBlue{0.2f, 0.4f, 1, 0.45f};

const LayerCase kCases[] = {
    {"OneDotMoreOnTop",
     [](Page& p) {
         p.Paint({10, -5}, kRed);
     },
     true},
    {"SeveralTranslucentTintedDotsOnTop", [](Page& p) { p.Scribble(3, kSeeThroughBlue); }, true},
    {"NothingChanged", [](Page&) {}, true},
    {"TranslucentPageOverTheStripes",
     [](Page& p) {
         // The area's own image lies under the dots; once it is translucent, the stripes show
         // through it as well.
         p.area->GetBehaviour<Image>()->SetColor({1, 1, 0.8f, 0.35f});
         p.Paint({-20, 20}, kSeeThroughBlue);
     },
     false},
    {"StripesBehindAChangingTranslucentPage",
     [](Page& p) {
         p.root->Children()[1]->GetBehaviour<Image>()->SetColor({1, 0, 1, 1});
     },
     false},
    {"DotsPartlyOutsideTheScreen",
     [](Page& p) {
         // The area now spans -110 to -10 across while the screen begins at -80, so part of the
         // picture is cut off. The new dot, centred at (-105, 100), is wholly off the screen.
         p.frame->Rect().SetAnchoredPosition({-60, 55});
         p.Paint({-45, 45}, kRed);
     },
     false},
    {"AreaMaskedItselfOverADotStickingOut",
     [](Page& p) {
         p.Paint({52, 0}, kRed);
         // Draws once with the dot sticking out, from 43 to 61 where the area ends at 50, so the
         // mask arrives when a picture without clipping may already be kept.
         p.Draw();
         p.area->AddBehaviour<RectMask>();
     },
     false},
    {"MaskedAfterPainting", [](Page& p) { p.frame->AddBehaviour<RectMask>(); }, false},
    {"DotsPartlyOutsideTheMask",
     [](Page& p) {
         p.frame->AddBehaviour<RectMask>();
         // The mask reaches 35 across and 30 up from the centre. The dot at (-30, 25) extends to
         // -39 and 34, so it is cut on two sides.
         p.frame->Rect().SetSizeDelta({70, 60});
         p.Paint({-30, 25}, kSeeThroughBlue);
     },
     false},
    {"AreaMoved",
     [](Page& p) {
         p.area->Rect().SetAnchoredPosition({7, -4});
     },
     false},
    {"AreaScaled",
     [](Page& p) {
         p.area->Rect().SetLocalScale({1.3f, 0.8f, 1});
     },
     false},
    {"AreaTurned",
     [](Page& p) {
         p.area->Rect().SetLocalEulerAngles({0, 0, 20});
     },
     false},
    {"AreaFaded", [](Page& p) { p.frame->AddBehaviour<CanvasGroup>()->SetAlpha(0.5f); }, false},
    {"FirstDotRecycled",
     [](Page& p) {
         // The lowest dot is changed in place: it has to stay under the others, so drawing it on
         // top of the kept picture would be wrong.
         SceneObject* first = p.dots[0];
         first->Rect().SetAnchoredPosition({25, 25});
         first->GetBehaviour<Image>()->SetColor(kSeeThroughBlue);
     },
     false},
    {"LastDotMoved",
     [](Page& p) {
         // next - 1 is the newest dot. It was drawn already, so its old place has to be cleared.
         p.dots[static_cast<std::size_t>(p.next - 1)]->Rect().SetAnchoredPosition({-30, -30});
     },
     false},
    {"LastDotRecoloured",
     [](Page& p) {
         p.dots[static_cast<std::size_t>(p.next - 1)]->GetBehaviour<Image>()->SetColor({0, 1, 0, 1});
     },
     false},
    {"ADotHiddenAgain", [](Page& p) { p.dots[3]->SetActive(false); }, false},
    {"AHiddenDotShownAgainUnderTheOthers",
     [](Page& p) {
         p.dots[3]->SetActive(false);
         // Draws while the dot is hidden, so the layer sees it vanish and come back as two
         // separate changes.
         p.Draw();
         // Where a later dot is: it must stay under that one.
         p.dots[3]->Rect().SetAnchoredPosition(p.dots[10]->Rect().AnchoredPosition());
         p.dots[3]->GetBehaviour<Image>()->SetColor({0, 0, 1, 1});
         p.dots[3]->SetActive(true);
     },
     false},
    {"DotPaintedFarOffThePage",
     [](Page& p) {
         // Spans 63 to 81 across: clear of the area, which ends at 50, and just over the screen's
         // edge at 80.
         p.Paint({72, -70}, kRed);
     },
     false},
    {"DotPictureRepainted",
     [](Page& p) {
         // The texture object and the sprite name stay the same and just the pixels change, so
         // comparing pointers or names would not reveal it.
         p.disc->SetPixel(8, 8, {0, 0, 0, 1});
         p.disc->Apply();
     },
     false},
    {"DotPictureReplaced",
     [](Page& p) {
         p.world.Context().Sprites().SetRuntimeTexture("test/dot", Disc({0.5f, 0.2f, 0.9f, 0.8f}));
     },
     false},
    {"ChildAddedOnTopBySomeoneElse",
     [](Page& p) {
         // Added as the last child, above even the dots still hidden. The two dots painted at the
         // end of the test therefore appear beneath it.
         p.Box("Sticker", p.area, {30, 12}, {5, 5})->AddBehaviour<Image>()->SetColor({0, 0, 1, 1});
     },
     true},
    {"ChildAddedUnderTheDots",
     [](Page& p) {
         SceneObject* s = p.Box("Sticker", p.area, {30, 12}, {5, 5});
         s->AddBehaviour<Image>()->SetColor({0, 0, 1, 1});
         s->SetAsFirstSibling();
     },
     false},
    {"ChildWithTextAdded",
     [](Page& p) {
         SceneObject* label = p.Box("Label", p.area, {80, 30}, {0, 0});
         label->AddBehaviour<Text>()->SetText("hi");
         p.Paint({12, 12}, kRed);
     },
     false},
    {"DotWithAChildOfItsOwn",
     [](Page& p) {
         p.Box("Spark", p.dots[2], {6, 6}, {0, 0})->AddBehaviour<Image>()->SetColor({0, 0, 0, 1});
     },
     false},
    {"DotDestroyed",
     [](Page& p) {
         p.dots[1]->Destroy();
         // Lets the world carry out the removal before the next drawing. The pointer in dots[1]
         // must not be used afterwards, and later painting goes on from higher indices.
         p.world.Step(0.0f);
     },
     false},
    {"SceneReloaded",
     [](Page& p) {
         // Read first, because the layer goes away with the root; Build then renews the pointers.
         const bool withLayer = p.layer != nullptr;
         p.root->Destroy();
         p.world.Step(0.0f);
         p.Build(withLayer, 6.0f);
         p.Scribble(5, kSeeThroughBlue);
     },
     false},
};

class PaintLayerTest : public ::testing::TestWithParam<LayerCase> {};

// Largest difference of any channel of any pixel.
int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // A difference in size is reported here, and the loop stops at the shorter buffer so that it
    // does not read past the end. The bytes are subtracted as int, so 10 - 250 gives 240 and does
    // not wrap.
    EXPECT_EQ(a.size(), b.size());
    int most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// The page is drawn the same with and without the layer, frame after frame, before and after
// the change, and the kept picture is only put back when nothing under it changed.
TEST_P(PaintLayerTest, DrawsTheSameAsDrawingEveryDot) {
    const LayerCase& c = GetParam();
    Page kept(true), direct(false);
    ASSERT_TRUE(kept.renderer.IsValid());
    for (Page* p : {&kept, &direct}) p->Scribble(12, kRed);
    // Nothing has been kept yet, so the first drawing must match exactly. Later ones may differ by
    // up to 2 of 255 in a channel.
    ASSERT_EQ(MaxDifference(kept.Draw(), direct.Draw()), 0) << "first drawing";
    // Painted one by one, each new dot on top of the kept picture.
    for (int i = 0; i < 4; ++i) {
        for (Page* p : {&kept, &direct}) p->Scribble(1, i % 2 ? kRed : kSeeThroughBlue);
        ASSERT_LE(MaxDifference(kept.Draw(), direct.Draw()), 2) << "dot " << i;
    }
    // The one redraw is that of the first drawing; the four dots since then added none.
    EXPECT_EQ(kept.layer->Redraws(), 1u) << "dots added on top need no full redraw";

    for (Page* p : {&kept, &direct}) c.change(*p);
    // Two frames, because the first may rebuild the kept picture and the second may put it back: a
    // mistake in what was stored can show just in the second.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_LE(MaxDifference(kept.Draw(), direct.Draw()), 2) << "frame " << frame << " after the change";
    if (c.keeps) {
        EXPECT_EQ(kept.layer->Redraws(), 1u) << "the kept picture was enough";
    }
    // Then more painting: nothing stale shows up later either.
    for (Page* p : {&kept, &direct}) p->Scribble(2, kSeeThroughBlue, 30.0f);
    EXPECT_LE(MaxDifference(kept.Draw(), direct.Draw()), 2) << "painting on after the change";
}

INSTANTIATE_TEST_SUITE_P(Changes, PaintLayerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Two renderers drawing the same world each draw it right (the picture kept is one
// renderer's pixels).
TEST(PaintLayerRenderers, TwoRenderersOfOneWorldBothDrawItRight) {
    Page kept(true), direct(false);
    SdlRenderer other(kSize, kSize);
    for (Page* p : {&kept, &direct}) p->Scribble(10, kRed);
    const std::vector<std::uint8_t> expected = direct.Draw();
    ASSERT_EQ(MaxDifference(kept.Draw(), expected), 0);
    // The layer already holds a picture from the page's own renderer, which this one must not take
    // for its own.
    other.Render(kept.world);
    std::vector<std::uint8_t> seen;
    ASSERT_TRUE(other.ReadPixels(seen));
    EXPECT_EQ(MaxDifference(seen, expected), 0);
    for (Page* p : {&kept, &direct}) p->Scribble(1, kSeeThroughBlue);
    EXPECT_EQ(MaxDifference(kept.Draw(), direct.Draw()), 0) << "after the other renderer drew";
}

// A disabled layer draws every child as if it were not there.
TEST(PaintLayerRenderers, DisabledLayerDrawsTheChildrenDirectly) {
    Page kept(true), direct(false);
    for (Page* p : {&kept, &direct}) p->Scribble(8, kRed);
    ASSERT_EQ(MaxDifference(kept.Draw(), direct.Draw()), 0);
    kept.layer->SetEnabled(false);
    for (Page* p : {&kept, &direct}) p->Scribble(1, kSeeThroughBlue);
    // Moves the lowest dot while the layer is off. Once it is on again, the picture kept from
    // before, with that dot at its old place, must not come back.
    kept.dots[0]->Rect().SetAnchoredPosition({30, 30});
    direct.dots[0]->Rect().SetAnchoredPosition({30, 30});
    EXPECT_EQ(MaxDifference(kept.Draw(), direct.Draw()), 0);
    kept.layer->SetEnabled(true);
    EXPECT_EQ(MaxDifference(kept.Draw(), direct.Draw()), 0);
}

}  // namespace
}  // namespace Velmora::Platform
