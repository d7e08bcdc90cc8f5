/*
 * Draws small scenes into an offscreen SdlRenderer and checks the pixels that come out. A test
 * builds objects in a World, calls Render or RenderIfChanged, and reads the result back through
 * PixelAt or ReadPixels; LogCapture counts what was reported on the way. The screen usually has
 * the size of the image, so a scene unit is a pixel and expected edges can be worked out by hand,
 * with y counted from the bottom. Sprites come from PNG files the tests write or from runtime
 * textures registered in the context's catalogue, which worlds built on one context share.
 */
#include "platform/SdlRenderer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/FontCache.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

constexpr int kSize = 400;  // square offscreen image; its centre is (200, 200)
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct Rgb {
    int r, g, b;
};

// Rounds to the nearest 8-bit level and drops alpha, so 0.5 becomes 128 (127.5 rounded away from
// zero), and opaque and transparent black look the same here.
Rgb Bytes(const Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Within +-2 of the expected 8-bit channels.
void ExpectPixel(const SdlRenderer& r, int x, int y, Rgb expected, const std::string& what) {
    // The tolerance absorbs rounding in blending: white at a quarter of its strength is 63.75, and
    // both 63 and 64 must pass.
    Rgb got = Bytes(r.PixelAt(x, y));
    EXPECT_NEAR(got.r, expected.r, 2) << what << " at (" << x << ", " << y << ") red";
    EXPECT_NEAR(got.g, expected.g, 2) << what << " at (" << x << ", " << y << ") green";
    EXPECT_NEAR(got.b, expected.b, 2) << what << " at (" << x << ", " << y << ") blue";
}

void ExpectPixel(const SdlRenderer& r, int x, int y, const Color& expected, const std::string& what) {
    ExpectPixel(r, x, y, Bytes(expected), what);
}

// A world with a screen the size of the offscreen image.
class RendererTest : public ::testing::Test {
protected:
    // Equal sizes make one scene unit one pixel, so an object at offset (-50, 0) from the centre
    // is centred on x 150.
    RendererTest() : renderer(kSize, kSize) { world.SetScreenSize({kSize, kSize}); }

    // An object centred on its parent (or on the screen), pos relative to that centre.
    SceneObject* Box(const char* name, SceneObject* parent, Vector2 size, Vector2 pos = {0, 0}) {
        // A null parent makes a root object. Anchors and pivot sit at the middle, so a root of
        // width 100 at offset 50 covers x 200..300 on the 400-wide screen.
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        o->Rect().SetPivot({0.5f, 0.5f});
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        return o;
    }
    Image* Paint(SceneObject* o, const Color& c, std::string sprite = {}) {
        Image* image = o->AddBehaviour<Image>();
        image->SetColor(c);
        // Without a sprite name the image stays a plain rectangle of its colour. The string is
        // moved, so it must not be read after this line.
        if (!sprite.empty()) image->SetSprite(std::move(sprite));
        return image;
    }

    // The world is declared before the renderer, so it is built first and destroyed last; the
    // sprite tests hand the renderer a catalogue that is reached through this world's context.
    World world;
    SdlRenderer renderer;
};

TEST_F(RendererTest, RendererOffscreenImageIsValidAndClearsToOpaqueBlack) {
    ASSERT_TRUE(renderer.IsValid());
    EXPECT_EQ(renderer.Width(), kSize);
    EXPECT_EQ(renderer.Height(), kSize);
    renderer.Render(world);
    // The clear leaves opaque black, whereas a coordinate outside the image gives transparent
    // black. Comparing through Rgb would hide the difference, so these lines compare whole
    // colours. A y of 400 is already outside, as rows run from 0 to 399.
    EXPECT_EQ(renderer.PixelAt(0, 0), kBlack);
    EXPECT_EQ(renderer.PixelAt(kSize - 1, kSize - 1), kBlack);
    EXPECT_EQ(renderer.PixelAt(-1, 0), Color(0, 0, 0, 0)) << "outside the image";
    EXPECT_EQ(renderer.PixelAt(0, kSize), Color(0, 0, 0, 0)) << "outside the image";
}

TEST_F(RendererTest, RendererEmptySizeIsInvalidAndDrawsNothing) {
    // Capturing has to begin before the constructor runs, because that is where the one error is
    // logged. Render on the invalid renderer must then simply return, and ReadPixels must report
    // failure.
    LogCapture log;
    SdlRenderer empty(0, 10);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    empty.Render(world);
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(empty.ReadPixels(pixels));
}

// Where a transformed 200x200 red square at the centre covers the screen.
struct PlacementCase {
    const char* name;
    Vector2 pos;
    float rotation;
    Vector3 scale;
    // The probed pixel, with y counted from the bottom.
    int x, y;
    bool red;
};

TEST_F(RendererTest, RendererPlacesRotatedScaledAndMovedImages) {
    // The telling probes are those where a missing transform would flip the answer. At (110, 110)
    // both offsets are 90: within the unrotated half-width of 100, but 90 + 90 = 180 is beyond the
    // diamond's 141.4, so the pixel stays black. At (200, 330) it is the other way round, as 130
    // is past 100 but within 141.4.
    const PlacementCase cases[] = {
        {"centre of the rotated square", {0, 0}, 45, {1, 1, 1}, 200, 200, true},
        // The rotated square is the diamond |dx| + |dy| <= 141.4 about the centre.
        {"near a corner of the unrotated square", {0, 0}, 45, {1, 1, 1}, 110, 110, false},
        {"near the opposite corner", {0, 0}, 45, {1, 1, 1}, 289, 289, false},
        {"tip of the diamond beyond the unrotated edge", {0, 0}, 45, {1, 1, 1}, 200, 330, true},
        {"side tip of the diamond", {0, 0}, 45, {1, 1, 1}, 68, 200, true},
        {"unrotated corner is covered", {0, 0}, 0, {1, 1, 1}, 110, 110, true},
        {"unrotated outside the edge", {0, 0}, 0, {1, 1, 1}, 200, 305, false},
        // Half scale: 100x100 about the centre.
        {"half scale inside", {0, 0}, 0, {0.5f, 0.5f, 1}, 245, 245, true},
        {"half scale outside", {0, 0}, 0, {0.5f, 0.5f, 1}, 260, 200, false},
        // Moved down by 150: covers y 0..150 (y counts from the bottom).
        {"moved down covers the bottom", {0, -150}, 0, {0.5f, 0.5f, 1}, 200, 60, true},
        {"moved down leaves the top", {0, -150}, 0, {0.5f, 0.5f, 1}, 200, 340, false},
        {"moved down leaves the centre", {0, -150}, 0, {0.5f, 0.5f, 1}, 200, 200, false},
    };
    for (const PlacementCase& c : cases) {
        // A fresh world per case keeps earlier squares out of the picture, while the shared
        // context keeps one sprite catalogue. The squares set no anchors or pivot, so the expected
        // positions also depend on both defaulting to the centre.
        World caseWorld(world.Context());
        caseWorld.SetScreenSize({kSize, kSize});
        SceneObject* o = caseWorld.CreateObject("Square");
        o->Rect().SetSizeDelta({200, 200});
        o->Rect().SetAnchoredPosition(c.pos);
        o->Rect().SetLocalRotation(c.rotation);
        o->Rect().SetLocalScale(c.scale);
        o->AddBehaviour<Image>()->SetColor(kRed);
        renderer.Render(caseWorld);
        ExpectPixel(renderer, c.x, c.y, c.red ? kRed : kBlack, c.name);
    }
}

TEST_F(RendererTest, RendererReadPixelsGivesRowsFromTheTop) {
    // 20x20 at the bottom-left corner of the screen: x 0..20, y 0..20 from the bottom.
    Paint(Box("Corner", nullptr, {20, 20}, {-190, -190}), kGreen);
    renderer.Render(world);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kSize * kSize * 4));
    // ReadPixels stores the top row first, four bytes a pixel, while PixelAt counts y from the
    // bottom. Row kSize - 5 = 395 is therefore y 4, inside the green square that spans 0..20, and
    // row 5 is y 394, which shows the background.
    auto at = [&](int x, int rowFromTop) { return &rgba[(static_cast<std::size_t>(rowFromTop) * kSize + x) * 4]; };
    const std::uint8_t* bottomLeft = at(5, kSize - 5);
    EXPECT_EQ(bottomLeft[0], 0);
    EXPECT_EQ(bottomLeft[1], 255);
    EXPECT_EQ(bottomLeft[2], 0);
    EXPECT_EQ(bottomLeft[3], 255);
    const std::uint8_t* topLeft = at(5, 5);
    EXPECT_EQ(topLeft[1], 0);
    EXPECT_EQ(topLeft[3], 255);
    ExpectPixel(renderer, 5, 5, kGreen, "same pixel through PixelAt");
    ExpectPixel(renderer, 5, kSize - 5, kBlack, "top-left through PixelAt");
}

