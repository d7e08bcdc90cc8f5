// Phones, tablets and landscape screens: pictures keep their own shape, backgrounds cover the
// whole screen, and the play area stays on it. A small fixture (a round sun on a square sky
// covering the screen, a round ball in the play area) is played by the real binary and its
// screenshots are measured; the game's own menu, treat picker and slushy scenes are laid out in
// a live world at the same sizes and every picture drawn is measured.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "game/TreatworksTypes.h"
#include "platform/AspectRatioFitter.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Vector2;

// Two groups of tests share the shapes in kShapes. The screenshot test makes a folder with
// TempDir, starts the game through RunBinary, loads the PNG with ReadPicture, finds each coloured
// disc with BoxOf and checks it with ExpectRound. The content test takes the scene and shape pairs
// of ContentCases and has LayOut load, step and measure each scene inside the test process, with
// Collect gathering one Drawn per visible picture. It lays every scene out twice, at the shape
// under test and at kShapes[0], and compares the two.
struct ScreenShape {
    const char* name;
    int width, height;
};

// The first entry is the reference that the content test compares the others with, so keep the
// phone in front. Names end up in test names: letters, digits and underscores, no two alike.
const ScreenShape kShapes[] = {
    {"Phone1080x1920", 1080, 1920},
    {"Tablet768x1024", 768, 1024},
    {"Landscape1920x1080", 1920, 1080},
    {"Tablet2560x1600", 2560, 1600},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenShape; without it a failing case is printed as raw bytes.
void PrintTo(const ScreenShape& s, std::ostream* os) {
    *os << s.name;
}

// Process id and test name together keep apart the folders of cases that run at the same time.
// Consent goes into the "data" subfolder, so a caller that starts the game has to pass that one as
// its data folder.
fs::path TempDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests carry slashes in both names, as in "Shapes/ScreenShapeScreenshotTest";
    // left in, they would turn into nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    fs::path dir =
        fs::temp_directory_path() / ("velmora-" + what + "-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Velmora::Testing::GiveConsent(dir / "data");
    return dir;
}

// --- the fixture, through the real binary ---

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// Pixel bounds with both ends included. They start inside out, so the first matching pixel sets
// all four; ask Any() before using the sizes of a box that may be empty.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool Any() const { return maxX >= 0; }
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
    // The +1 counts the far edge of the last pixel: pixels 0 to 9 span 0 to 10, so the centre is
    // 5.0 and not 4.5.
    float CentreX() const { return (minX + maxX + 1) * 0.5f; }
    float CentreY() const { return (minY + maxY + 1) * 0.5f; }
};

// The pixels close to one colour (edges blended halfway with the sky are not).
Box BoxOf(const Picture& p, std::array<int, 3> colour) {
    Box box;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Four bytes a pixel, row after row: in a picture 1080 wide, x = 2 and y = 1 start at
            // byte (1080 + 2) * 4 = 4328.
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            const int distance =
                std::abs(px[0] - colour[0]) + std::abs(px[1] - colour[1]) + std::abs(px[2] - colour[2]);
            // The limit is on the sum over red, green and blue; alpha is not looked at. It also
            // keeps the two discs apart: the sun's colour is 99 + 46 = 145 away from the ball's.
            if (distance >= 90) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    return box;
}

int CountDark(const Picture& p) {
    int n = 0;
    // Comparing i + 3 with the size skips an incomplete last pixel and stops at once on an empty
    // picture, where size() - 3 would wrap round.
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        if (p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] < 30) ++n;
    return n;
}

std::string RunBinary(const std::string& args, int& exitCode) {
    Velmora::Testing::CommandRun run = Velmora::Testing::RunTreatworks(args);
    exitCode = run.exitCode;
    // A member of a local is not moved by a plain return, so std::move saves copying the whole
    // output.
    return std::move(run.output);
}

bool ReadPicture(const fs::path& file, Picture& out) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that did
    // not open yields no bytes, and Decode is handed an empty vector.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Platform::PngCodec::Decode(bytes, out.width, out.height, out.rgba);
}

