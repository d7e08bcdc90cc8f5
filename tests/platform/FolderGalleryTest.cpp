/*
 * Checks that FolderGallery stores a picture byte for byte under its given name, and that a
 * failure costs one warning and leaves nothing behind. The fixture gives each test its own folder
 * and lists what a gallery's folder holds, hidden files included. A parameterised suite builds
 * obstacles on disk before saving, and compares the listing before and after. A second one passes
 * plain values to PicturesFolder to check the order in which its sources are tried.
 */
#include "platform/FolderGallery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"
#include "support/FileText.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

class FolderGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name contains a slash, as in "…NoLeftover/FolderIsAFile", so this
        // can be two levels deep. That is why create_directories is used below.
        m_dir = fs::temp_directory_path() / ("velmora-gallery-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Every entry of a folder, hidden ones (temporary files) included.
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist or cannot be opened gives an empty list
        // instead of an exception. The obstacle tests rely on this when the gallery's folder can
        // never be made.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path m_dir;
    // Contains a carriage return, line feeds, a zero and 0xFF, which copying as text or as a C
    // string would damage.
    const std::vector<std::uint8_t> m_png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 1, 2, 0xFF};
};

TEST_F(FolderGalleryTest, KeepsTheBytesUnderTheNameInAFolderItMakes) {
    // Neither level of this path exists yet; saving has to create both.
    FolderGallery gallery(m_dir / "Pictures" / "Treatworks");
    LogCapture log;
    ASSERT_TRUE(gallery.SavePicture("treat_1.png", m_png));
    const std::string kept = Testing::ReadText(m_dir / "Pictures" / "Treatworks" / "treat_1.png");
    EXPECT_EQ(kept, std::string(m_png.begin(), m_png.end()));
    EXPECT_EQ(Entries(m_dir / "Pictures" / "Treatworks"), std::vector<std::string>{"treat_1.png"})
        << "no temporary file is left beside it";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// A folder that cannot take the picture is one warning, no file and no temporary file left.
struct UnwritableCase {
    std::string name;
    // Makes the obstacle under the test's folder; returns the gallery's folder.
    fs::path (*make)(const fs::path& dir);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it, a failure would print the struct's raw bytes.
void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderGalleryUnwritableTest : public FolderGalleryTest,
                                    public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(FolderGalleryUnwritableTest, IsOneWarningNoFileAndNoLeftover) {
    const fs::path folder = GetParam().make(m_dir);
    // Taken after the obstacle is in place: empty when the folder cannot exist, and just
    // "photo.png" when a folder has that name.
    const std::vector<std::string> before = Entries(folder);
    FolderGallery gallery(folder);
    LogCapture log;
    EXPECT_FALSE(gallery.SavePicture("photo.png", m_png));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("the picture was not kept"));
    EXPECT_EQ(Entries(folder), before) << "nothing half-written is left";
    // Asks for a regular file and not for mere existence, because in one case "photo.png" does
    // exist, as a folder.
    EXPECT_FALSE(fs::is_regular_file(folder / "photo.png"));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FolderGalleryUnwritableTest,
                         ::testing::Values(UnwritableCase{"FolderIsAFile",
                                                          [](const fs::path& dir) {
                                                              // A file named "Pictures" makes it impossible to
                                                              // create "Treatworks" below it, so saving fails
                                                              // before there is a folder to write in.
                                                              std::ofstream(dir / "Pictures")
                                                                  << "a file where the folder should be";
                                                              return dir / "Pictures" / "Treatworks";
                                                          }},
                                           UnwritableCase{"NameTakenByAFolder",
                                                          [](const fs::path& dir) {
                                                              // The temporary file is written, then the
                                                              // rename onto the folder fails.
                                                              fs::create_directories(dir / "g" / "photo.png" /
                                                                                     "inside");
                                                              return dir / "g";
                                                          }}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                             // Becomes part of the test's name, so GoogleTest needs it to be
                             // unique and made of letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(FolderGalleryTest, ANameThatIsNoPlainFileNameIsRefusedWithOneWarning) {
    FolderGallery gallery(m_dir / "g");
    // The first name would land beside the gallery's folder, the second in a subfolder, the third
    // would be hidden, and the last names no file.
    for (const char* name : {"../up.png", "sub/dir.png", ".hidden.png", ""}) {
        LogCapture log;
        EXPECT_FALSE(gallery.SavePicture(name, m_png)) << name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << name;
    }
    EXPECT_FALSE(fs::exists(m_dir / "up.png"));
    // The gallery's folder is missing too, so a name is refused before anything is created.
    EXPECT_FALSE(fs::exists(m_dir / "g"));
}

// Where a desktop keeps the user's pictures.
struct PicturesCase {
    std::string name;
    // A null here or in home stands for an unset variable, and a null config for a missing
    // user-dirs.dirs.
    const char* xdg;
    const char* home;
    const char* config;  // user-dirs.dirs
    std::string expected;
};

void PrintTo(const PicturesCase& c, std::ostream* os) {
    *os << c.name;
}

class PicturesFolderTest : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesFolderTest, ComesFromTheEnvironmentTheUserDirsFileOrHome) {
    const PicturesCase& c = GetParam();
    // All three sources are arguments, so the cases need neither the real environment nor a file
    // on disk.
    EXPECT_EQ(FolderGallery::PicturesFolder(c.xdg, c.home, c.config), fs::path(c.expected));
}

// The wanted key comes after a comment and another key, so the search must go past lines that do
// not match.
constexpr const char* kUserDirs =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

// The order is: an absolute environment value, the key in user-dirs.dirs with $HOME replaced by
// the given home, "Pictures" under home, and lastly a bare relative "Pictures". The relative
// "pics" is skipped and the file's entry is used. A commented-out entry counts as none, so that
// case falls through to home.
INSTANTIATE_TEST_SUITE_P(
    Sources, PicturesFolderTest,
    ::testing::Values(PicturesCase{"EnvironmentFirst", "/srv/pics", "/home/ann", kUserDirs, "/srv/pics"},
                      PicturesCase{"RelativeEnvironmentIgnored", "pics", "/home/ann", kUserDirs,
                                   "/home/ann/Bilder"},
                      PicturesCase{"UserDirsUnderHome", nullptr, "/home/ann", kUserDirs, "/home/ann/Bilder"},
                      PicturesCase{"UserDirsAbsolute", nullptr, "/home/ann",
                                   "XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
                      PicturesCase{"UserDirsCommentedOut", nullptr, "/home/ann",
                                   "# XDG_PICTURES_DIR=\"/nowhere\"\n", "/home/ann/Pictures"},
                      PicturesCase{"UserDirsWithoutTheKey", nullptr, "/home/ann",
                                   "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann/Pictures"},
                      PicturesCase{"NoUserDirsFile", nullptr, "/home/ann", nullptr, "/home/ann/Pictures"},
                      PicturesCase{"NoHome", nullptr, nullptr, nullptr, "Pictures"}),
    [](const ::testing::TestParamInfo<PicturesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Velmora::Platform