TEST_F(RendererTest, RendererMaskClipsChildrenUntilDisabled) {
    // 100x100 mask at the centre (x, y 150..250) over a 300x300 green child.
    SceneObject* maskObject = Box("Mask", nullptr, {100, 100});
    auto* mask = maskObject->AddBehaviour<RectMask>();
    Paint(Box("Big", maskObject, {300, 300}), kGreen);
    // Drawn after the masked subtree: the clip must not outlive it.
    Paint(Box("After", nullptr, {20, 20}, {150, 150}), kWhite);
    renderer.Render(world);
    ExpectPixel(renderer, 350, 350, kWhite, "later root outside the mask");
    ExpectPixel(renderer, 200, 200, kGreen, "inside the mask");
    ExpectPixel(renderer, 155, 245, kGreen, "inside near the mask's corner");
    ExpectPixel(renderer, 200, 260, kBlack, "above the mask, inside the child");
    ExpectPixel(renderer, 140, 200, kBlack, "left of the mask, inside the child");

    // Disabling the mask must take effect at the next Render with the rest of the scene untouched.
    // The child spans 50..350, so (200, 260) turns green, and (200, 360) stays black because the
    // child itself ends before it.
    mask->SetEnabled(false);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 260, kGreen, "mask disabled");
    ExpectPixel(renderer, 140, 200, kGreen, "mask disabled");
    ExpectPixel(renderer, 200, 360, kBlack, "beyond the child");
}

TEST_F(RendererTest, RendererNestedMasksIntersect) {
    // Outer x 150..250, inner x 200..300 (both y 150..250): only x 200..250 shows.
    SceneObject* outer = Box("Outer", nullptr, {100, 100});
    outer->AddBehaviour<RectMask>();
    // The offset is relative to the outer mask's centre at x 200, which puts the inner mask's
    // centre at 250. Big is centred there too and spans x 60..440, so it would cover the probes,
    // and a black one can come from clipping alone.
    SceneObject* inner = Box("Inner", outer, {100, 100}, {50, 0});
    inner->AddBehaviour<RectMask>();
    Paint(Box("Big", inner, {380, 380}), kBlue);
    // A sibling of the inner mask is clipped by the outer one only.
    Paint(Box("Beside", outer, {20, 20}, {-40, 0}), kRed);
    renderer.Render(world);
    ExpectPixel(renderer, 225, 200, kBlue, "inside both masks");
    ExpectPixel(renderer, 175, 230, kBlack, "inside the outer mask only");
    ExpectPixel(renderer, 275, 200, kBlack, "inside the inner mask only");
    ExpectPixel(renderer, 160, 200, kRed, "outer mask's other child");
}

TEST_F(RendererTest, RendererRotatedMaskClipsByItsBoundingBox) {
    // 100x100 mask rotated 45 degrees: its bounding box is x, y 129.3..270.7.
    SceneObject* maskObject = Box("Mask", nullptr, {100, 100});
    // Half the bounding box is 50 times the square root of 2, about 70.7. The pixel (265, 265) is
    // 65 away on both axes: 65 + 65 = 130 is outside the rotated square, but 65 fits the box, so
    // green there shows that the clip is an upright rectangle. The child turns with its parent and
    // is large enough to reach the probes.
    maskObject->Rect().SetLocalRotation(45);
    maskObject->AddBehaviour<RectMask>();
    Paint(Box("Big", maskObject, {400, 400}), kGreen);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 200, kGreen, "centre");
    ExpectPixel(renderer, 265, 265, kGreen, "outside the diamond, inside its bounding box");
    ExpectPixel(renderer, 276, 200, kBlack, "right of the bounding box");
    ExpectPixel(renderer, 200, 124, kBlack, "below the bounding box");
}

TEST_F(RendererTest, RendererClosedMaskHidesItsSubtree) {
    // An empty clip must hide the subtree and not be taken for no clip at all; the 300 x 300 child
    // would cover both probes if it were.
    SceneObject* maskObject = Box("Mask", nullptr, {0, 100});
    maskObject->AddBehaviour<RectMask>();
    Paint(Box("Big", maskObject, {300, 300}), kGreen);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 200, kBlack, "zero-width mask shows nothing");
    ExpectPixel(renderer, 120, 200, kBlack, "zero-width mask shows nothing");
}

// White under canvas groups over black: the grey level is 255 times the alpha product.
struct AlphaCase {
    const char* name;
    // Alphas as they are set on the components, before they are limited to 0..1.
    float outer;
    float inner;
    bool innerEnabled;
    float colourAlpha;
    int grey;
};

TEST_F(RendererTest, RendererGroupAlphaMultipliesDownTheHierarchy) {
    const AlphaCase cases[] = {
        {"one group at half", 0.5f, 1.0f, true, 1.0f, 128},
        {"two groups at half", 0.5f, 0.5f, true, 1.0f, 64},
        {"group and colour alpha", 0.5f, 1.0f, true, 0.5f, 64},
        {"disabled inner group ignored", 0.5f, 0.5f, false, 1.0f, 128},
        {"opaque groups", 1.0f, 1.0f, true, 1.0f, 255},
        {"transparent outer group hides", 0.0f, 1.0f, true, 1.0f, 0},
        {"group alpha above one counts as one", 2.0f, 0.5f, true, 1.0f, 128},
        {"negative group alpha counts as zero", -1.0f, 1.0f, true, 1.0f, 0},
    };
    // A group's alpha has to be limited before it is multiplied: an outer alpha of 2 counts as 1
    // and gives 1 x 0.5 x 255 = 127.5, so 128, whereas the raw product of 1 would give 255. Two
    // groups at half give 63.75, so 64.
    for (const AlphaCase& c : cases) {
        World caseWorld(world.Context());
        caseWorld.SetScreenSize({kSize, kSize});
        SceneObject* outer = caseWorld.CreateObject("Outer");
        outer->Rect().SetSizeDelta({200, 200});
        outer->AddBehaviour<CanvasGroup>()->SetAlpha(c.outer);
        SceneObject* inner = caseWorld.CreateObject("Inner", outer);
        inner->Rect().SetSizeDelta({200, 200});
        auto* group = inner->AddBehaviour<CanvasGroup>();
        group->SetAlpha(c.inner);
        // The inner group exists in all cases and is merely switched off in one, where it must
        // count as 1: the outer 0.5 alone gives 128, not 64.
        group->SetEnabled(c.innerEnabled);
        inner->AddBehaviour<Image>()->SetColor(kWhite.WithAlpha(c.colourAlpha));
        renderer.Render(caseWorld);
        ExpectPixel(renderer, 200, 200, Rgb{c.grey, c.grey, c.grey}, c.name);
        ExpectPixel(renderer, 350, 200, kBlack, std::string(c.name) + ", outside");
    }
}

