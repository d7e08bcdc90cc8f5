// Photos of the screen: taken at the end of the frame from what the renderer drew, PNG encoded,
// carried as Base64 to the gallery plugin and kept under prefix + GUID + ".png".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "native/CAndroidCamera.h"
#include "native/CIosCamera.h"
#include "native/CNativeGallery.h"
#include "platform/Base64.h"
#include "platform/FolderGallery.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/RecordingGallery.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"
#include "pretend/components/PtdScreenCapture.h"
#include "support/FixtureSceneTest.h"

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::RecordingGallery;

// The world's screen and the renderer both get this size, so a photo and the pixels read from the
// renderer can be compared byte by byte.
constexpr int kSide = 200;  // the screen's pixels: small enough to be quick, big enough to show

// A decoded picture, four bytes per pixel in the order red, green, blue, alpha.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Uses EXPECT because ASSERT_ macros cannot leave a function that returns a value. After a failed
// decode the test goes on with whatever was filled in.
Decoded DecodePng(const std::vector<std::uint8_t>& png) {
    Decoded d;
    EXPECT_TRUE(Platform::PngCodec::Decode(png, d.width, d.height, d.rgba));
    return d;
}

// The mean of the second byte of each pixel, from 0 to 255. Two pixels with green 10 and 30 are
// read at indexes 1 and 5: the sum 40 over 8 / 4 = 2 pixels gives 20. An empty picture gives 0
// instead of a division by zero.
double MeanGreen(const std::vector<std::uint8_t>& rgba) {
    double sum = 0;
    for (std::size_t i = 1; i < rgba.size(); i += 4) sum += rgba[i];
    return rgba.empty() ? 0.0 : sum / static_cast<double>(rgba.size() / 4);
}

// The GUID and ".png" that follow the prefix; false when the name is not made that way.
bool HasPrefixGuidPng(const std::string& name, const std::string& prefix) {
    // A GUID in text is 32 digits and 4 hyphens, and \".png\" adds 4 more, so \"photo_\" needs 6 +
    // 36 + 4 = 46 characters. The length is checked first, which keeps the positions used below
    // inside the name.
    if (name.size() != prefix.size() + 36 + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - 4, 4, ".png") != 0) return false;
    const std::string guid = name.substr(prefix.size(), 36);
    // Writing the parsed value out again and comparing rejects every spelling but the one ToString
    // uses.
    auto parsed = Platform::Guid::Parse(guid);
    return parsed && parsed->ToString() == guid;  // lower case, 8-4-4-4-12
}

class CaptureTest : public FixtureSceneTest {
protected:
    CaptureTest() : FixtureSceneTest("capture") {}

    // The recording gallery is in place before the scene opens. The renderer comes after it, and
    // both hooks are set before the first frame, so the frames stepped here are already drawn.
    void SetUp() override {
        FixtureSceneTest::SetUp();
        auto gallery = std::make_unique<RecordingGallery>();
        // Kept before the move, since the context owns the gallery afterwards. A test that
        // installs another gallery must no longer read m_gallery.
        m_gallery = gallery.get();
        m_context.InstallGallery(std::move(gallery));
        Open("stage");
        m_world->SetScreenSize({kSide, kSide});
        m_renderer = std::make_unique<Platform::SdlRenderer>(kSide, kSide);
        ASSERT_TRUE(m_renderer->IsValid());
        // Both hooks reach the renderer through this fixture: the first draws the world, the
        // second hands that drawing to whoever takes a photo.
        m_world->SetRenderCallback([this] { m_renderer->Render(*m_world); });
        m_world->SetScreenReader([this](Platform::Texture2D& out) { return m_renderer->ReadInto(out); });
        Step(3);  // the ball rolls: every frame differs from the one before
    }
    // The world's hooks use the renderer, so the world has to go before it. The base fixture
    // cleans up last.
    void TearDown() override {
        m_world.reset();
        m_renderer.reset();
        FixtureSceneTest::TearDown();
    }

