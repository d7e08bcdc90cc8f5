// The sprite index the content build writes next to the art: lookups by folder, read once, and
// every way the file can be wrong giving one error and no sprites.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "support/FileText.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Gives each test its own content folder on disk, so that a real index file can be written, read
// and replaced.
class SpriteIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs at the same time apart. A parameterized name holds a
        // slash, as in OneErrorAndNoSprites/Missing, which adds a folder level that
        // create_directories makes as well.
        m_dir = fs::temp_directory_path() / ("velmora-sprite-index-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        // The index lives in art, and a file stream does not create missing folders.
        fs::create_directories(m_dir / "art");
    }
    void TearDown() override {
        // With an error_code a failed removal is not thrown, so clean-up does not fail a test that
        // passed.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        fs::remove_all(m_dir.string() + "_outside", ec);
    }
    void WriteIndex(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a catalog reads it. An older index is replaced.
        std::ofstream(m_dir / SpriteCatalog::kIndexFile) << text;
    }

    fs::path m_dir;
};

TEST_F(SpriteIndexTest, AFolderGivesItsOwnSpritesSortedByNameAndNotThoseOfFoldersInside) {
    WriteIndex(R"({"format": "velmora-sprites/1", "folders": {
        "art/toppings": ["art/toppings/star", "art/toppings/cherry", "art/toppings/mint"],
        "art/toppings/big": ["art/toppings/big/cherry"],
        "art": ["art/cup"]}})");
    LogCapture log;
    SpriteCatalog catalog;
    catalog.SetContentFolder(m_dir);
    // The index lists star first, and the result comes back sorted. big/cherry is left out
    // although its path starts with the folder's.
    EXPECT_EQ(catalog.SpritesInFolder("art/toppings"),
              (Strings{"art/toppings/cherry", "art/toppings/mint", "art/toppings/star"}));
    EXPECT_EQ(catalog.SpritesInFolder("art/toppings/big"), Strings{"art/toppings/big/cherry"});
    EXPECT_EQ(catalog.SpritesInFolder("art"), Strings{"art/cup"});
    // Exact folders only.
    EXPECT_TRUE(catalog.SpritesInFolder("art/Toppings").empty());
    EXPECT_TRUE(catalog.SpritesInFolder("art/toppings/").empty());
    EXPECT_TRUE(catalog.SpritesInFolder("art/top").empty());
    EXPECT_TRUE(catalog.SpritesInFolder("").empty());
    // An unknown folder is an empty answer, not a fault: nothing is logged and IndexProblem stays
    // empty.
    EXPECT_EQ(catalog.IndexProblem(), "");
    EXPECT_EQ(log.Lines().size(), 0u);
}

// The index is read at the first lookup and kept; a new content folder reads its own.
TEST_F(SpriteIndexTest, TheIndexIsReadOnceForEachContentFolder) {
    WriteIndex(R"({"format": "velmora-sprites/1", "folders": {"art": ["art/cup"]}})");
    SpriteCatalog catalog;
    catalog.SetContentFolder(m_dir);
    EXPECT_EQ(catalog.SpritesInFolder("art"), Strings{"art/cup"});
    WriteIndex(R"({"format": "velmora-sprites/1", "folders": {"art": ["art/bowl"]}})");
    EXPECT_EQ(catalog.SpritesInFolder("art"), Strings{"art/cup"});
    // Setting even the same path again drops the kept index, so the new file is read.
    catalog.SetContentFolder(m_dir);
    EXPECT_EQ(catalog.SpritesInFolder("art"), Strings{"art/bowl"});
}

