/*
 * Compares SoftwareQuadBlitter pixel by pixel with SDL's own software renderer, then checks what
 * it refuses and how a turned sprite behaves inside SdlRenderer. For each Case the same picture,
 * corners, tint and clip are drawn twice over equal backgrounds, and no channel may differ by more
 * than one. The picture and background are computed from coordinates alone, so both drawings start
 * from identical pixels. The last test renders three overlapping boxes and reads single pixels
 * back.
 */
#include "platform/SoftwareQuadBlitter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteCatalog.h"
#include "platform/Texture2D.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

using Blitter = SoftwareQuadBlitter;

constexpr int kW = 96, kH = 80;

// A picture with every kind of texel: opaque, half and fully transparent, each channel
// different, so that a wrong texel, channel or blend shows.
std::vector<std::uint32_t> TestPicture(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The first match wins: (4, 0) is clear because 4 % 5 == 4, (0, 0) is half clear
            // because 0 % 3 == 0, and (1, 0) is opaque. As y * 3 does not change a remainder by 3,
            // the half-clear texels stand in columns 0, 3, 6 and so on.
            const std::uint32_t a = (x + y) % 5 == 4 ? 0u : (x * 7 + y * 3) % 3 == 0 ? 128u : 255u;
            // max keeps the divisor at 1 for a picture one texel wide or high, where the channel
            // is then 0.
            const std::uint32_t r = (x * 255) / std::max(1, w - 1), g = (y * 255) / std::max(1, h - 1);
            const std::uint32_t b = ((x ^ y) * 37) & 0xFFu;
            p[static_cast<std::size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return p;
}

// A background of stripes, so that blending over different colours is checked.
std::vector<std::uint32_t> Background() {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(kW) * kH);
    // Red and green wrap past 255: column 86 gives 258 & 0xFF = 2. Blue flips between neighbours,
    // so a shift of one pixel shows, and alpha stays full.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p[static_cast<std::size_t>(y) * kW + x] = 0xFF000000u | ((x * 3u & 0xFFu) << 16) |
                                                      ((y * 5u & 0xFFu) << 8) | ((x + y) % 2 ? 0xC0u : 0x20u);
    return p;
}