    // The drawing of the frame just stepped, as the headless run's screenshot reads it.
    std::vector<std::uint8_t> FramePixels() const {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(m_renderer->ReadPixels(rgba));
        return rgba;
    }

    RecordingGallery* m_gallery = nullptr;
    std::unique_ptr<Platform::SdlRenderer> m_renderer;
};

TEST_F(CaptureTest, APhotoIsTheDrawingOfTheFrameItWasAskedInWithoutTheFlashThatAnswersIt) {
    // Measured before the request, as the green of a screen without a flash.
    const double greenBefore = MeanGreen(FramePixels());
    Send("ev_photo");
    EXPECT_TRUE(m_gallery->Pictures().empty()) << "the photo waits for the end of the frame";
    Step();
    // Read before any further step, because the next frame draws over these pixels.
    const std::vector<std::uint8_t> asked = FramePixels();
    ASSERT_EQ(m_gallery->Pictures().size(), 1u);
    const Decoded photo = DecodePng(m_gallery->Pictures()[0].png);
    EXPECT_EQ(photo.width, kSide);
    EXPECT_EQ(photo.height, kSide);
    EXPECT_TRUE(photo.rgba == asked) << "the photo shows the frame it was taken in";
    // The ball stays whole on the screen wherever it rolls, so only the flash could add green.
    EXPECT_NEAR(MeanGreen(photo.rgba), greenBefore, 0.5) << "no flash in the photo";
    EXPECT_EQ(Heard().Count("camera/ev_photo_taken"), 1);

    // The flash answers the photo in the frames after it; the frame after differs already.
    Step(2);
    EXPECT_FALSE(FramePixels() == photo.rgba);
    // The margin is ten times the 0.5 allowed above, so the small change of a rolling ball cannot
    // pass for a flash.
    EXPECT_GT(MeanGreen(FramePixels()), MeanGreen(photo.rgba) + 5.0)
        << "the white flash shows after the photo";
    EXPECT_EQ(m_gallery->Pictures().size(), 1u) << "one photo for one request";
}

// Both names share one prefix, so only the GUID keeps them apart. Both pictures equal the same
// frame, which shows that neither request is put off to the next one.
TEST_F(CaptureTest, TwoPhotosAskedInOneFrameAreTwoFilesWithTwoNamesOfOnePrefix) {
    Send("ev_two");  // both capture components of the camera listen to it
    Step();
    const std::vector<std::uint8_t> frame = FramePixels();
    ASSERT_EQ(m_gallery->Pictures().size(), 2u);
    const auto& a = m_gallery->Pictures()[0];
    const auto& b = m_gallery->Pictures()[1];
    EXPECT_NE(a.fileName, b.fileName);
    EXPECT_TRUE(HasPrefixGuidPng(a.fileName, "photo_")) << a.fileName;
    EXPECT_TRUE(HasPrefixGuidPng(b.fileName, "photo_")) << b.fileName;
    EXPECT_TRUE(DecodePng(a.png).rgba == frame);
    EXPECT_TRUE(DecodePng(b.png).rgba == frame);
}

// With no prefix the whole name is 40 characters, the GUID and the ending. This event is answered
// by the PlainCamera object, whose prefix the bad prefix tests change.
TEST_F(CaptureTest, AnEmptyPrefixGivesTheGuidAndPngOnly) {
    Send("ev_plain");
    Step();
    ASSERT_EQ(m_gallery->Pictures().size(), 1u);
    EXPECT_TRUE(HasPrefixGuidPng(m_gallery->Pictures()[0].fileName, "")) << m_gallery->Pictures()[0].fileName;
}