// A catalog that is never asked for a folder never reads the index: no complaint about one
// that is missing.
TEST_F(SpriteIndexTest, NoLookupNoRead) {
    LogCapture log;
    {
        // The inner scope ends the catalog before the count, so an error logged by its destructor
        // would be seen too.
        SpriteCatalog catalog;
        catalog.SetContentFolder(m_dir);
        EXPECT_FALSE(catalog.NativeSize("art/cup").has_value());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadIndex {
    const char* name;
    const char* text;    // nullptr: no index file at all
    const char* reason;  // part of the one error
};

void PrintTo(const BadIndex& c, std::ostream* os) {
    *os << c.name;
}

class BadSpriteIndexTest : public SpriteIndexTest, public ::testing::WithParamInterface<BadIndex> {};

// Two lookups but one error: the failure is reported once and not again for the second folder. The
// same reason has to appear in the log and in IndexProblem.
TEST_P(BadSpriteIndexTest, OneErrorAndNoSprites) {
    const BadIndex& c = GetParam();
    if (c.text) WriteIndex(c.text);
    LogCapture log;
    SpriteCatalog catalog;
    catalog.SetContentFolder(m_dir);
    EXPECT_TRUE(catalog.SpritesInFolder("art").empty());
    EXPECT_TRUE(catalog.SpritesInFolder("art/toppings").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("art/sprites.json: "), 1);
    EXPECT_EQ(log.CountContaining(c.reason), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.CountContaining("no sprite can be found by its folder"), 1);
    EXPECT_NE(catalog.IndexProblem().find(c.reason), std::string::npos) << catalog.IndexProblem();
}

// 300 brackets pass the limit of 256. The table below keeps a pointer into this string, so it must
// be built first and left unchanged.
const std::string kDeep(300, '[');
// Reasons give the place in the file as a path with list entries counted from 0: in ["art/cup", 7]
// the bad entry is /folders/art/1. From NoFormat to FolderLeavingTheContent each index is valid
// JSON with one fault, so the reason must come from that fault.
const BadIndex kBadIndexes[] = {
    BadIndex{"Missing", nullptr, "file not found (the content build writes it)"},
    BadIndex{"NotJson", "{\"format\": ", "not valid JSON"},
    BadIndex{"NotAnObject", "[]", "expected an object, got an array"},
    BadIndex{"NoFormat", R"({"folders": {}})", "/format: expected \"velmora-sprites/1\""},
    BadIndex{"OtherFormat", R"({"format": "velmora-sprites/2", "folders": {}})", "/format: expected"},
    BadIndex{"NoFolders", R"({"format": "velmora-sprites/1"})", "/folders: expected an object of folders"},
    BadIndex{"FolderNotAList", R"({"format": "velmora-sprites/1", "folders": {"art": "art/cup"}})",
             "/folders/art: expected an array of sprite paths"},
    BadIndex{"EntryNotAString", R"({"format": "velmora-sprites/1", "folders": {"art": ["art/cup", 7]}})",
             "/folders/art/1: expected a sprite path"},
    BadIndex{"EntryOfAnotherFolder",
             R"({"format": "velmora-sprites/1", "folders": {"art/toppings": ["art/cup"]}})",
             "\"art/cup\" is not a sprite directly in art/toppings"},
    BadIndex{"EntryOfAFolderInside", R"({"format": "velmora-sprites/1", "folders": {"art": ["art/a/b"]}})",
             "\"art/a/b\" is not a sprite directly in art"},
    BadIndex{"FolderLeavingTheContent",
             R"({"format": "velmora-sprites/1", "folders": {"../art": ["../art/cup"]}})",
             "/folders/../art: not a folder inside the content folder"},
    BadIndex{"NestedTooDeep", kDeep.c_str(), "nested deeper than 256"},
};

INSTANTIATE_TEST_SUITE_P(EveryFault, BadSpriteIndexTest, ::testing::ValuesIn(kBadIndexes),
                         [](const ::testing::TestParamInfo<BadIndex>& info) {
                             return std::string(info.param.name);
                         });

// What is not a plain file of a sensible size inside the content folder is not read.
TEST_F(SpriteIndexTest, AnIndexThatIsNotAPlainFileInsideTheContentIsNotRead) {
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {{"folder", "a folder, not a file"},
                 {"fifo", "not a regular file"},
                 {"link", "leads outside the content folder"},
                 {"huge", "larger than"}};
    const fs::path index = m_dir / SpriteCatalog::kIndexFile;
    // This sibling's path starts with the same characters as m_dir, so a plain text prefix check
    // would take it for inside. Its index is valid, so following the link would find art/x and
    // fail the empty check.
    const fs::path outside = m_dir.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "sprites.json")
        << R"({"format": "velmora-sprites/1", "folders": {"art": ["art/x"]}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears what the case before left. For a symlink this removes the link and not its
        // target; if the link stayed, the huge case would write through it.
        fs::remove_all(index, ec);
        if (std::string(c.name) == "folder") fs::create_directories(index);
        if (std::string(c.name) == "fifo") {
            // Opening a fifo for reading normally waits for a writer, and there is none here, so a
            // catalog that opened it that way would hang the test.
            ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
        }
        if (std::string(c.name) == "link") fs::create_symlink(outside / "sprites.json", index);
        if (std::string(c.name) == "huge") {
            std::ofstream(index) << "{";
            // One byte over the limit. Growing the file this way fills the rest with zeros, so no
            // large text has to be built.
            fs::resize_file(index, SpriteCatalog::kMaxIndexBytes + 1);
        }
        LogCapture log;
        SpriteCatalog catalog;
        catalog.SetContentFolder(m_dir);
        EXPECT_TRUE(catalog.SpritesInFolder("art").empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(c.reason), 1);
    }
}

// The built content carries an index that lists exactly the PNGs the build put there.
TEST(BuiltSpriteIndexTest, ListsEveryBuiltPictureUnderItsFolder) {
    const fs::path content = VELMORA_CONTENT_DIR;
    const Json index = Velmora::Testing::ReadJson(content / SpriteCatalog::kIndexFile);
    EXPECT_EQ(index.value("format", ""), SpriteCatalog::kIndexFormat);
    std::set<std::string> built;
    // art/toppings/star.png becomes art/toppings/star, the form the index uses, with forward
    // slashes whatever the platform.
    for (const auto& entry : fs::recursive_directory_iterator(content))
        if (entry.path().extension() == ".png")
            built.insert(fs::relative(entry.path(), content).replace_extension().generic_string());
    // With no PNGs found, two empty sets would match below and prove nothing.
    ASSERT_FALSE(built.empty());

    LogCapture log;
    SpriteCatalog catalog;
    catalog.SetContentFolder(content);
    std::set<std::string> listed;
    std::set<std::string> folders;
    // Lookups take exact folders only, so each picture's own folder is asked for.
    for (const std::string& sprite : built) folders.insert(fs::path(sprite).parent_path().generic_string());
    for (const std::string& folder : folders) {
        const Strings& sprites = catalog.SpritesInFolder(folder);
        EXPECT_TRUE(std::is_sorted(sprites.begin(), sprites.end())) << folder;
        listed.insert(sprites.begin(), sprites.end());
    }
    // Equal sets catch both a picture missing from its folder's list and a listed one with no
    // file.
    EXPECT_EQ(listed, built);
    EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace Velmora::Platform