TEST_F(RendererTest, RendererLaterSiblingsAndChildrenDrawOnTop) {
    SceneObject* root = Box("Root", nullptr, {400, 400});
    // First spans x 50..250 and Second 150..350, so x 200 lies in the overlap, while 110 and 290
    // are under one square alone. Root has no image and adds no colour.
    SceneObject* first = Box("First", root, {200, 200}, {-50, 0});
    Paint(first, kRed);
    SceneObject* second = Box("Second", root, {200, 200}, {50, 0});
    Paint(second, kBlue);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 200, kBlue, "overlap: later sibling on top");
    ExpectPixel(renderer, 110, 200, kRed, "first alone");
    ExpectPixel(renderer, 290, 200, kBlue, "second alone");

    // Moving Second to the front of the sibling list makes it draw before First, so the same pixel
    // turns from blue to red although nothing has moved.
    second->SetAsFirstSibling();
    renderer.Render(world);
    ExpectPixel(renderer, 200, 200, kRed, "overlap after reordering");

    // A child covers its parent, and a later root covers an earlier root.
    Paint(Box("Child", first, {20, 20}), kGreen);
    Paint(Box("LaterRoot", nullptr, {20, 20}, {100, 0}), kWhite);
    renderer.Render(world);
    ExpectPixel(renderer, 150, 200, kGreen, "child over its parent");
    ExpectPixel(renderer, 300, 200, kWhite, "later root over the earlier one");
}

TEST_F(RendererTest, RendererSkipsInactiveObjectsAndDisabledImages) {
    SceneObject* parent = Box("Parent", nullptr, {200, 200});
    Image* parentImage = Paint(parent, kRed);
    Paint(Box("Child", parent, {50, 50}, {0, 50}), kGreen);
    SceneObject* hidden = Box("Hidden", nullptr, {50, 50}, {0, -50});
    Paint(hidden, kBlue);
    // The blue root was created after the parent and would draw over it at (200, 150), so red
    // there shows that it was skipped.
    hidden->SetActive(false);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 250, kGreen, "child");
    ExpectPixel(renderer, 200, 150, kRed, "inactive object not drawn over the parent");

    // The two switches differ in reach: a disabled Image removes its own picture and leaves the
    // children, while an inactive object takes its whole subtree with it.
    parentImage->SetEnabled(false);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 200, kBlack, "disabled image");
    ExpectPixel(renderer, 200, 250, kGreen, "children of a disabled image still draw");

    parent->SetActive(false);
    renderer.Render(world);
    ExpectPixel(renderer, 200, 250, kBlack, "child of an inactive parent");
}

// A minimal PNG (8-bit RGBA, no filtering, one stored deflate block) so the test needs no
// image library of its own.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // The value is inverted on entry and on exit, so the result of one call can be passed as crc
    // to carry on over more data. PutChunk leaves it at 0 because it hands over a whole chunk at
    // once.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // PNG fields and the zlib checksum are stored high byte first: 64 comes out as 0, 0, 0, 64.
    // shift has to be signed, as the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // A chunk's length counts the data alone, but its checksum covers the type and the data, so
    // the two are joined in body first. type must have at least four characters.
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(body.data(), body.size()));
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // rgba must hold width x height x 4 bytes, top row first. The rows go into one stored block
    // whose length field has 16 bits, so height x (1 + 4 x width) must not exceed 65535; a 64 x 1
    // picture needs 257.
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    // The Adler-32 checksum that ends a zlib stream, taken over the uncompressed bytes with the
    // filter bytes included; b goes into the upper half.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    const auto len = static_cast<std::uint16_t>(raw.size());
    // After the zlib header comes a final stored block, whose length is written low byte first and
    // then once more inverted. For 257 bytes that is 01 01 FE FE. A decoder rejects the block if
    // the two do not match.
    std::vector<std::uint8_t> z{0x78, 0x01, 0x01, static_cast<std::uint8_t>(len & 0xFF), static_cast<std::uint8_t>(len >> 8),
                                static_cast<std::uint8_t>(~len & 0xFF), static_cast<std::uint8_t>((~len >> 8) & 0xFF)};
    z.insert(z.end(), raw.begin(), raw.end());
    PutBigEndian(z, (b << 16) | a);

    std::vector<std::uint8_t> ihdr;
    PutBigEndian(ihdr, static_cast<std::uint32_t>(width));
    PutBigEndian(ihdr, static_cast<std::uint32_t>(height));
    // Eight bits a channel and colour type 6, which is RGBA, with the standard compression and
    // filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// A sprite one texel high, green on the left half and white on the right, in a temporary
// content folder.
// Where a label's ink lands: the bounding box of pixels that are not black.
struct Ink {
    // The bounds start crossed over, so the first pixel found replaces all four. Without ink maxX
    // stays at -1, which is what Any tests.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    Color sample{0, 0, 0, 1};
    bool Any() const { return maxX >= 0; }
};

Ink FindInk(const SdlRenderer& r) {
    Ink ink;
    // Looking at every second pixel in both directions needs a quarter of the reads and can place
    // an edge one pixel too far in, which the limits in the tests leave room for.
    for (int y = 0; y < kSize; y += 2)
        for (int x = 0; x < kSize; x += 2) {
            Color c = r.PixelAt(x, y);
            // A channel sum below 0.6 counts as background, which leaves out faint edge pixels. Of
            // the rest the brightest is kept in sample, as it comes nearest to the text's own
            // colour.
            if (c.r + c.g + c.b < 0.6f) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            if (c.r + c.g + c.b > ink.sample.r + ink.sample.g + ink.sample.b) ink.sample = c;
        }
    return ink;
}

struct TextCase {
    const char* name;
    TextAlignment alignment;
    // Which part of the 300 x 200 label box (centred at 200, 200: x 50..350, y 100..300) holds the ink.
    bool left, right, top, bottom;
};

TEST_F(RendererTest, RendererTextIsAlignedInsideItsRectangleInItsColour) {
    const TextCase cases[] = {
        {"upper left", TextAlignment::UpperLeft, true, false, true, false},
        {"middle centre", TextAlignment::MiddleCenter, false, false, false, false},
        {"lower right", TextAlignment::LowerRight, false, true, false, true},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's world is reused here, so the last label has to go before its ink mixes
        // with the next one's.
        world.DestroySceneObjects();
        SceneObject* label = Box("Label", nullptr, {300, 200});
        Text* text = label->AddBehaviour<Text>();
        text->SetText("Yum");
        text->SetFontSize(40);
        text->SetColor(kGreen);
        text->SetAlignment(c.alignment);
        renderer.Render(world);
        Ink ink = FindInk(renderer);
        ASSERT_TRUE(ink.Any()) << "the label draws something";
        EXPECT_GE(ink.minX, 50);
        EXPECT_LE(ink.maxX, 350);
        EXPECT_GE(ink.minY, 100);
        EXPECT_LE(ink.maxY, 300);
        // Ink counts as being at an edge when it comes within 70 pixels of the box's side or 40 of
        // its top or bottom: left means minX below 50 + 70 = 120, and top means maxY above 300 -
        // 40 = 260. Testing for equality also checks the edges the ink must stay away from, which
        // is all four for the centred label.
        EXPECT_EQ(ink.minX < 120, c.left);
        EXPECT_EQ(ink.maxX > 280, c.right);
        EXPECT_EQ(ink.maxY > 260, c.top);
        EXPECT_EQ(ink.minY < 140, c.bottom);
        if (c.alignment == TextAlignment::MiddleCenter) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2, 200, 6);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2, 200, 12);  // glyph boxes leave room below the baseline
        }
        // The brightest pixel should be fully covered by a glyph, so it has to be nearly pure
        // green.
        EXPECT_GT(ink.sample.g, 0.9f);
        EXPECT_LT(ink.sample.r, 0.1f);
    }
}