// The ASSERT leaves only this function, not the test that called it, so a missing disc is reported
// once and the checks after the call still run.
void ExpectRound(const Box& box, float diameter, float centreX, float centreY, const char* what) {
    ASSERT_TRUE(box.Any()) << what << " not found";
    // The sides may differ by 2% of the longer one: 300 x 295 passes, as 5 is below 6, and 300 x
    // 290 does not.
    EXPECT_LE(std::abs(box.Width() - box.Height()), 0.02f * std::max(box.Width(), box.Height()))
        << what << " is " << box.Width() << " x " << box.Height();
    EXPECT_NEAR(box.Width(), diameter, 0.03f * diameter) << what << " width";
    EXPECT_NEAR(box.CentreX(), centreX, 2.0f) << what << " centre";
    EXPECT_NEAR(box.CentreY(), centreY, 2.0f) << what << " centre";
}

class ScreenShapeScreenshotTest : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ScreenShapeScreenshotTest, RoundPicturesStayRoundAndTheBackgroundCoversTheScreen) {
    const ScreenShape& shape = GetParam();
    const fs::path dir = TempDir("shape-shot");
    const fs::path shot = dir / "shot.png";
    int exitCode = -1;
    const std::string output =
        RunBinary(std::string("--headless --content ") + VELMORA_FIXTURES_DIR + "/aspect --frames 3 --size " +
                      std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --data-dir " +
                      (dir / "data").string() + " --screenshot " + shot.string(),
                  exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    Picture picture;
    ASSERT_TRUE(ReadPicture(shot, picture));
    ASSERT_EQ(picture.width, shape.width);
    ASSERT_EQ(picture.height, shape.height);

    // On the phone the sun should be 0.2 * 1920 = 384 pixels across with its centre at (540, 960).
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    // The square sky covers the screen: its side is the screen's longer side, and its sun
    // (a fifth of it) stays in the middle.
    ExpectRound(BoxOf(picture, {0xFF, 0xB2, 0x3F}), 0.2f * std::max(w, h), w / 2, h / 2, "the sun");
    EXPECT_EQ(CountDark(picture), 0) << "the screen shows through somewhere";
    // The ball's rectangle spans the play area's width; it is 300 units high, 700 below the
    // middle, on a canvas 1920 units high.
    const float unit = h / 1920.0f;
    // Rows count from the top, so "below the middle" is added. At 1920 x 1080 a unit is 0.5625
    // pixels, which makes the ball 168.75 across, centred at y = 540 + 393.75 = 933.75.
    ExpectRound(BoxOf(picture, {0xFF, 0x4F, 0x6D}), 300 * unit, w / 2, h / 2 + 700 * unit, "the ball");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeScreenshotTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; });

// --- the game's own scenes, laid out live ---

constexpr float kDt = 0.05f;
// Six steps of 0.05 s bring each world to 0.3 s before it is measured. Both layouts of a
// comparison take the same steps, so anything that moves is caught at the same moment.
constexpr int kFrames = 6;

