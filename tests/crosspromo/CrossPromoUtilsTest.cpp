// Names of stored icons from catalogue addresses, and reading the stored icons back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "crosspromo/CrossPromoUtils.h"
#include "platform/AppEnvironment.h"
#include "platform/Texture2D.h"
#include "platform/UtcClock.h"

namespace CrossPromo {
namespace {

namespace fs = std::filesystem;

// `plain` is the verdict on the extracted file name, not on the address it came from.
struct NameCase {
    const char* name;
    const char* address;
    const char* fileName;
    bool plain;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

// The two functions work in sequence: GetFileName only cuts the name out and hands on even ".."
// unchanged, and IsPlainFileName then decides whether it may be used. A caller that skips the
// second step gets no protection from the first.
TEST_P(FileNameTest, LastSegmentWithoutRawMarkerAndWhetherItMayBeStored) {
    const NameCase& c = GetParam();
    const std::string fileName = CrossPromoUtils::GetFileName(c.address);
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(CrossPromoUtils::IsPlainFileName(fileName), c.plain);
}

const std::string kLongName = std::string(97, 'a') + ".png";  // 101 characters

// Only the raw marker is removed, wherever it stands: "x?raw=1.png?raw=1" becomes "x.png", while
// "?v=2" stays and its question mark makes the name not plain. Backslashes do not split segments
// and percent escapes are not decoded; such names come out as written and are refused for those
// characters.
INSTANTIATE_TEST_SUITE_P(
    Addresses, FileNameTest,
    ::testing::Values(NameCase{"plain", "https://cdn.example.com/apps/icon.png", "icon.png", true},
                      NameCase{"raw_marker", "https://github.com/o/r/blob/main/icon.png?raw=1", "icon.png", true},
                      NameCase{"raw_marker_twice", "http://h/a/x?raw=1.png?raw=1", "x.png", true},
                      NameCase{"no_folder", "icon-2_b.PNG", "icon-2_b.PNG", true},
                      NameCase{"other_query", "http://h/icon.png?v=2", "icon.png?v=2", false},
                      NameCase{"trailing_slash", "http://h/icons/", "", false},
                      NameCase{"dot_dot", "http://h/..", "..", false},
                      NameCase{"hidden_file", "http://h/.profile", ".profile", false},
                      NameCase{"backslash_climb", "http://h/..\\..\\evil.png", "..\\..\\evil.png", false},
                      NameCase{"space", "http://h/my icon.png", "my icon.png", false},
                      NameCase{"percent_escape", "http://h/%2e%2e", "%2e%2e", false},
                      NameCase{"not_ascii", "http://h/ic\xc3\xb4ne.png", "ic\xc3\xb4ne.png", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(FileNameLengthTest, AHundredCharactersAtMost) {
    // Dropping one letter leaves 96 + 4 = 100 characters, the longest name allowed; the full 101
    // is the first one refused.
    EXPECT_TRUE(CrossPromoUtils::IsPlainFileName(kLongName.substr(1)));
    EXPECT_FALSE(CrossPromoUtils::IsPlainFileName(kLongName));
}

class LoadTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side out of each other's folder.
        m_dir = fs::temp_directory_path() /
                ("treatworks-crosspromo-utils-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers go first, because an earlier run that was cut short may have had the same id;
        // only then is the folder tree made and given to the environment.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "crosspromo");
        m_env.SetDataFolder(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Binary mode keeps the picture's bytes as they are on every platform. The temporary stream
    // closes at the end of the statement, so the file is complete before anything reads it.
    void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    fs::path m_dir;
    Velmora::Platform::AppEnvironment m_env;
};

TEST_F(LoadTextureTest, ReadsAStoredPictureAndNothingElse) {
    // Width and height differ so that a mix-up of the two would show in the checks below.
    const auto png = Velmora::Platform::Texture2D(3, 2, {0, 1, 0, 1}).EncodeToPng();
    Write(m_dir / "crosspromo" / "green.png", std::string(png.begin(), png.end()));
    Write(m_dir / "crosspromo" / "text.png", "not a picture");
    // A sound picture, so the nullptr for "../outside.png" cannot be put down to its content. In
    // the same way folder.png has a plain name and exists, but is a directory.
    Write(m_dir / "outside.png", std::string(png.begin(), png.end()));
    fs::create_directories(m_dir / "crosspromo" / "folder.png");

    auto green = CrossPromoUtils::LoadTexture(m_env, "green.png");
    // Stops the test here on null, as the next lines dereference the pointer.
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->Width(), 3);
    EXPECT_EQ(green->Height(), 2);
    EXPECT_EQ(CrossPromoUtils::LoadTexture(m_env, "missing.png"), nullptr);
    EXPECT_EQ(CrossPromoUtils::LoadTexture(m_env, "text.png"), nullptr);
    EXPECT_EQ(CrossPromoUtils::LoadTexture(m_env, "folder.png"), nullptr);
    EXPECT_EQ(CrossPromoUtils::LoadTexture(m_env, "../outside.png"), nullptr) << "a name from outside never climbs";
}

TEST_F(LoadTextureTest, ALinkOutOfTheFolderIsNotFollowed) {
    const auto png = Velmora::Platform::Texture2D(2, 2, {0, 0, 1, 1}).EncodeToPng();
    Write(m_dir / "secret.png", std::string(png.begin(), png.end()));
    // The link's own name is plain and its target is a readable picture, which leaves the link out
    // of the folder as the reason for the refusal.
    fs::create_symlink(m_dir / "secret.png", m_dir / "crosspromo" / "linked.png");
    EXPECT_EQ(CrossPromoUtils::LoadTexture(m_env, "linked.png"), nullptr);
}

TEST(CurrentSecondTest, FollowsTheUtcClock) {
    Velmora::Platform::UtcClock::SetOverride(1'700'000'123);
    EXPECT_EQ(CrossPromoUtils::GetCurrentSecond(), 1'700'000'123);
    // Hands the clock back to real time, for the check below and for later tests in the same
    // process.
    Velmora::Platform::UtcClock::SetOverride(std::nullopt);
    // Real time cannot be compared exactly, so only a lower bound is checked.
    EXPECT_GT(CrossPromoUtils::GetCurrentSecond(), 1'700'000'000);
}

}  // namespace
}  // namespace CrossPromo
