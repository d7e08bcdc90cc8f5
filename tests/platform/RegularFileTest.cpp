/*
 * Exercises RegularFile against a throwaway folder tree on the real file system: what it reads,
 * what it refuses and how it keeps a read inside a confining folder. SetUp builds a sandbox with
 * one file inside its content folder and one beside it, and TearDown deletes it. The tests add
 * links and a FIFO to that tree as they need them, then check the status, bytes and reason that
 * come back.
 */
#include "platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test runs going on at once, and the counter separates the
        // fixtures of one process. A folder left by an earlier process with the same id is cleared
        // first, as create_directories returns false when it makes nothing new.
        static int counter = 0;
        m_sandbox = fs::temp_directory_path() /
                    ("velmora-regular-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_sandbox);
        ASSERT_TRUE(fs::create_directories(m_sandbox / "content" / "scenes"));
        Write(m_sandbox / "outside.txt", "secret");
        Write(m_sandbox / "content" / "scenes" / "menu.json", "{}");
    }
    void TearDown() override {
        // With an error_code a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(m_sandbox, ec);
    }
    static void Write(const fs::path& file, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // this returns.
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path Content() const { return m_sandbox / "content"; }

    fs::path m_sandbox;
};

TEST_F(RegularFileTest, ReadsARegularFileWithinItsLimit) {
    // The limit equals the file's size of 2 bytes, so a file exactly at its limit must still be
    // read.
    RegularFile::Result read = RegularFile::Read(Content() / "scenes" / "menu.json", 2);
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.bytes, "{}");
}

TEST_F(RegularFileTest, RefusesWhatIsNotAFileItCanRead) {
    ASSERT_EQ(::mkfifo((m_sandbox / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        fs::path file;
        std::size_t limit;
        RegularFile::Status status;
    };
    // The file in the "too large" case holds 6 bytes, one more than its limit of 5.
    const Case cases[] = {
        {"missing", m_sandbox / "nothing.json", 100, RegularFile::Status::Missing},
        {"missing folder", m_sandbox / "none" / "x.json", 100, RegularFile::Status::Missing},
        {"folder", Content() / "scenes", 100, RegularFile::Status::NotRegular},
        // A FIFO with no writer would block a plain open for ever.
        {"fifo", m_sandbox / "pipe", 100, RegularFile::Status::NotRegular},
        {"too large", m_sandbox / "outside.txt", 5, RegularFile::Status::TooLarge},
    };
    for (const Case& c : cases) {
        RegularFile::Result read = RegularFile::Read(c.file, c.limit);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_TRUE(read.bytes.empty()) << c.what;
        EXPECT_FALSE(read.reason.empty()) << c.what;
    }
}

TEST_F(RegularFileTest, ALinkMayNotLeadOutOfTheConfiningFolder) {
    fs::create_symlink(m_sandbox / "outside.txt", Content() / "scenes" / "escape.json");
    fs::create_directory_symlink(m_sandbox, Content() / "up");
    fs::create_symlink(Content() / "scenes" / "menu.json", Content() / "alias.json");

    EXPECT_EQ(RegularFile::Read(Content() / "scenes" / "escape.json", 100, Content()).status,
              RegularFile::Status::OutsideFolder);
    EXPECT_EQ(RegularFile::Read(Content() / "up" / "outside.txt", 100, Content()).status,
              RegularFile::Status::OutsideFolder);
    EXPECT_EQ(RegularFile::Read(Content() / ".." / "outside.txt", 100, Content()).status,
              RegularFile::Status::OutsideFolder);
    EXPECT_EQ(RegularFile::Read(Content() / "nothing.json", 100, Content()).status,
              RegularFile::Status::Missing);
    // A link that stays inside is followed; the confining folder may be given with a trailing separator.
    RegularFile::Result alias = RegularFile::Read(Content() / "alias.json", 100, Content() / "");
    ASSERT_TRUE(alias.Ok()) << alias.reason;
    EXPECT_EQ(alias.bytes, "{}");
    // A folder whose name only begins like the content folder's is not inside it.
    ASSERT_TRUE(fs::create_directories(m_sandbox / "content-other"));
    // This path starts with the same characters as the content folder's, so the check has to
    // compare whole path parts.
    Write(m_sandbox / "content-other" / "x.json", "[]");
    EXPECT_FALSE(RegularFile::IsInside(m_sandbox / "content-other" / "x.json", Content()));
    EXPECT_TRUE(RegularFile::IsInside(Content() / "scenes" / "not-yet.json", Content()));
}

}  // namespace
}  // namespace Velmora::Platform