// One picture as drawn: its shape (width over height of the drawn quad) and its bounds on
// the screen.
struct Drawn {
    float shape = 0;
    float spriteShape = 0;
    bool keepsShape = false;  // preserve-aspect, or a fitter that takes the sprite's shape
    // Upright bounds around the four corners; for a turned picture they are larger than the quad
    // itself.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Walks the tree depth first. An inactive object ends its branch, since nothing below it can be
// active in the hierarchy either.
void Collect(const Platform::SceneObject& o, std::map<std::string, Drawn>& out) {
    if (!o.ActiveInHierarchy()) return;
    const auto* fitter = o.GetBehaviour<Platform::AspectRatioFitter>();
    const bool bySprite = fitter && fitter->Enabled() && fitter->UseSpriteAspect();
    const auto* image = o.GetBehaviour<Platform::Image>();
    Vector2 native;
    if (image && image->Enabled() && image->NativeSize(native)) {
        const auto c = o.Rect().WorldCorners(image->DrawnRect());
        // Measured along the quad's edges and not from its bounds, so turning a picture does not
        // alter its shape: 200 x 100 gives 2.0 at any angle.
        const float width = Vector2::Distance(c[0], c[3]), height = Vector2::Distance(c[0], c[1]);
        // A picture scaled down to nothing has no shape to compare, and its height would be a
        // divisor of zero.
        if (width > 1e-3f && height > 1e-3f) {
            Drawn d;
            d.shape = width / height;
            d.spriteShape = native.x / native.y;
            d.keepsShape = image->PreserveAspect() || bySprite;
            d.minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
            d.maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
            d.minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
            d.maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            // A second "Canvas/A" is stored as "Canvas/A+", a third as "Canvas/A++". The numbering
            // follows the order of the walk, which is how equal names pair up between two layouts.
            std::string key = o.Path();
            while (out.count(key)) key += "+";  // same-named siblings
            out[key] = d;
        }
    }
    for (const auto& child : o.Children()) Collect(*child, out);
}

struct Layout {
    bool ok = false;
    Vector2 screen;
    std::map<std::string, Drawn> pictures;
    // Screen bounds of the objects that must be on screen, by path.
    std::map<std::string, std::array<float, 4>> bounds;
};

// Everything in the result is held by value, so it outlives the world, which is gone when this
// returns. If loading fails, ok stays false and both maps are empty.
Layout LayOut(const std::string& scene, const ScreenShape& shape, const std::vector<std::string>& onScreen,
              const fs::path& dataDir) {
    // Seeded again on each call, so that the reference and the layout compared with it start from
    // the same seed.
    Platform::Guid::SeedAll(7);
    Layout layout;
    Platform::World world;
    // Every type the game registers.
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    Oakhaven::Treatworks::RegisterTreatworksTypes(world.Context().Types());
    world.Context().Environment().SetDataFolder(dataDir);
    layout.screen = {static_cast<float>(shape.width), static_cast<float>(shape.height)};
    // Set before the scene is loaded, so the scene never sees another size first.
    world.SetScreenSize(layout.screen);
    layout.ok = world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR) && world.Scenes().LoadSceneNow(scene);
    if (!layout.ok) return layout;
    for (int i = 0; i < kFrames; ++i) world.Step(kDt);
    for (const auto& root : world.Roots()) Collect(*root, layout.pictures);
    for (const std::string& path : onScreen) {
        const Platform::SceneObject* o = world.FindByPath(path);
        // A missing or hidden object gets no entry; the test reports that gap as "is missing".
        if (!o || !o->ActiveInHierarchy()) continue;
        // The object's own rectangle, not the drawn picture as in Collect, so an object without an
        // image can be listed too.
        const auto c = o->Rect().WorldCorners();
        layout.bounds[path] = {
            std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    }
    return layout;
}

struct SceneCase {
    const char* scene;
    std::vector<std::string> onScreen;  // what a child must be able to see and touch
};

const SceneCase kScenes[] = {
    {"menu", {"Canvas/PlayButton", "Canvas/SoundButton", "Canvas/MusicButton", "Canvas/MoreGamesButton"}},
    {"picker", {"Canvas/Main/Slushy", "Canvas/Main/Popsicle", "Canvas/Main/Scoop", "Canvas/Main/BackButton"}},
    {"slushy",
     {"Canvas/Main/Cup", "Canvas/Main/BackButton", "Canvas/Main/RefillButton", "Canvas/Main/FlavourCherry",
      "Canvas/Main/FlavourLime", "Canvas/Main/FlavourBlueberry", "Canvas/Main/FlavourMango",
      "Canvas/Main/FlavourGrape"}},
    {"demo", {"Canvas/Main/TapButton"}},
    {"ui_demo", {}},
    {"effects_demo",
     {"Canvas/Main/BackButton", "Canvas/Main/ButtonConfetti", "Canvas/Main/ButtonTwinkle",
      "Canvas/Main/StampArea", "Canvas/Main/StickerHeart", "Canvas/Main/UndoButton", "Canvas/Main/Pile",
      "Canvas/Main/BalloonButton", "Canvas/Main/Catcher"}},
};

struct ContentCase {
    // Points into kScenes, which lives as long as the program, so the case can be copied freely.
    const SceneCase* scene;
    ScreenShape shape;
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.scene->scene << " at " << c.shape.name;
}

std::vector<ContentCase> ContentCases() {
    std::vector<ContentCase> cases;
    // This has to be a reference: the address is kept in the case, and that of a loop copy would
    // dangle.
    for (const SceneCase& scene : kScenes)
        for (const ScreenShape& shape : kShapes) cases.push_back({&scene, shape});
    return cases;
}

class ScreenShapeContentTest : public ::testing::TestWithParam<ContentCase> {};

// Relative, as it is applied to a ratio of two shapes: a picture of shape 2.0 may come out between
// 1.98 and 2.02.
constexpr float kShapeTolerance = 0.01f;

TEST_P(ScreenShapeContentTest, PicturesKeepTheirShapeTheBackgroundCoversAndPlayFits) {
    const ContentCase& c = GetParam();
    const fs::path dir = TempDir("shape-content");
    // Each layout gets its own data folder, so neither can pick up what the other saved.
    const Layout reference = LayOut(c.scene->scene, kShapes[0], c.scene->onScreen, dir / "reference");
    const Layout layout = LayOut(c.scene->scene, c.shape, c.scene->onScreen, dir / "data");
    ASSERT_TRUE(reference.ok && layout.ok);
    const Vector2 screen = layout.screen;

    // The background: pictures at their sprites' shape that together hold the whole screen.
    std::vector<const Drawn*> background;
    for (const auto& [path, d] : layout.pictures) {
        // rfind with position 0 looks only at the start of the path, so this keeps whatever begins
        // with "Canvas/Background", children included.
        if (path.rfind("Canvas/Background", 0) != 0) continue;
        background.push_back(&d);
        EXPECT_NEAR(d.shape / d.spriteShape, 1.0f, kShapeTolerance) << path << " is squashed";
    }
    ASSERT_FALSE(background.empty()) << "no background picture";
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            // A grid of 25 x 25 points, from half a pixel inside one edge to half a pixel inside
            // the other: on a width of 1080, x runs from 0.5 to 1079.5. Each point needs just one
            // of the pictures over it.
            const float x = 0.5f + (screen.x - 1) * i / kSteps, y = 0.5f + (screen.y - 1) * j / kSteps;
            const bool covered = std::any_of(background.begin(), background.end(), [&](const Drawn* d) {
                return x >= d->minX && x <= d->maxX && y >= d->minY && y <= d->maxY;
            });
            EXPECT_TRUE(covered) << "the background leaves (" << x << ", " << y << ") bare";
        }

