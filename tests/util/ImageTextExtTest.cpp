/*
 * Tests the helpers that read and write images and texts placed in a scene. Each test gets its own
 * world with a 1000 x 800 screen and a 400 x 200 root, hangs an image or text below it, calls a
 * helper and reads the result back from the component or its rectangle. Image records are checked
 * in both directions, writing and reading. Images and texts share one table of colour cases, since
 * both must treat partial channel lists alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "util/ImageExtensions.h"
#include "util/LayoutRectExt.h"
#include "util/TextExt.h"

namespace Velmora {
namespace {

using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::Text;
using Platform::Vector2;
using Platform::World;

// Absolute margin for values that pass through rotation and scale arithmetic in floats; values
// stored and read back unchanged are compared exactly.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

// GoogleTest builds a new fixture object for each test, so objects and sprite settings made in
// this world start afresh. The raw pointers handed out are used while the world member is alive.
class ImageTextExtTest : public ::testing::Test {
protected:
    ImageTextExtTest() {
        world.SetScreenSize({1000, 800});
        root = world.CreateObject("Root");
        root->Rect().SetSizeDelta({400, 200});
    }

    // A null parent means the shared root here, not an object without a parent.
    Image* MakeImage(const char* name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent ? parent : root);
        return o->AddBehaviour<Image>();
    }

    World world;
    SceneObject* root = nullptr;
};

TEST_F(ImageTextExtTest, SetImageDataShowsTheGivenSpriteAndPlacesTheRectangle) {
    SceneObject* turned = world.CreateObject("Turned", root);
    // Under a parent turned by 30, a world rotation of 135 needs a local one of 105, so writing
    // the angle as a local rotation would give 165 and fail.
    turned->Rect().SetLocalRotation(30);
    Image* img = MakeImage("Img", turned);
    // An off-centre pivot would expose a resize that shifts the anchored position away from the
    // one in the record.
    img->Object().Rect().SetPivot({0, 0});
    const ImageData d("art/ignored", {12, -34}, {80, 60}, 135.0f);

    ImageExtensions::SetImageData(*img, "art/cup", d);

    EXPECT_EQ(img->Sprite(), "art/cup");  // not the record's name
    const Platform::LayoutRect& rect = img->Object().Rect();
    EXPECT_NEAR(rect.WorldRotation(), 135.0f, kTolerance);  // a world rotation, under a turned parent
    ExpectNear(rect.RectSize(), {80, 60}, "size");
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(12, -34));
}

struct SpriteNameCase {
    const char* sprite;
    const char* name;
};

TEST_F(ImageTextExtTest, SpriteNameIsTheLastPathComponent) {
    // clang-format off
    const SpriteNameCase cases[] = {
        {"art/cup", "cup"},
        {"art/toppings/sprinkle", "sprinkle"},
        {"cup", "cup"},
        {"", ""},
        {"art/", ""},
    };
    // clang-format on
    Image* img = MakeImage("Img");
    // The name is what follows the last slash: the whole text when there is none, and nothing when
    // the slash comes last.
    for (const SpriteNameCase& c : cases) {
        img->SetSprite(c.sprite);
        EXPECT_EQ(ImageExtensions::SpriteName(*img), c.name) << "'" << c.sprite << "'";
    }
}

TEST_F(ImageTextExtTest, ImageDataReadsNamePositionRoundedSizeAndRotation) {
    Image* img = MakeImage("Img");
    img->SetSprite("art/toppings/cherry");
    Platform::LayoutRect& rect = img->Object().Rect();
    rect.SetAnchoredPosition({10, -20});
    // Sizes are read to two decimals, so 100.126 becomes 100.13 and 50.004 becomes 50. The
    // rotation is read as a whole number, 45.5 as 46, and the position is passed through as it is.
    rect.SetSizeDelta({100.126f, 50.004f});
    rect.SetLocalRotation(45.5f);

    const ImageData d = ImageExtensions::ImageData(*img);
    EXPECT_EQ(d.m_spriteName, "cherry");
    EXPECT_EQ(d.m_pos, Vector2(10, -20));
    EXPECT_FLOAT_EQ(d.m_size.x, 100.13f);
    EXPECT_FLOAT_EQ(d.m_size.y, 50.0f);
    EXPECT_EQ(d.m_rotation, 46.0f);

    // Written back, the record reproduces the placement.
    Image* copy = MakeImage("Copy");
    // The record holds just "cherry", the last part of the path, so the full sprite path has to be
    // supplied again.
    ImageExtensions::SetImageData(*copy, "art/toppings/cherry", d);
    EXPECT_EQ(ImageExtensions::ImageData(*copy).m_pos, d.m_pos);
    EXPECT_EQ(ImageExtensions::ImageData(*copy).m_size, d.m_size);
    EXPECT_EQ(ImageExtensions::ImageData(*copy).m_rotation, d.m_rotation);
}

TEST_F(ImageTextExtTest, SetMaxSizeStartsFromTheNativeSize) {
    // These sizes must be registered before SetMaxSize runs, because a known native size replaces
    // the rectangle's current one as the starting point.
    world.Context().Sprites().SetRuntimeSize("imagetextext/wide", {400, 200});
    world.Context().Sprites().SetRuntimeSize("imagetextext/small", {40, 30});

    struct Case {
        const char* sprite;
        Vector2 startSize;
        float maxSize;
        Vector2 expected;
    };
    // clang-format off
    const Case cases[] = {
        {"imagetextext/wide", {50, 50}, 100, {100, 50}},    // native 400 x 200, scaled down
        {"imagetextext/small", {500, 500}, 100, {40, 30}},  // native size already fits
        {"", {300, 150}, 100, {100, 50}},                   // no sprite: the current size is scaled
        {"imagetextext/unknown", {30, 300}, 100, {10, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Image* img = MakeImage(c.sprite);
        img->SetSprite(c.sprite);
        // The start size matters when no native size is known: 30 x 300 has its larger side cut to
        // 100, a factor of 1/3, giving 10 x 100. For the small sprite, 500 x 500 is discarded in
        // favour of 40 x 30.
        img->Object().Rect().SetSizeDelta(c.startSize);
        ImageExtensions::SetMaxSize(*img, c.maxSize);
        ExpectNear(img->Object().Rect().RectSize(), c.expected, c.sprite);
    }
}

struct ChannelCase {
    const char* name;
    std::vector<float> rgba;
    Color expected;  // from (0.1, 0.2, 0.3, 0.4)
};

// Each value replaces the channel at its own index and channels beyond the end of the list keep
// their old value, so {1, 0.5} changes red and green and leaves 0.3 and 0.4.
const std::vector<ChannelCase>& ChannelCases() {
    // clang-format off
    static const std::vector<ChannelCase> cases = {
        {"none", {}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"red only", {1}, {1, 0.2f, 0.3f, 0.4f}},
        {"red and green", {1, 0.5f}, {1, 0.5f, 0.3f, 0.4f}},
        {"rgb keeps alpha", {0, 0, 0}, {0, 0, 0, 0.4f}},
        {"all four", {1, 0.5f, 0.25f, 0}, {1, 0.5f, 0.25f, 0}},
        {"a fifth value is ignored", {1, 1, 1, 1, 0.7f}, {1, 1, 1, 1}},
    };
    // clang-format on
    return cases;
}

TEST_F(ImageTextExtTest, ImageColourByChannelsAndAlpha) {
    Image* img = MakeImage("Img");
    for (const ChannelCase& c : ChannelCases()) {
        // Restores the starting colour, as channels left alone by one case would otherwise carry
        // over into the next.
        img->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
        ImageExtensions::SetColor(*img, c.rgba);
        EXPECT_EQ(img->GetColor(), c.expected) << c.name;
    }

    ImageExtensions::SetColor(*img, Color{0.5f, 0.6f, 0.7f, 0.8f});
    EXPECT_EQ(img->GetColor(), Color(0.5f, 0.6f, 0.7f, 0.8f));
    // Red, green and blue must survive, so the alpha is changed within the current colour rather
    // than in a fresh one.
    ImageExtensions::SetAlpha(*img, 0.25f);
    EXPECT_EQ(img->GetColor(), Color(0.5f, 0.6f, 0.7f, 0.25f));
    EXPECT_EQ(ImageExtensions::Alpha(*img), 0.25f);
}

TEST_F(ImageTextExtTest, TextColourByChannelsAndAlpha) {
    Text* text = world.CreateObject("Label", root)->AddBehaviour<Text>();
    for (const ChannelCase& c : ChannelCases()) {
        text->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
        TextExt::SetColor(*text, c.rgba);
        EXPECT_EQ(text->GetColor(), c.expected) << c.name;
    }

    text->SetColor({0.5f, 0.6f, 0.7f, 0.8f});
    TextExt::SetAlpha(*text, 0);
    EXPECT_EQ(text->GetColor(), Color(0.5f, 0.6f, 0.7f, 0));
    EXPECT_EQ(TextExt::Alpha(*text), 0.0f);
}

TEST_F(ImageTextExtTest, SetPosPlacesTheRectangle) {
    Image* img = MakeImage("Img");
    ImageExtensions::SetPos(*img, {-3, 9});
    EXPECT_EQ(img->Object().Rect().AnchoredPosition(), Vector2(-3, 9));
}

TEST_F(ImageTextExtTest, SetParentKeepsTheWorldPlacement) {
    Image* img = MakeImage("Img");
    Platform::LayoutRect& rect = img->Object().Rect();
    // The root's pivot is at the screen centre (500, 400), which puts the image at (550, 460).
    rect.SetAnchoredPosition({50, 60});  // world (550, 460)
    SceneObject* holder = world.CreateObject("Holder", root);
    holder->Rect().SetAnchoredPosition({-100, 40});
    // Scaling and turning the holder forces the move to rewrite the local values: the image needs
    // a local scale of 0.5 and a local rotation of -90 to look unchanged.
    holder->Rect().SetLocalScale({2, 2, 1});
    holder->Rect().SetLocalRotation(90);
    const Vector2 worldPos = rect.WorldPosition();
    ExpectNear(worldPos, {550, 460}, "before");

    ASSERT_TRUE(ImageExtensions::SetParent(*img, &holder->Rect()));
    EXPECT_EQ(img->Object().Parent(), holder);
    ExpectNear(rect.WorldPosition(), worldPos, "under the holder");
    EXPECT_NEAR(rect.WorldRotation(), 0.0f, kTolerance);
    EXPECT_NEAR(rect.LossyScale().x, 1.0f, kTolerance);

    // Out to a root of its own, still in place.
    ASSERT_TRUE(ImageExtensions::SetParent(*img, nullptr));
    EXPECT_EQ(img->Object().Parent(), nullptr);
    ExpectNear(rect.WorldPosition(), worldPos, "as a root");

    // Into its own subtree is refused and changes nothing.
    SceneObject* inner = world.CreateObject("Inner", &img->Object());
    EXPECT_FALSE(ImageExtensions::SetParent(*img, &inner->Rect()));
    EXPECT_EQ(img->Object().Parent(), nullptr);
}

}  // namespace
}  // namespace Velmora