TEST_F(RendererTest, RendererTextFadesWithItsGroupAndScalesWithItsCanvas) {
    SceneObject* group = Box("Group", nullptr, {400, 400});
    group->AddBehaviour<CanvasGroup>()->SetAlpha(0.0f);
    Text* text = Box("Label", group, {300, 200})->AddBehaviour<Text>();
    text->SetText("Yum");
    renderer.Render(world);
    EXPECT_FALSE(FindInk(renderer).Any()) << "a transparent group hides its texts";

    group->GetBehaviour<CanvasGroup>()->SetAlpha(1.0f);
    renderer.Render(world);
    Ink normal = FindInk(renderer);
    // Scaling the group by 2 must double the width of the ink, though text and font size stay as
    // they were. The 8 pixels of slack cover glyph edges and the two-pixel steps of FindInk.
    group->Rect().SetLocalScale({2, 2, 1});
    renderer.Render(world);
    Ink doubled = FindInk(renderer);
    ASSERT_TRUE(normal.Any() && doubled.Any());
    EXPECT_NEAR(doubled.maxX - doubled.minX, 2 * (normal.maxX - normal.minX), 8) << "glyphs are drawn at their size on screen";
}

// Adds a content folder of its own with one sprite, art/halves, 64 texels wide and 1 high, green
// on the left and white on the right. The world and the renderer belong to the base fixture and
// are still alive in TearDown, so the context's old content folder is put back there before the
// temporary one is deleted.
class RendererSpriteTest : public RendererTest {
protected:
    static constexpr int kTexels = 64;