TEST_F(CaptureTest, APhotoIsOpaqueRgbWhateverAlphaTheDrawingLeft) {
    Send("ev_photo");
    Step();
    ASSERT_EQ(m_gallery->Pictures().size(), 1u);
    const Decoded photo = DecodePng(m_gallery->Pictures()[0].png);
    // Without this an empty picture would pass, since the loop would check nothing.
    ASSERT_FALSE(photo.rgba.empty());
    // Alpha is the fourth byte of each pixel, hence the start at 3. The assertion stops at the
    // first bad pixel instead of reporting up to 40,000 of them.
    for (std::size_t i = 3; i < photo.rgba.size(); i += 4)
        ASSERT_EQ(photo.rgba[i], 0xFF) << "pixel " << i / 4;
}

// A prefix that would not make a plain file name is said once, naming the object and the
// component, and nothing is photographed; the scene goes on.
struct BadPrefixCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores. The prefix itself could not serve.
    std::string name;
    std::string prefix;
};

// GoogleTest finds this by argument type and prints the name in its messages, not the raw bytes of
// the struct.
void PrintTo(const BadPrefixCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes through WithParamInterface because CaptureTest is already a test class.
// TestWithParam would bring in a second Test base.
class CaptureBadPrefixTest : public CaptureTest, public ::testing::WithParamInterface<BadPrefixCase> {};

TEST_P(CaptureBadPrefixTest, IsOneWarningAndNoPhoto) {
    auto* camera = Find("Canvas/Main/PlainCamera")->GetBehaviour<Pretend::PtdScreenCapture>();
    ASSERT_NE(camera, nullptr);
    // Changed on the live component after the scene has started, so the warning has to come from
    // the request and not from loading.
    camera->m_fileName = GetParam().prefix;
    LogCapture log;
    Send("ev_plain");
    Step(2);
    EXPECT_TRUE(m_gallery->Pictures().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("PtdScreenCapture on Canvas/Main/PlainCamera")) << "names the object";
    EXPECT_FALSE(Pretend::PtdScreenCapture::PrefixProblem(GetParam().prefix).empty())
        << "and --check says so";
}

// Four of the prefixes are wrong by a single character: a slash, a leading dot, a backslash, a
// line break. The climbing one joins dots and a slash. The long one makes a name of 250 + 36 + 4 =
// 290 characters, beyond the 255 bytes that common file systems allow.
INSTANTIATE_TEST_SUITE_P(Prefixes, CaptureBadPrefixTest,
                         ::testing::Values(BadPrefixCase{"UpOneFolder", "../photo_"},
                                           BadPrefixCase{"IntoAFolder", "photos/treat_"},
                                           BadPrefixCase{"Hidden", ".photo_"},
                                           BadPrefixCase{"Backslash", "a\\b"},
                                           BadPrefixCase{"ControlCharacter", "line\nbreak"},
                                           BadPrefixCase{"TooLong", std::string(250, 'a')}),
                         [](const ::testing::TestParamInfo<BadPrefixCase>& info) { return info.param.name; });

TEST_F(CaptureTest, AGalleryFolderThatCannotBeWrittenIsOneWarningAndThePlayGoesOn) {
    std::filesystem::create_directories(m_dir / "Pictures");
    { std::ofstream(m_dir / "Pictures" / "Treatworks") << "a file where the folder should be"; }
    // The gallery's folder lies below a path that is a regular file, so it cannot be created,
    // whatever rights the test runs with.
    m_context.InstallGallery(
        std::make_unique<Platform::FolderGallery>(m_dir / "Pictures" / "Treatworks" / "x"));
    LogCapture log;
    Send("ev_photo");
    Step();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Heard().Count("camera/ev_photo_taken"), 1) << "the flash still answers the button";
    // The scene goes on, and the next photo with a gallery that works is kept.
    const fs::path good = m_dir / "good";
    m_context.InstallGallery(std::make_unique<Platform::FolderGallery>(good));
    Send("ev_photo");
    Step(4);
    std::vector<fs::path> kept;
    // The test does not create this folder, and the iterator throws if it is missing, so the
    // gallery has to have made it.
    for (const auto& e : fs::directory_iterator(good)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(HasPrefixGuidPng(kept[0].filename().string(), "photo_"));
    // Still the one from the first photo: the second adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(CaptureTest, WithNothingDrawingTheWorldThereIsOneWarningAndNoPhoto) {
    // Takes away the reader that SetUp installed, which leaves a photo nothing to read from.
    m_world->SetScreenReader(nullptr);
    LogCapture log;
    Send("ev_photo");
    Step(2);
    EXPECT_TRUE(m_gallery->Pictures().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("nothing draws this screen"));
}

TEST_F(CaptureTest, ACameraMayBeGoneBeforeItsPhotoIsTaken) {
    {
        // The camera is destroyed at the closing brace while its task still waits for the end of
        // the frame. The task may not go back to the camera after that, yet the file name has to
        // carry its prefix.
        Native::CAndroidCamera camera("gone_");
        m_world->StartTask(*Comp<Pretend::PtdObject>("Camera"), camera.CaptureScreen(*m_world));
    }
    Step();
    ASSERT_EQ(m_gallery->Pictures().size(), 1u);
    EXPECT_TRUE(HasPrefixGuidPng(m_gallery->Pictures()[0].fileName, "gone_"));
}

TEST_F(CaptureTest, TheIosCameraReadsTheScreenAndKeepsNothing) {
    bool read = false;
    // Replaces the fixture's reader with one that also notes that it ran. It holds a reference to
    // a local variable, so no frame may be stepped after the test body ends.
    m_world->SetScreenReader([this, &read](Platform::Texture2D& out) {
        read = true;
        return m_renderer->ReadInto(out);
    });
    Native::CIosCamera camera;
    m_world->StartTask(*Comp<Pretend::PtdObject>("Camera"), camera.CaptureScreen(*m_world));
    EXPECT_FALSE(read) << "not before the end of the frame";
    Step();
    EXPECT_TRUE(read);
    EXPECT_TRUE(m_gallery->Pictures().empty());
}

// --- the gallery plugin's call ---

TEST(NativeGalleryTest, TheBase64TextOfAPngDecodesBackToTheSameBytesInTheGallery) {
    Platform::GameContext context;
    auto owned = std::make_unique<RecordingGallery>();
    // Taken before the move. The gallery stays at the same address, now owned by the context.
    RecordingGallery& gallery = *owned;
    context.InstallGallery(std::move(owned));
    // A real picture's PNG, with bytes of every value in it somewhere.
    std::vector<std::uint8_t> rgba(64 * 48 * 4);
    // Mixes the position with its higher bits, so that rows do not simply repeat. At i = 100 it is
    // 3700 ^ 3 = 3703, whose low byte is 119.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 5));
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(Platform::PngCodec::Encode(rgba.data(), 64, 48, 64 * 4, png));
    const std::string text = Platform::Base64::Encode(png);

    Native::CNativeGallery::SaveScreenshot(context, text, "round_trip.png");
    ASSERT_EQ(gallery.Pictures().size(), 1u);
    EXPECT_EQ(gallery.Pictures()[0].fileName, "round_trip.png");
    // Compares the PNG bytes and not the pixels, so decoding the picture and encoding it anew on
    // the way would not do.
    EXPECT_TRUE(gallery.Pictures()[0].png == png);
}

TEST(NativeGalleryTest, TextThatIsNotBase64IsOneWarningAndNothingKept) {
    Platform::GameContext context;
    auto owned = std::make_unique<RecordingGallery>();
    RecordingGallery& gallery = *owned;
    context.InstallGallery(std::move(owned));
    LogCapture log;
    // The space and the exclamation mark are outside the Base64 alphabet.
    Native::CNativeGallery::SaveScreenshot(context, "not base64!", "bad.png");
    EXPECT_TRUE(gallery.Pictures().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Velmora::Testing