    // Nothing that keeps its shape is distorted, and no picture changes shape with the screen.
    int compared = 0;
    for (const auto& [path, d] : layout.pictures) {
        if (d.keepsShape) {
            EXPECT_NEAR(d.shape / d.spriteShape, 1.0f, kShapeTolerance) << path << " is distorted";
        }
        auto at = reference.pictures.find(path);
        if (at == reference.pictures.end()) continue;
        ++compared;
        // This also holds for pictures that are stretched away from their sprite's shape on
        // purpose: they need not match the sprite, but must look as they do on the phone.
        EXPECT_NEAR(d.shape / at->second.shape, 1.0f, kShapeTolerance)
            << path << " is " << d.shape << " wide per unit of height here, " << at->second.shape
            << " on a phone";
    }
    // Pictures without a partner were skipped above; here they make the count fall short.
    EXPECT_EQ(compared, static_cast<int>(layout.pictures.size())) << "the phone shows the same pictures";
    // Keeps a scene that drew next to nothing from passing for lack of anything to compare.
    EXPECT_GE(compared, 5);

    // What a child plays with is on the screen.
    for (const std::string& path : c.scene->onScreen) {
        auto at = layout.bounds.find(path);
        ASSERT_NE(at, layout.bounds.end()) << path << " is missing";
        const auto& b = at->second;
        // Half a pixel of slack on each side absorbs rounding for objects that sit right on the
        // edge.
        EXPECT_TRUE(b[0] >= -0.5f && b[1] >= -0.5f && b[2] <= screen.x + 0.5f && b[3] <= screen.y + 0.5f)
            << path << " reaches off the screen: " << b[0] << ", " << b[1] << " to " << b[2] << ", " << b[3];
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenShapeContentTest, ::testing::ValuesIn(ContentCases()),
                         [](const ::testing::TestParamInfo<ContentCase>& info) {
                             return std::string(info.param.scene->scene) + "_" + info.param.shape.name;
                         });

}  // namespace
}  // namespace Velmora