// One quad to draw: a picture of pictureW x pictureH texels stretched over width x height pixels
// around its centre, then turned. y runs downwards, so positive degrees turn clockwise. A negative
// width mirrors the picture.
struct Case {
    const char* name;
    int pictureW, pictureH;
    float centreX, centreY, width, height, degrees;
    SDL_Color tint;
    SDL_Rect clip;  // w == 0: the whole image
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Before the turn the corners go upper left, upper right, lower right, lower left, and the texture
// corners and triangle indices in DrawnBySdl rely on that order. For a 32 x 32 quad at (48, 40)
// turned by 45 degrees, the first corner (-16, -16) lands at about (48, 17.4). A negative width
// makes hx negative, which swaps left and right.
std::array<SDL_FPoint, 4> Corners(const Case& c) {
    const float r = c.degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const float hx = c.width / 2, hy = c.height / 2;
    const std::array<SDL_FPoint, 4> local{{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
    std::array<SDL_FPoint, 4> out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = {c.centreX + local[i].x * cs - local[i].y * sn,
                  c.centreY + local[i].x * sn + local[i].y * cs};
    return out;
}

// The same quad drawn by SDL's software renderer, two triangles as the renderer gives them.
std::vector<std::uint32_t> DrawnBySdl(const Case& c, const std::vector<std::uint32_t>& picture) {
    std::vector<std::uint32_t> pixels = Background();
    // The surface uses the vector's memory without owning it, so SDL draws straight into the
    // pixels returned at the end. The pitch is in bytes, hence kW * 4.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, c.pictureW, c.pictureH)
                                    : nullptr;
    // ASSERT cannot be used in a function that returns a value, so the null checks below carry a
    // failure through to the clean-up.
    EXPECT_NE(texture, nullptr) << SDL_GetError();
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, picture.data(), c.pictureW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
        const auto corners = Corners(c);
        constexpr std::array<SDL_FPoint, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        std::array<SDL_Vertex, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) v[i] = {corners[i], c.tint, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v.data(), 4, indices, 6);
        // SDL may hold geometry back in a batch; without the flush, the pixels could be returned
        // with nothing drawn.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return pixels;
}

std::vector<std::uint32_t> DrawnByBlitter(const Case& c, const std::vector<std::uint32_t>& picture) {
    std::vector<std::uint32_t> pixels = Background();
    const auto corners = Corners(c);
    std::array<Blitter::Point, 4> quad{};
    for (std::size_t i = 0; i < 4; ++i) quad[i] = {corners[i].x, corners[i].y};
    // SDL's clip is a corner and a size, the blitter's is two corners with the far one excluded:
    // {40, 30, 20, 25} becomes {40, 30, 60, 55}.
    const Blitter::Clip clip =
        c.clip.w > 0 ? Blitter::Clip{c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h}
                     : Blitter::Clip{0, 0, kW, kH};
    EXPECT_TRUE(Blitter::Draw({pixels.data(), kW, kH, kW}, {picture.data(), c.pictureW, c.pictureH}, quad,
                              {c.tint.r, c.tint.g, c.tint.b, c.tint.a}, clip));
    return pixels;
}

class SoftwareQuadBlitterTest : public ::testing::TestWithParam<Case> {};

// Whatever the angle, size, tint or clip, the pixels are SDL's own, give or take a rounding.
TEST_P(SoftwareQuadBlitterTest, SoftwareQuadBlitterDrawsWhatSdlDraws) {
    const Case& c = GetParam();
    const std::vector<std::uint32_t> picture = TestPicture(c.pictureW, c.pictureH);
    const std::vector<std::uint32_t> expected = DrawnBySdl(c, picture);
    const std::vector<std::uint32_t> got = DrawnByBlitter(c, picture);
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0, changed = 0;
    const std::vector<std::uint32_t> background = Background();
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Counts what SDL changed, so a case that draws nothing cannot pass just because both
        // images are still background.
        if (expected[i] != background[i]) ++changed;
        int worst = 0;
        for (int shift : {24, 16, 8, 0})
            worst = std::max(worst, std::abs(static_cast<int>((got[i] >> shift) & 0xFFu) -
                                             static_cast<int>((expected[i] >> shift) & 0xFFu)));
        // The counter goes up only for pixels that are off by more than one. It counts them all,
        // but only the first five are printed.
        if (worst > 1 && differing++ < 5)
            ADD_FAILURE() << "pixel (" << i % kW << ", " << i / kW << "): got " << std::hex << got[i]
                          << ", SDL drew " << expected[i];
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 0) << "the case draws something";
}

// Channels are red, green, blue, alpha. The alpha multiplies the texel's own, so a texel of alpha
// 128 under kFaded ends near 128 * 100 / 255 = 50.
constexpr SDL_Color kPlain{255, 255, 255, 255};
constexpr SDL_Color kFaded{255, 255, 255, 100};
constexpr SDL_Color kTinted{250, 120, 30, 255};
constexpr SDL_Color kTintedFaded{90, 200, 160, 37};

// enlarged_texels spreads one texel over 15 x 11 pixels, shrunk_many_texels_a_pixel steps about
// ten texels per pixel each way, over_the_edges reaches past the left and bottom sides, and
// negative_corners has its centre outside the image. The names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareQuadBlitterTest,
    ::testing::Values(Case{"a_little_turned", 32, 32, 48, 40, 32, 32, 3, kPlain, {}},
                      Case{"eighth_turn", 32, 32, 48, 40, 32, 32, 45, kPlain, {}},
                      Case{"two_thirds_turn_faded", 32, 32, 48.3f, 40.7f, 30, 30, 241, kFaded, {}},
                      Case{"tinted_and_turned_back", 16, 24, 47.5f, 39.2f, 40, 52, -33, kTinted, {}},
                      Case{"tinted_faded_tiny", 32, 32, 20.6f, 30.1f, 6.4f, 6.4f, 77, kTintedFaded, {}},
                      Case{"enlarged_texels", 4, 4, 48, 40, 60, 44, 20, kTintedFaded, {}},
                      Case{"shrunk_many_texels_a_pixel", 256, 200, 48, 40, 24, 20, 130, kTinted, {}},
                      Case{"one_texel", 1, 1, 48, 40, 20, 20, 10, kFaded, {}},
                      Case{"quarter_turn_and_a_bit", 32, 32, 48, 40, 32, 32, 90.5f, kPlain, {}},
                      Case{"mirrored_by_width", 32, 32, 48, 40, -30, 30, 25, kPlain, {}},
                      Case{"clipped", 32, 32, 48, 40, 50, 50, 30, kTinted, {40, 30, 20, 25}},
                      Case{"clipped_to_one_pixel", 32, 32, 48, 40, 50, 50, 60, kPlain, {47, 41, 1, 1}},
                      Case{"over_the_edges", 32, 32, 2, 77, 40, 40, 15, kFaded, {}},
                      Case{"negative_corners", 32, 32, -3.5f, -2.5f, 30, 30, 50, kPlain, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What it cannot draw it leaves for the caller and does not touch.
TEST(SoftwareQuadBlitterLimitsTest, SoftwareQuadBlitterRefusesWhatItCannotDrawExactly) {
    const std::vector<std::uint32_t> picture = TestPicture(8, 8);
    // One texel over the limit and filled with real data, so that the width is the ground for
    // refusal.
    const std::vector<std::uint32_t> big = TestPicture(Blitter::kMaxPictureSide + 1, 1);
    struct Refused {
        const char* what;
        std::array<Blitter::Point, 4> quad;
        Blitter::Picture picture;
    };
    const float nan = std::nanf("");
    const Blitter::Picture small{picture.data(), 8, 8};
    const Refused cases[] = {
        {"not a number", {{{nan, 0}, {10, 0}, {10, 10}, {0, 10}}}, small},
        {"far away", {{{1e9f, 0}, {1e9f + 10, 0}, {1e9f + 10, 10}, {1e9f, 10}}}, small},
        {"too long a side", {{{0, 0}, {2000, 5}, {2000, 15}, {0, 10}}}, small},
        {"too wide a picture",
         {{{0, 0}, {10, 1}, {9, 11}, {-1, 10}}},
         {big.data(), Blitter::kMaxPictureSide + 1, 1}},
        {"no picture", {{{0, 0}, {10, 1}, {9, 11}, {-1, 10}}}, {nullptr, 8, 8}},
    };
    for (const Refused& c : cases) {
        // A fresh background for each case, so pixels written in one cannot cause a failure in the
        // next.
        std::vector<std::uint32_t> pixels = Background();
        EXPECT_FALSE(Blitter::Draw({pixels.data(), kW, kH, kW}, c.picture, c.quad, {255, 255, 255, 255},
                                   {0, 0, kW, kH}))
            << c.what;
        EXPECT_EQ(pixels, Background()) << c.what;
    }
}

// In the renderer: a turned picture lands over what was drawn before it and under what comes
// after, and follows its picture's edits.
TEST(SoftwareQuadBlitterRendererTest, RendererTurnedSpriteKeepsItsPlaceAmongOthersAndFollowsEdits) {
    constexpr int kSide = 200;
    World world;
    world.SetScreenSize({kSide, kSide});
    auto picture = std::make_shared<Texture2D>(8, 8, Color{1, 0, 0, 1});
    picture->Apply();
    world.Context().Sprites().SetRuntimeTexture("photos/turned", picture);
    const auto box = [&](const char* name, Vector2 size, Vector2 pos, float degrees, Color colour,
                         const char* sprite) {
        SceneObject* o = world.CreateObject(name);
        o->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetLocalRotation(degrees);
        Image* image = o->AddBehaviour<Image>();
        image->SetColor(colour);
        if (sprite) image->SetSprite(sprite);
        return o;
    };
    // Creation order is drawing order here: each box covers the ones before it where they overlap.
    box("Below", {kSide, kSide}, {0, 0}, 0, {0, 0, 1, 1}, nullptr);
    box("Turned", {80, 80}, {0, 0}, 30, {1, 1, 1, 1}, "photos/turned");
    box("Over", {20, 20}, {0, 0}, 0, {0, 1, 0, 1}, nullptr);
    SdlRenderer renderer(kSide, kSide);
    renderer.Render(world);
    const auto bytes = [&](int x, int y) {
        const Color c = renderer.PixelAt(x, y);
        return std::array<long, 3>{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
    };
    // (100, 125) is 25 from the centre: past the green box, which ends at 10, and within the
    // turned one, whose sides are 40 away from the centre at any angle. (5, 5) lies beyond its
    // corners, which are about 57 from the centre.
    EXPECT_EQ(bytes(100, 100), (std::array<long, 3>{0, 255, 0})) << "the later fill over it";
    EXPECT_EQ(bytes(100, 125), (std::array<long, 3>{255, 0, 0}))
        << "the turned picture over the earlier fill";
    EXPECT_EQ(bytes(5, 5), (std::array<long, 3>{0, 0, 255})) << "the earlier fill beside it";

    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, Color{1, 1, 0, 1});
    picture->Apply();
    // The same renderer draws again, so a copy of the picture kept from the first frame would
    // still show red.
    renderer.Render(world);
    EXPECT_EQ(bytes(100, 125), (std::array<long, 3>{255, 255, 0})) << "after the picture's edit";
}

}  // namespace
}  // namespace Velmora::Platform