    void SetUp() override {
        m_oldContent = world.Context().Sprites().ContentFolder();
        // The running test's name keeps the folders of different tests apart.
        m_dir = std::filesystem::temp_directory_path() /
                (std::string("velmora_renderer_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir / "art");
        std::vector<std::uint8_t> texels;
        for (int x = 0; x < kTexels; ++x) {
            // The green channel is 255 throughout; red and blue go from 0 to 255 at x 32, which
            // turns green texels into white ones.
            const std::uint8_t rb = x < kTexels / 2 ? 0 : 255;
            texels.insert(texels.end(), {rb, 255, rb, 255});
        }
        ASSERT_TRUE(WritePng(m_dir / "art" / "halves.png", kTexels, 1, texels));
        // The sprite index the content build writes next to the art.
        std::ofstream(m_dir / SpriteCatalog::kIndexFile)
            << R"({"format": "velmora-sprites/1", "folders": {"art": ["art/halves"]}})";
        world.Context().Sprites().SetContentFolder(m_dir);
        // Sprites are looked up straight from the cache here, before anything is drawn.
        renderer.Textures().UseCatalog(world.Context().Sprites());
    }
    void TearDown() override {
        world.Context().Sprites().SetContentFolder(m_oldContent);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::filesystem::path m_oldContent;
    std::filesystem::path m_dir;
};

TEST_F(RendererSpriteTest, RendererDrawsSpritesTintedByColour) {
    Paint(Box("Plain", nullptr, {200, 100}, {0, 60}), kWhite, "art/halves");
    // The tint multiplies channel by channel: green (0, 1, 0) times red (1, 0, 0) is black, and
    // white times red is red. The plain copy covers y 210..310 and this one y 90..190.
    Paint(Box("Tinted", nullptr, {200, 100}, {0, -60}), Color(1, 0, 0, 1), "art/halves");
    renderer.Render(world);
    ExpectPixel(renderer, 150, 260, kGreen, "left texel");
    ExpectPixel(renderer, 250, 260, kWhite, "right texel");
    ExpectPixel(renderer, 150, 140, kBlack, "green texel tinted red");
    ExpectPixel(renderer, 250, 140, kRed, "white texel tinted red");
    EXPECT_EQ(renderer.Textures().Size(), 1u) << "one texture for both images";
}

TEST_F(RendererSpriteTest, RendererRotatedSpriteKeepsItsOrientation) {
    // A quarter turn counter-clockwise puts the texture's left half at the bottom.
    SceneObject* o = Box("Turned", nullptr, {200, 200});
    // Turning (-50, 0), the middle of the left half, by 90 degrees gives (0, -50), which is y 150
    // on the screen.
    o->Rect().SetLocalRotation(90);
    Paint(o, kWhite, "art/halves");
    renderer.Render(world);
    ExpectPixel(renderer, 200, 150, kGreen, "left half now below");
    ExpectPixel(renderer, 200, 250, kWhite, "right half now above");
}

TEST_F(RendererSpriteTest, RendererMissingOrCorruptSpriteDrawsACheckerAndReportsOnce) {
    // A corrupt PNG next to the good ones.
    {
        // The file begins with the PNG signature, so looking at its first bytes is not enough to
        // find it out; decoding what follows has to fail.
        std::ofstream bad(std::filesystem::path(world.Context().Sprites().ContentFolder()) / "art" / "broken.png",
                          std::ios::binary);
        bad << "\x89PNG\r\n\x1a\n not really a picture";
    }
    struct Case {
        const char* sprite;
    };
    for (const Case c : {Case{"art/nothing_here"}, Case{"art/broken"}}) {
        SCOPED_TRACE(c.sprite);
        world.DestroySceneObjects();
        // A new capture for each sprite starts its count at zero. Rendering twice then shows that
        // a failure is remembered, not tried and logged again for the next frame.
        LogCapture log;
        Paint(Box("Broken", nullptr, {160, 160}), kBlue, c.sprite);
        renderer.Render(world);
        renderer.Render(world);
        EXPECT_EQ(log.CountContaining(c.sprite), 1) << "one line naming the path, not one per frame";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Magenta and white checks, untinted by the image's blue, over the whole rectangle.
        bool sawMagenta = false, sawWhite = false;
        // The box spans x 120..280, so these steps along its middle row stay inside it. Both
        // colours have to turn up, wherever the checks happen to begin.
        for (int x = 125; x < 275; x += 7) {
            Color p = renderer.PixelAt(x, 200);
            sawMagenta = sawMagenta || (p.r > 0.9f && p.g < 0.1f && p.b > 0.9f);
            sawWhite = sawWhite || (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f);
        }
        EXPECT_TRUE(sawMagenta);
        EXPECT_TRUE(sawWhite);
    }
}

TEST_F(RendererSpriteTest, RendererSpriteOutsideContentIsRefused) {
    LogCapture log;
    // The two dots would climb out of the content folder, so the cache hands back its placeholder
    // and logs why. A valid sprite asked for afterwards must still get a texture of its own.
    SDL_Texture* refused = renderer.Textures().Get("../outside");
    EXPECT_TRUE(renderer.Textures().IsPlaceholder(refused)) << "drawn as the placeholder, never loaded";
    EXPECT_EQ(renderer.Textures().Get(""), nullptr);
    EXPECT_TRUE(log.Contains("leaves the content folder"));
    SDL_Texture* good = renderer.Textures().Get("art/halves");
    EXPECT_NE(good, nullptr);
    EXPECT_FALSE(renderer.Textures().IsPlaceholder(good));
}

}  // namespace
}  // namespace Velmora::Platform

namespace Velmora::Platform {
namespace {

// Every change that can alter the picture must lead to a new drawing, and nothing else may.
TEST_F(RendererTest, RendererRedrawsOnlyWhenSomethingVisibleChanged) {
    SceneObject* box = Box("Box", nullptr, {100, 100});
    Image* image = Paint(box, kRed);
    EXPECT_TRUE(renderer.RenderIfChanged(world)) << "first frame";
    EXPECT_FALSE(renderer.RenderIfChanged(world)) << "nothing changed";
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(renderer.RenderIfChanged(world)) << "an idle frame changes nothing visible";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, since the changes build on one another: the image must be disabled before
    // enabling it is a change, and the overlay must be on before its text shows. The second call
    // after each one has to return false, which shows that the renderer now compares with the new
    // state.
    const Change changes[] = {
        {"moved", [&] { box->Rect().SetAnchoredPosition({10, 0}); }},
        {"recoloured", [&] { image->SetColor(kGreen); }},
        {"image disabled", [&] { image->SetEnabled(false); }},
        {"image enabled", [&] { image->SetEnabled(true); }},
        {"object hidden", [&] { box->SetActive(false); }},
        {"object shown", [&] { box->SetActive(true); }},
        {"screen resized", [&] { world.SetScreenSize({300, 300}); }},
        {"overlay on", [&] { renderer.SetOverlay(true); }},
        {"overlay text", [&] { renderer.SetOverlayText("1.00 ms  60 fps"); }},
        {"overlay off", [&] { renderer.SetOverlay(false); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(renderer.RenderIfChanged(world)) << c.what;
        EXPECT_FALSE(renderer.RenderIfChanged(world)) << c.what << ", then nothing";
    }
    // The text may be set while the overlay is off, but as it cannot be seen, no new drawing is
    // due.
    renderer.SetOverlayText("2.00 ms  60 fps");
    EXPECT_FALSE(renderer.RenderIfChanged(world)) << "overlay text while the overlay is off";
}

TEST_F(RendererTest, RendererSkippedFrameStillReadsBackExactly) {
    SceneObject* box = Box("Box", nullptr, {100, 100});
    Paint(box, kBlue);
    ASSERT_TRUE(renderer.RenderIfChanged(world));
    std::vector<std::uint8_t> first, again;
    ASSERT_TRUE(renderer.ReadPixels(first));
    // This call skips the drawing, so ReadPixels has to return the picture kept from the first
    // one, byte for byte.
    ASSERT_FALSE(renderer.RenderIfChanged(world));
    ASSERT_TRUE(renderer.ReadPixels(again));
    EXPECT_EQ(first, again);
    ExpectPixel(renderer, 200, 200, kBlue, "kept drawing");
}

TEST_F(RendererTest, RendererOverlayDrawsOverTheTopLeftCornerOnlyWhenOn) {
    Paint(Box("Back", nullptr, {kSize, kSize}), kWhite);
    // The text is set while the overlay is still off, so the first frame also shows that having a
    // text does not switch it on.
    renderer.SetOverlayText("12.34 ms  60 fps");
    renderer.Render(world);
    ExpectPixel(renderer, 3, kSize - 3, kWhite, "overlay off");
    renderer.SetOverlay(true);
    renderer.Render(world);
    // A dark translucent plate behind the text.
    Rgb corner = Bytes(renderer.PixelAt(1, kSize - 2));
    // The white background alone would give 255 here, so a value below 140 means that something
    // dark was blended over it.
    EXPECT_LT(corner.r, 140);
    ExpectPixel(renderer, 200, 100, kWhite, "the rest of the screen");
}

TEST_F(RendererTest, RendererDrawsRuntimeTexturesAndTheirEdits) {
    auto picture = std::make_shared<Texture2D>(2, 2, kRed);
    // SetPixel counts y from the bottom, so (0, 1) is in the upper row. Drawn 200 wide, the four
    // texels take 100 pixels each way, and (150, 250) is the middle of this one.
    picture->SetPixel(0, 1, kGreen);  // top-left
    picture->Apply();
    world.Context().Sprites().SetRuntimeTexture("photos/last", picture);
    Image* image = Paint(Box("Photo", nullptr, {200, 200}), kWhite, "photos/last");
    Vector2 native;
    // The native size comes from the texture, 2 x 2 texels, and not from the 200 x 200 rectangle.
    ASSERT_TRUE(image->NativeSize(native));
    EXPECT_EQ(native, Vector2(2, 2));
    renderer.Render(world);
    ExpectPixel(renderer, 150, 250, kGreen, "top-left texel");
    ExpectPixel(renderer, 250, 150, kRed, "bottom-right texel");

    picture->SetPixel(1, 0, kBlue);
    renderer.Render(world);
    ExpectPixel(renderer, 250, 150, kRed, "edits wait for Apply");
    picture->Apply();
    renderer.Render(world);
    ExpectPixel(renderer, 250, 150, kBlue, "after Apply");

    // A null texture takes the name out of the catalogue while the image still refers to it, so
    // the next frame asks for a sprite that does not exist. Capturing begins after the removal, so
    // that frame's error is what gets counted.
    world.Context().Sprites().SetRuntimeTexture("photos/last", nullptr);
    LogCapture log;
    renderer.Render(world);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a removed picture is a missing sprite";
}

// A 2:1 red picture in a 200 x 200 square at the centre, drawn at its own shape: a band
// 200 wide and 100 tall, placed by the pivot.
TEST_F(RendererTest, RendererPreserveAspectDrawsTheSpriteAtItsOwnShape) {
    world.Context().Sprites().SetRuntimeTexture("test/wide_band", std::make_shared<Texture2D>(4, 2, kRed));
    struct Case {
        const char* name;
        bool preserve;
        Vector2 pivot;
        float rotation;
        int x, y;
        bool red;
    } cases[] = {
        {"stretched without it", false, {0.5f, 0.5f}, 0, 200, 280, true},
        {"band middle", true, {0.5f, 0.5f}, 0, 200, 200, true},
        {"band left end", true, {0.5f, 0.5f}, 0, 105, 200, true},
        {"above the band", true, {0.5f, 0.5f}, 0, 200, 260, false},
        {"below the band", true, {0.5f, 0.5f}, 0, 200, 140, false},
        // Pivot at the bottom: the band stands on the square's bottom edge (y 100).
        {"standing band", true, {0.5f, 0}, 0, 200, 150, true},
        {"above the standing band", true, {0.5f, 0}, 0, 200, 250, false},
        // A quarter turn makes the band upright; the square itself does not change.
        {"turned band middle", true, {0.5f, 0.5f}, 90, 200, 280, true},
        {"beside the turned band", true, {0.5f, 0.5f}, 90, 270, 200, false},
    };
    // The 4 x 2 picture fits the 200-wide square at 200 x 2 / 4 = 100 tall, so the centred band
    // covers y 150..250 and leaves 140 and 260 black. Stretched, it fills y 100..300 and (200,
    // 280) is red. With the bottom pivot the band covers y 100..200, and after a quarter turn the
    // centred one covers x 150..250.
    for (const Case& c : cases) {
        World caseWorld(world.Context());
        caseWorld.SetScreenSize({kSize, kSize});
        SceneObject* o = caseWorld.CreateObject("Band");
        o->Rect().SetPivot(c.pivot);
        o->Rect().SetSizeDelta({200, 200});
        // A bottom pivot would lift the square by half its height; moving it down by 100 keeps it
        // at y 100..300 in all cases.
        o->Rect().SetAnchoredPosition({0, c.pivot.y == 0 ? -100.0f : 0.0f});
        o->Rect().SetLocalRotation(c.rotation);
        Image* image = o->AddBehaviour<Image>();
        image->SetSprite("test/wide_band");
        image->SetPreserveAspect(c.preserve);
        renderer.Render(caseWorld);
        ExpectPixel(renderer, c.x, c.y, c.red ? kRed : kBlack, c.name);
    }
    // Takes the test's texture out of the catalogue again, as the context was shared with the
    // worlds above.
    world.Context().Sprites().SetRuntimeTexture("test/wide_band", nullptr);
}

// Two 100.5-wide pictures side by side from x 20.75 to 221.75: every pixel whose centre they
// cover is drawn, none twice, and none left out where they meet.
TEST_F(RendererTest, RendererPicturesLaidEdgeToEdgeLeaveNoGap) {
    world.Context().Sprites().SetRuntimeTexture("test/solid_blue", std::make_shared<Texture2D>(2, 2, kBlue));
    for (const char* sprite : {"", "test/solid_blue"}) {
        SCOPED_TRACE(sprite);
        World caseWorld(world.Context());
        caseWorld.SetScreenSize({kSize, kSize});
        // The two cover 20.75..121.25 and 121.25..221.75. A column is drawn when its centre is
        // covered: 20.5 is just outside and 21.5 is in, 120.5 belongs to the first and 121.5 to
        // the second, 221.5 is the last one and 222.5 is out.
        for (float centre : {71.0f, 171.5f}) {
            SceneObject* o = caseWorld.CreateObject("Half");
            o->Rect().SetSizeDelta({100.5f, 100});
            o->Rect().SetAnchoredPosition({centre - kSize / 2, 0});
            Image* image = o->AddBehaviour<Image>();
            // A blue texture has to be tinted white to stay blue; without a texture the image's
            // own colour is what fills the rectangle.
            image->SetColor(*sprite ? kWhite : kBlue);
            image->SetSprite(sprite);
        }
        renderer.Render(caseWorld);
        ExpectPixel(renderer, 20, 200, kBlack, "left of the first");
        for (int x : {21, 120, 121, 122, 221})
            ExpectPixel(renderer, x, 200, kBlue, "column " + std::to_string(x));
        ExpectPixel(renderer, 222, 200, kBlack, "right of the second");
    }
    world.Context().Sprites().SetRuntimeTexture("test/solid_blue", nullptr);
}

// A portrait picture drawn smaller on a landscape screen, as a background's mirrored copy is:
// red on its left half, blue on its right, and a green top row.
TEST(RendererMirrorTest, RendererMirroredPicturesAreDrawnMirrored) {
    constexpr int kW = 1080, kH = 1920;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW) * kH * 4);
    // Rows run from the top in this buffer, unlike the y of SetPixel, so the first quarter, 480 of
    // 1920 rows, is the green top.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
            const bool top = y < kH / 4;
            p[0] = !top && x < kW / 2 ? 255 : 0;
            p[1] = top ? 255 : 0;
            p[2] = !top && x >= kW / 2 ? 255 : 0;
            p[3] = 255;
        }
    auto picture = std::make_shared<Texture2D>();
    ASSERT_TRUE(picture->SetRgba(kW, kH, std::move(rgba)));
    picture->Apply();
    // Declared outside the loop so that the context, with the picture in its catalogue, outlives
    // the worlds built on it.
    GameContext context;
    context.Sprites().SetRuntimeTexture("test/halves_portrait", picture);

    struct Case {
        const char* name;
        Vector3 scale;
        float rotation;
        Rgb left, right, topLeft;  // left and right of the middle row, and near the top left
    } cases[] = {
        {"as it is", {1, 1, 1}, 0, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}},
        {"mirrored sideways", {-1, 1, 1}, 0, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}},
        {"upside down", {1, -1, 1}, 0, {255, 0, 0}, {0, 0, 255}, {255, 0, 0}},
        {"half turn", {1, 1, 1}, 180, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}},
    };
    // The picture is shown at 1080 / 1920 of its size, so the green takes the top 270 pixels, y
    // 810..1080, or the bottom 270 when turned over, and row 540 is clear of it in all cases.
    // Upside down, (200, 1060) shows the red lower left; after a half turn it shows the blue lower
    // right.
    for (const Case& c : cases) {
        SdlRenderer renderer(1920, 1080);
        World world(context);
        world.SetScreenSize({1920, 1080});
        SceneObject* o = world.CreateObject("Copy");
        // 607.5 x 1080 at x 48.75..656.25 (the left copy of a band of pictures on this screen).
        o->Rect().SetSizeDelta({607.5f, 1080});
        // The offset is from the screen's centre at x 960, so the object's centre is at 352.5, and
        // half the width, 303.75, on either side gives the edges named above. The probe at x 800
        // is therefore background.
        o->Rect().SetAnchoredPosition({352.5f - 960, 0});
        o->Rect().SetLocalScale(c.scale);
        o->Rect().SetLocalRotation(c.rotation);
        o->AddBehaviour<Image>()->SetSprite("test/halves_portrait");
        renderer.Render(world);
        ExpectPixel(renderer, 200, 540, c.left, std::string(c.name) + ", left");
        ExpectPixel(renderer, 500, 540, c.right, std::string(c.name) + ", right");
        ExpectPixel(renderer, 200, 1060, c.topLeft, std::string(c.name) + ", top left");
        ExpectPixel(renderer, 800, 540, Rgb{0, 0, 0}, std::string(c.name) + ", beside it");
    }
}

}  // namespace
}  // namespace Velmora::Platform

namespace Velmora::Platform {
namespace {

// A square picture in four colours: red top-left, green top-right, blue bottom-left, white
// bottom-right.
std::shared_ptr<Texture2D> Quadrants(int side) {
    // Pixel y counts from the bottom, so the upper half of the indices is the top of the picture.
    // An even side gives four equal parts. Apply is called before returning, so callers can draw
    // the texture at once.
    auto picture = std::make_shared<Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool top = y >= side / 2, right = x >= side / 2;
            picture->SetPixel(x, y, top ? (right ? kGreen : kRed) : (right ? kWhite : kBlue));
        }
    picture->Apply();
    return picture;
}

// Where a point of an object's own space lands on a screen, for an object centred on it.
struct Turned {
    Vector2 centre;
    float degrees;
    // Rotates counter-clockwise about the centre, with y pointing up, and then moves to the
    // screen: at 90 degrees (-50, 0) lands 50 below the centre. The expected place is worked out
    // here without the world's own transforms, so a mistake in those cannot cancel itself out.
    Vector2 At(float x, float y) const {
        const float r = degrees * 3.14159265f / 180.0f;
        return {centre.x + x * std::cos(r) - y * std::sin(r), centre.y + x * std::sin(r) + y * std::cos(r)};
    }
};

struct BigPictureCase {
    const char* name;
    int texels;      // the picture's side
    float side;      // its side on screen
    float rotation;  // degrees
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BigPictureCase. A failing case is then printed by its name instead of as raw bytes.
void PrintTo(const BigPictureCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererBigPictureTest : public ::testing::TestWithParam<BigPictureCase> {};

// Large pictures turned on a phone's screen (a bigger rotating logo, a zoomed photo) are drawn
// whole and the right way round.
TEST_P(RendererBigPictureTest, RendererTurnedBigPicturesAreDrawnWhole) {
    const BigPictureCase& c = GetParam();
    constexpr int kW = 1080, kH = 1920;
    GameContext context;
    context.Sprites().SetRuntimeTexture("test/quadrants", Quadrants(c.texels));
    SdlRenderer renderer(kW, kH);
    World world(context);
    world.SetScreenSize({kW, kH});
    SceneObject* o = world.CreateObject("Logo");
    o->Rect().SetSizeDelta({c.side, c.side});
    o->Rect().SetLocalRotation(c.rotation);
    o->AddBehaviour<Image>()->SetSprite("test/quadrants");
    // Capturing spans the one Render call, so trouble reported while drawing a picture of this
    // size fails the test even if the probes look right.
    LogCapture log;
    renderer.Render(world);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const Turned turned{{kW / 2.0f, kH / 2.0f}, c.rotation};
    // A quarter of the way in from each corner, and just inside each corner.
    const float q = c.side / 4, edge = c.side / 2 - 6;
    struct Probe {
        float x, y;
        Color colour;
    };
    for (const Probe& p : {Probe{-q, q, kRed}, Probe{q, q, kGreen}, Probe{-q, -q, kBlue},
                           Probe{q, -q, kWhite}, Probe{-edge, edge, kRed}, Probe{edge, -edge, kWhite}}) {
        const Vector2 at = turned.At(p.x, p.y);
        if (at.x < 0 || at.y < 0 || at.x >= kW || at.y >= kH) continue;  // off this screen
        ExpectPixel(renderer, static_cast<int>(at.x), static_cast<int>(at.y), p.colour,
                    "local (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    }
    // Just beyond an edge, on the screen.
    const Vector2 beyond = turned.At(0, -(c.side / 2 + 8));
    // For LogoOf1500Turned20 this point is near (799, 248) and must be black. For the picture
    // magnified to 3000 it lies below the screen, so there is nothing to read.
    if (beyond.y >= 0)
        ExpectPixel(renderer, static_cast<int>(beyond.x), static_cast<int>(beyond.y), kBlack,
                    "beyond the bottom edge");
}

// The cases vary the texel count and the size on screen separately: pictures at their own size,
// one shrunk from 2048 to 1000, and one of 64 texels magnified to 3000, which is larger than the
// screen both ways.
INSTANTIATE_TEST_SUITE_P(Sizes, RendererBigPictureTest,
                         ::testing::Values(BigPictureCase{"LogoOf1500Turned20", 1500, 1500, 20},
                                           BigPictureCase{"LogoOf1300Turned3", 1300, 1300, -3},
                                           BigPictureCase{"PhotoOf2048Turned45", 2048, 1000, 45},
                                           BigPictureCase{"SmallPictureMagnifiedTo3000", 64, 3000, 30},
                                           BigPictureCase{"SmallLogoAsBefore", 600, 600, 10}),
                         [](const ::testing::TestParamInfo<BigPictureCase>& info) {
                             // GoogleTest makes this string part of the test's name, which is why
                             // the case names have no spaces. They must also differ from one
                             // another within the suite.
                             return std::string(info.param.name);
                         });

// A picture of two texels, red then blue, magnified so that its middle is all the screen
// shows: each half of the screen is one texel, whichever way the picture is drawn.
TEST_F(RendererTest, RendererPicturesMagnifiedBeyondReasonShowTheirMiddle) {
    auto halves = std::make_shared<Texture2D>(2, 1);
    halves->SetPixel(0, 0, kRed);
    halves->SetPixel(1, 0, kBlue);
    halves->Apply();
    world.Context().Sprites().SetRuntimeTexture("test/two_texels", halves);
    struct Case {
        const char* name;
        Vector3 scale;
        float rotation;
        // A case uses one pair of these: below and above for the quarter turn, left and right
        // otherwise. Black fills the pair that is not read.
        Color left, right, below, above;
    } cases[] = {
        {"upright", {1e6f, 1e6f, 1}, 0, kRed, kBlue, kBlack, kBlack},
        {"mirrored", {-1e6f, 1e6f, 1}, 0, kBlue, kRed, kBlack, kBlack},
        {"upside down and mirrored", {-1e7f, -1e7f, 1}, 0, kBlue, kRed, kBlack, kBlack},
        {"quarter turn", {1e6f, 1e6f, 1}, 90, kBlack, kBlack, kRed, kBlue},
        {"turned a little", {1e6f, 1e6f, 1}, 1, kRed, kBlue, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld(world.Context());
        caseWorld.SetScreenSize({kSize, kSize});
        SceneObject* o = caseWorld.CreateObject("Zoomed");
        // One unit per texel before scaling, so a scale of 1e6 makes the picture 2e6 x 1e6 pixels,
        // with the seam between its texels at the centre of the screen.
        o->Rect().SetSizeDelta({2, 1});
        o->Rect().SetLocalScale(c.scale);
        o->Rect().SetLocalRotation(c.rotation);
        o->AddBehaviour<Image>()->SetSprite("test/two_texels");
        // The two texels meet at the centre; the picture is 1e6 texel-heights tall, so above
        // and below the centre it still covers the screen, except for a quarter turn.
        renderer.Render(caseWorld);
        // A quarter turn counter-clockwise brings the left texel to the bottom and lays the seam
        // level, so the colours are read below and above the centre.
        if (c.rotation == 90) {
            ExpectPixel(renderer, 200, 100, c.below, "below the middle");
            ExpectPixel(renderer, 200, 300, c.above, "above the middle");
        } else {
            ExpectPixel(renderer, 100, 200, c.left, "left of the middle");
            ExpectPixel(renderer, 300, 200, c.right, "right of the middle");
            // With the turn of 1 degree the seam leans sideways by about 190 x tan 1° = 3.3 pixels
            // at this height, so a probe 100 pixels from the centre is still on its own side.
            ExpectPixel(renderer, 100, 390, c.left, "left, near the top");
            ExpectPixel(renderer, 300, 10, c.right, "right, near the bottom");
        }
    }
    world.Context().Sprites().SetRuntimeTexture("test/two_texels", nullptr);
}

// Whatever numbers a scene holds, a frame is drawn, and what is sane in it is drawn right.
TEST_F(RendererTest, RendererSkipsOrClampsAbsurdNumbersAndDrawsTheRest) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    world.Context().Sprites().SetRuntimeTexture("test/absurd", Quadrants(8));
    struct Case {
        const char* name;
        Vector2 size;
        Vector2 pos;
        Vector3 scale;
        float rotation;
    } cases[] = {
        {"negative size", {-123456789.0f, -123456789.0f}, {0, 0}, {1, 1, 1}, 0},
        {"negative size turned", {-123456789.0f, -123456789.0f}, {0, 0}, {1, 1, 1}, 30},
        {"negative scale", {100, 100}, {0, 0}, {-123456789.0f, -123456789.0f, -123456789.0f}, 0},
        {"negative scale turned", {100, 100}, {0, 0}, {-123456789.0f, -123456789.0f, 1}, -123456789.0f},
        {"far away", {100, 100}, {-123456789.0f, -123456789.0f}, {1, 1, 1}, 0},
        {"far away and huge",
         {123456789.0f, 123456789.0f},
         {-123456789.0f, 123456789.0f},
         {123456789.0f, 1, 1},
         45},
        {"scale beyond floats", {100, 100}, {0, 0}, {1e30f, 1e30f, 1}, 10},
        {"not a number", {kNaN, 100}, {0, kNaN}, {1, kNaN, 1}, kNaN},
        {"infinite", {kInf, -kInf}, {kInf, 0}, {kInf, 1, 1}, kInf},
        {"flat", {100, 0}, {0, 0}, {1, 1, 1}, 30},
        {"thin and endless", {1e-30f, 1e30f}, {0, 0}, {1, 1, 1}, 45},
    };
    // One capture runs through all the cases, so the count at the end covers them together.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* sprite : {"", "test/absurd"}) {
            World caseWorld(world.Context());
            caseWorld.SetScreenSize({kSize, kSize});
            SceneObject* o = caseWorld.CreateObject("Absurd");
            o->Rect().SetSizeDelta(c.size);
            o->Rect().SetAnchoredPosition(c.pos);
            o->Rect().SetLocalScale(c.scale);
            o->Rect().SetLocalRotation(c.rotation);
            Image* image = o->AddBehaviour<Image>();
            image->SetSprite(sprite);
            image->SetColor(kWhite.WithAlpha(0.5f));
            // The label and the mask are children of the absurd object, so they inherit its place,
            // turn and scale and put text and clipping through the same numbers. The negative font
            // size is one more such number.
            Text* label = caseWorld.CreateObject("Label", o)->AddBehaviour<Text>();
            label->SetText("Yum");
            label->SetFontSize(-123456789);
            SceneObject* mask = caseWorld.CreateObject("Mask", o);
            mask->AddBehaviour<RectMask>();
            mask->AddBehaviour<Image>()->SetColor(kGreen);
            // Drawn after them: a frame is still a frame.
            SceneObject* sane = caseWorld.CreateObject("Sane");
            // A root of its own at x and y 340..360, created last, so it draws over whatever the
            // absurd image covers, and being opaque it hides the half-transparent white. It is not
            // under the mask either, so a clip that outlived its subtree would show here as a
            // missing square.
            sane->Rect().SetSizeDelta({20, 20});
            sane->Rect().SetAnchoredPosition({150, 150});
            sane->AddBehaviour<Image>()->SetColor(kRed);
            renderer.Render(caseWorld);
            ExpectPixel(renderer, 350, 350, kRed,
                        std::string("the sane object after it, sprite '") + sprite + "'");
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "nothing here is the content's fault at drawing time";
    world.Context().Sprites().SetRuntimeTexture("test/absurd", nullptr);
}

// Text at any size: glyphs up to the font cache's largest size, lines too long for a texture
// shrunk to fit, turned ones drawn whole.
TEST_F(RendererTest, RendererTextOfAnySizeIsDrawnWithinItsBox) {
    struct Case {
        const char* name;
        int fontSize;
        float rotation;
        // A std::string and not a pointer, because one case builds its text as a run of 60
        // letters.
        std::string text;
    } cases[] = {
        {"huge font", 123456789, 0, "Yum"},
        {"huge font turned", 123456789, 30, "Yum"},
        {"a long line turned", 400, 20, std::string(60, 'W')},
        {"the largest size", FontCache::kMaxPixelSize, 0, "Yum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty world, so ink from an earlier label cannot satisfy the
        // check at the end.
        world.DestroySceneObjects();
        SceneObject* label = Box("Label", nullptr, {300, 200});
        label->Rect().SetLocalRotation(c.rotation);
        Text* text = label->AddBehaviour<Text>();
        text->SetText(c.text);
        text->SetFontSize(c.fontSize);
        text->SetColor(kGreen);
        LogCapture log;
        renderer.Render(world);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(FindInk(renderer).Any());
    }
}

}  // namespace
}  // namespace Velmora::Platform

namespace Velmora::Platform {
namespace {

// A PNG whose header says width x height, followed by a few bytes of image data: enough for a
// decoder that trusts headers to allocate the whole picture before it finds out.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    // PutChunk gives the header a correct checksum, so the claimed size is what a reader is left
    // to object to.
    std::vector<std::uint8_t> ihdr;
    PutBigEndian(ihdr, width);
    PutBigEndian(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", ihdr);
    // These are the bytes WritePng would put before and around a block of length zero, without the
    // checksum that ends the stream, so there is no picture data behind the claim.
    PutChunk(png, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF});
    PutChunk(png, "IEND", {});
    return png;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    // The stream closes on return, so the file can be read straight after the call.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Whether the middle of the screen shows the magenta and white checker.
bool ShowsChecker(const SdlRenderer& r) {
    // Takes 22 samples along the middle row, inside a centred box 160 pixels wide. Both colours
    // are required, as a plain fill of either one would not be a checker.
    bool magenta = false, white = false;
    for (int x = 125; x < 275; x += 7) {
        Color p = r.PixelAt(x, 200);
        magenta = magenta || (p.r > 0.9f && p.g < 0.1f && p.b > 0.9f);
        white = white || (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f);
    }
    return magenta && white;
}

// Whatever lies where a picture file should be, the sprite draws as the checker with one error
// that says what is wrong, and nothing blocks, aborts or reads outside the content folder.
TEST_F(RendererSpriteTest, RendererPictureFilesThatCannotBeDrawnGiveTheCheckerAndOneError) {
    const std::filesystem::path art = m_dir / "art";
    std::filesystem::create_directories(art / "folder.png");
    ASSERT_EQ(::mkfifo((art / "fifo.png").c_str(), 0600), 0);
    // Adding to the string instead of using / makes a sibling of the content folder. Its path
    // begins with the content folder's own, so a comparison of characters would take it for part
    // of that folder.
    const std::filesystem::path outside = m_dir.string() + "_outside";
    std::filesystem::create_directories(outside);
    // One red pixel in a valid PNG, so that the link's target is refused for where it lies and not
    // for what it holds.
    std::vector<std::uint8_t> good{255, 0, 0, 255};
    ASSERT_TRUE(WritePng(outside / "secret.png", 1, 1, good));
    std::filesystem::create_symlink(outside / "secret.png", art / "link_out.png");
    {
        std::ofstream big(art / "huge_file.png", std::ios::binary);
        big << "\x89PNG";
    }
    // Grows the file to one byte over the limit. The stream's block has ended by now, so its
    // buffered bytes are written out before the size is set.
    std::filesystem::resize_file(art / "huge_file.png", SpriteCatalog::kMaxFileBytes + 1);
    // The claims run into different limits. 9000 x 1 breaks the limit of 8192 a side on its own;
    // 5000 x 5000 keeps within it but has 25 million pixels; 4096 x 4096, about 16.8 million, is
    // refused because so small a file could not hold them.
    WriteBytes(art / "claims_100000.png", PngClaiming(100000, 100000));
    WriteBytes(art / "claims_wide.png", PngClaiming(9000, 1));
    WriteBytes(art / "claims_too_many.png", PngClaiming(5000, 5000));
    WriteBytes(art / "claims_much.png", PngClaiming(4096, 4096));
    WriteBytes(art / "claims_nothing.png", PngClaiming(0, 10));
    std::vector<std::uint8_t> whole;
    {
        std::ifstream in(art / "halves.png", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The last 20 bytes are the 12 of the IEND chunk, the 4 of the IDAT checksum and the 4 of the
    // zlib checksum. The header stays intact, which is why this case still has a native size.
    whole.resize(whole.size() - 20);
    WriteBytes(art / "cut_short.png", whole);

    struct Case {
        const char* sprite;
        const char* reason;
        bool sized;  // the header alone is a PNG's of a size that may be drawn
    } cases[] = {
        {"art/folder", "a folder, not a file", false},
        {"art/fifo", "not a regular file", false},
        {"art/link_out", "leads outside the content folder", false},
        {"art/huge_file", "larger than", false},
        {"art/claims_100000", "100000 x 100000 pixels is larger than 8192 pixels a side", false},
        {"art/claims_wide", "9000 x 1 pixels is larger than 8192 pixels a side", false},
        {"art/claims_too_many", "5000 x 5000 pixels is more than", false},
        {"art/claims_much", "4096 x 4096 pixels cannot be held in a file of", false},
        {"art/claims_nothing", "0 x 10 pixels has nothing to show", false},
        {"art/cut_short", "not a whole PNG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        world.DestroySceneObjects();
        // A new capture for each sprite: its two frames must add up to one error, which names the
        // sprite and gives the reason.
        LogCapture log;
        Paint(Box("Broken", nullptr, {160, 160}), kBlue, c.sprite);
        renderer.Render(world);
        renderer.Render(world);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(c.sprite), 1);
        EXPECT_EQ(log.CountContaining(c.reason), 1);
        EXPECT_TRUE(ShowsChecker(renderer));
        // Layout knows no size for it either, and why.
        EXPECT_EQ(world.Context().Sprites().NativeSize(c.sprite).has_value(), c.sized);
        if (!c.sized) {
            // The catalogue is asked directly here and has to give the same reason as the log.
            EXPECT_NE(world.Context().Sprites().Problem(c.sprite).find(c.reason), std::string::npos);
        }
    }
    // The folder and the FIFO have names ending in .png, so a listing that went by name alone
    // would include them.
    const std::vector<std::string> listed = world.Context().Sprites().SpritesInFolder("art");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "art/folder"), 0) << "a folder named like a picture";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "art/fifo"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "art/halves"), 1);
    std::error_code ec;
    // This folder lies beside m_dir and not in it, so TearDown does not reach it.
    std::filesystem::remove_all(outside, ec);
}

// A picture larger than the renderer's textures may be is drawn from a copy that fits, the
// same picture still, with one warning.
TEST_F(RendererSpriteTest, RendererPictureLargerThanTheRenderersTexturesIsScaledToFit) {
    // Set before anything is drawn, so the textures made below fall under it. 16 is less than the
    // longer side of either picture, 64 and 40, which tests the scaling without huge images.
    renderer.Textures().LimitTextureSide(16);
    EXPECT_EQ(renderer.Textures().MaxTextureSide(), 16);
    world.Context().Sprites().SetRuntimeTexture("test/quadrants_big", Quadrants(40));
    Paint(Box("Halves", nullptr, {200, 100}, {0, 60}), kWhite, "art/halves");
    Paint(Box("Quadrants", nullptr, {100, 100}, {0, -80}), kWhite, "test/quadrants_big");
    LogCapture log;
    renderer.Render(world);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Both pictures are over the limit, but the one warning is about the 64 x 1 file; the runtime
    // texture is scaled without a word.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.CountContaining("64 x 1 pixels is larger than this renderer's textures (16 a side)"), 1);
    ExpectPixel(renderer, 150, 260, kGreen, "left half of the scaled copy");
    ExpectPixel(renderer, 250, 260, kWhite, "right half of the scaled copy");
    // x 150..250, y 70..170
    ExpectPixel(renderer, 175, 145, kRed, "top left of the scaled runtime picture");
    ExpectPixel(renderer, 225, 145, kGreen, "top right");
    ExpectPixel(renderer, 175, 95, kBlue, "bottom left");
    ExpectPixel(renderer, 225, 95, kWhite, "bottom right");
    renderer.Render(world);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once";
    world.Context().Sprites().SetRuntimeTexture("test/quadrants_big", nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
