/*
 * Runs FileSystem against a real directory tree and checks each outcome twice over: through the
 * class itself and through std::filesystem. The fixture gives every test a fresh sandbox with the
 * root one level inside it, and removes it afterwards. Beside returned values, many tests read a
 * LogCapture, because the contract has two halves: a missing file gives none without a log line,
 * while a refused or failed call also logs an error. Such a capture is usually opened after the
 * setup calls, so its counts cover the calls being tested. UtcClock's override fixes the time
 * where names depend on it.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/Log.h"
#include "platform/UtcClock.h"
#include "support/FileText.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts the fixtures made in this process, while the process id keeps test binaries
        // running side by side apart. For process 4711 the first two sandboxes end in "4711-0" and
        // "4711-1".
        static int counter = 0;
        m_sandbox = fs::temp_directory_path() /
                    ("velmora-fs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a run that was killed may have left a folder of this name. It
        // has to go first: create_directories returns false when the folder already exists, and
        // the assertion below would then fail.
        fs::remove_all(m_sandbox);
        // The root is one level down so an escape would land in the sandbox, where it can be seen.
        m_root = m_sandbox / "data";
        ASSERT_TRUE(fs::create_directories(m_root));
        m_files = std::make_unique<FileSystem>(m_root);
    }

    void TearDown() override {
        // The override is static and would outlive the test, giving later tests in the process a
        // frozen clock.
        UtcClock::SetOverride(std::nullopt);
        // With an error code, a failed cleanup does not throw and turn a passed test into a failed
        // one.
        std::error_code ec;
        fs::remove_all(m_sandbox, ec);
    }

    // Lists one level, folders and dot files included, so a forgotten temporary file shows up in
    // any comparison. Directory order is unspecified, hence the sort before comparing with a
    // literal list.
    std::vector<std::string> NamesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FileSystem& Files() { return *m_files; }

    fs::path m_sandbox;
    fs::path m_root;
    std::unique_ptr<FileSystem> m_files;
};

TEST_F(FileSystemTest, TextRoundTripKeepsEveryByte) {
    // The s suffix is needed: it builds the string from the literal's full length. Converted from
    // a plain char pointer, the text would end at the \0 and the last part would not be tested.
    const std::string text = "line one\nline two\r\n\xC3\xA9t\xC3\xA9 \0with nul"s;
    ASSERT_TRUE(Files().WriteText("save.txt", text));
    auto read = Files().ReadText("save.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);

    // Shorter than the earlier content, so a write that did not drop the old bytes would leave
    // their tail behind.
    ASSERT_TRUE(Files().WriteText("save.txt", "short"));
    EXPECT_EQ(Files().ReadText("save.txt"), std::optional<std::string>("short"));

    // An empty file reads as an empty string, which callers can tell apart from the none of a
    // missing file.
    ASSERT_TRUE(Files().WriteText("empty.txt", ""));
    EXPECT_EQ(Files().ReadText("empty.txt"), std::optional<std::string>(""));
}

TEST_F(FileSystemTest, BinaryRoundTripOfAllByteValues) {
    std::vector<std::uint8_t> bytes;
    // Three rounds make 768 bytes, with zero, line ends and 0xFF both inside and at the edges.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(Files().WriteBinary("icons/a.png", bytes));
    auto read = Files().ReadBinary("icons/a.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, bytes);
    // The size on disk rules out a translation that writing adds and reading undoes, which the
    // comparison above could not notice.
    EXPECT_EQ(fs::file_size(m_root / "icons" / "a.png"), bytes.size());
}

TEST_F(FileSystemTest, WriteCreatesMissingParentFolders) {
    ASSERT_TRUE(Files().WriteText("a/b/c/deep.txt", "deep"));
    EXPECT_TRUE(fs::is_directory(m_root / "a" / "b" / "c"));
    EXPECT_EQ(Files().ReadText("a/b/c/deep.txt"), std::optional<std::string>("deep"));
}

TEST_F(FileSystemTest, ReadingMissingFileIsSilentNone) {
    LogCapture log;
    EXPECT_FALSE(Files().ReadText("missing.txt").has_value());
    // A missing parent folder counts as a missing file too, not as an error.
    EXPECT_FALSE(Files().ReadBinary("nofolder/missing.bin").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileSystemTest, ReadingAFolderIsAnError) {
    ASSERT_TRUE(Files().CreateFolder("folder"));
    LogCapture log;
    EXPECT_FALSE(Files().ReadText("folder").has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((m_root / "folder").string()));
}

// What stands in a file's place may be no file at all: reading must return at once and say why.
TEST_F(FileSystemTest, ReadingWhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    ASSERT_TRUE(Files().CreateFolder("folder.txt"));
    ASSERT_EQ(::mkfifo((m_root / "fifo.txt").c_str(), 0644), 0);  // no writer: opening it would wait
    std::ofstream(m_root / "large.txt").put('x');
    // One byte over the limit. Growing the file by resizing fills it with zeros, so no 64 MiB
    // buffer has to be written.
    fs::resize_file(m_root / "large.txt", FileSystem::kMaxFileBytes + 1);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"folder.txt", "a folder, not a file"},
        {"fifo.txt", "not a regular file"},
        {"large.txt", "larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Files().ReadText(c.name).has_value());
        EXPECT_FALSE(Files().ReadBinary(c.name).has_value());
        // One error from ReadText and one from ReadBinary; the count below requires both to give
        // the full path and the same reason.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(log.CountContaining((m_root / c.name).string() + "': " + c.reason), 2);
    }
    // The limit itself is still read.
    fs::resize_file(m_root / "large.txt", FileSystem::kMaxFileBytes);
    // Exactly 67108864 bytes must pass, so the comparison with the limit has to be "greater than",
    // not "at least".
    std::optional<std::string> whole = Files().ReadText("large.txt");
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), FileSystem::kMaxFileBytes);
    EXPECT_EQ(whole->front(), 'x');
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing of the copied process; a plain exit could
    // print the parent's buffered test output twice.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child stays a zombie whose id still counts as in use.
    // Waiting first is what makes the returned id belong to no process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The form is a dot, the target's name, ".tmp-", the writer's process id, a dash and a number. A
// file of that form goes when its writer has ended, or when it is old even though a process with
// that id is alive.
TEST_F(FileSystemTest, RemovesOnlyStaleTemporariesOfItsOwnForm) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    // The third entry is picked by index below to be given an old write time, so the order
    // matters.
    const std::vector<std::string> stale = {
        ".ptddata.txt.tmp-" + ended + "-0", ".slushydata.txt.tmp-" + ended + "-17",
        ".ptddata.txt.tmp-" + self + "-4",  // a live process, but written two hours ago
    };
    // After the first, each entry misses the form in one way: no leading dot, no number, something
    // after the number, a letter before the process id, no dash, no target name, process id 0, an
    // id beyond 32 bits, or a target part of 181 characters. Loosening the match in any of these
    // would delete a file that must stay.
    const std::vector<std::string> kept = {
        ".ptddata.txt.tmp-" + self + "-3",  // a live process, just written
        "ptddata.txt",
        "ptddata.txt.unreadable-5",
        "ptddata.txt.tmp-" + ended + "-0",
        ".ptddata.txt.tmp-" + ended + "-",
        ".ptddata.txt.tmp-" + ended + "-1.bak",
        ".ptddata.txt.tmp-x" + ended + "-1",
        ".ptddata.txt.tmp" + ended + "-1",
        ".tmp-" + ended + "-1",
        ".ptddata.txt.tmp-0-1",
        ".ptddata.txt.tmp-99999999999-1",
        "." + std::string(181, 'n') + ".tmp-" + ended + "-1",
    };
    for (const std::string& name : stale) std::ofstream(m_root / name) << "partial";
    for (const std::string& name : kept) std::ofstream(m_root / name) << "kept";
    // Has to follow the loops above, since writing a file sets its time to now. The "-3" file of
    // the same live process keeps its fresh time and shows that age decides between the two.
    fs::last_write_time(m_root / stale[2], fs::file_time_type::clock::now() - std::chrono::hours(2));
    // Of that form but no regular file, or not in the data folder itself: not ours to remove.
    const std::string folderName = ".folder.tmp-" + ended + "-1";
    const std::string linkName = ".link.tmp-" + ended + "-1";
    ASSERT_TRUE(fs::create_directory(m_root / folderName));
    // The link leads to a regular file, so a check that followed links would take it for one and
    // remove it.
    fs::create_symlink(m_root / "ptddata.txt", m_root / linkName);
    ASSERT_TRUE(Files().WriteText("sub/.ptddata.txt.tmp-" + ended + "-1", "below"));

    LogCapture log;
    EXPECT_EQ(Files().RemoveStaleTemporaries(), 3);
    // What must remain in the root is the kept names plus the folder, the link and "sub".
    std::vector<std::string> expected = kept;
    expected.push_back(folderName);
    expected.push_back(linkName);
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(m_root), expected);
    EXPECT_EQ(Testing::ReadText(m_root / "ptddata.txt"), "kept");
    EXPECT_EQ(NamesIn(m_root / "sub"), std::vector<std::string>{".ptddata.txt.tmp-" + ended + "-1"});
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    // The whole sweep is reported in one line with the count, not in one line per file.
    EXPECT_EQ(
        log.CountContaining("removed 3 temporary files left by interrupted saves in '" + m_root.string()), 1);

    log.Clear();
    EXPECT_EQ(Files().RemoveStaleTemporaries(), 0);
    EXPECT_TRUE(log.Lines().empty()) << "nothing to say when nothing was left";
}

// The game's data folder is tidied as soon as a run takes it.
TEST_F(FileSystemTest, SettingTheDataFolderRemovesWhatInterruptedSavesLeft) {
    const std::string left = ".ptddata.txt.tmp-" + std::to_string(EndedProcess()) + "-2";
    std::ofstream(m_root / left) << "{\"m_soundVo";
    std::ofstream(m_root / "ptddata.txt") << "{}";
    AppEnvironment environment;
    environment.SetDataFolder(m_root);
    // No sweep is called for here; setting the folder alone must have done it, and the finished
    // save stays.
    EXPECT_EQ(NamesIn(m_root), std::vector<std::string>{"ptddata.txt"});
}

TEST_F(FileSystemTest, ExistsDeleteAndCreateFolder) {
    EXPECT_FALSE(Files().Exists("x.txt"));
    ASSERT_TRUE(Files().WriteText("x.txt", "x"));
    EXPECT_TRUE(Files().Exists("x.txt"));
    EXPECT_TRUE(Files().Delete("x.txt"));
    EXPECT_FALSE(Files().Exists("x.txt"));
    EXPECT_FALSE(fs::exists(m_root / "x.txt"));

    LogCapture log;
    // A false from Delete is not by itself an error: for a missing file it comes without a log
    // line.
    EXPECT_FALSE(Files().Delete("x.txt"));  // nothing left to delete
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(Files().CreateFolder("crosspromo/icons"));
    EXPECT_TRUE(fs::is_directory(m_root / "crosspromo" / "icons"));
    EXPECT_TRUE(Files().Exists("crosspromo"));
    EXPECT_TRUE(Files().CreateFolder("crosspromo/icons"));  // already there is fine

    ASSERT_TRUE(Files().WriteText("crosspromo/icons/i.png", "i"));
    // Delete does not recurse. The capture has been open since before the folders were made, so
    // the single error counted next also proves that all calls in between were silent.
    EXPECT_FALSE(Files().Delete("crosspromo/icons"));  // not empty: kept
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(Files().Exists("crosspromo/icons/i.png"));
    EXPECT_TRUE(Files().Delete("crosspromo/icons/i.png"));
    // Once empty, the same folder can be deleted like a file.
    EXPECT_TRUE(Files().Delete("crosspromo/icons"));
    EXPECT_FALSE(fs::exists(m_root / "crosspromo" / "icons"));
}

TEST_F(FileSystemTest, CreateFolderWhereAFileIsFails) {
    ASSERT_TRUE(Files().WriteText("taken", "file"));
    LogCapture log;
    EXPECT_FALSE(Files().CreateFolder("taken"));
    // Here the file stands where a parent folder is needed. Both calls must report an error and
    // leave the file as it was.
    EXPECT_FALSE(Files().CreateFolder("taken/sub"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Files().ReadText("taken"), std::optional<std::string>("file"));
}

// Neither the folder nor the picture exists, so the path is worked out without needing anything on
// disk.
TEST_F(FileSystemTest, FullPathJoinsRoot) {
    EXPECT_EQ(Files().FullPath("crosspromo/a.png"), m_root / "crosspromo" / "a.png");
    EXPECT_EQ(Files().Root(), m_root);
}

TEST_F(FileSystemTest, PathsLeavingTheRootAreRefused) {
    const fs::path outside = m_sandbox / "outside.txt";
    {
        // Written with stdio because the file lies outside the root, where FileSystem refuses to
        // write. Its 7 bytes are compared by size at the end.
        std::FILE* f = std::fopen(outside.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("keep me", f);
        std::fclose(f);
    }
    struct Case {
        std::string path;
        // Only paths whose escape would land inside the sandbox get the operations that change files.
        bool safeToModify;
    };
    // An absolute path must be caught before joining, since std::filesystem's "/" operator drops
    // the root in front of it. "../x" and "a/../../x" would both reach the sandbox's "x". "a/../b"
    // would stay inside but is refused as well, so a ".." part is not resolved. The empty path,
    // "." and "a/.." stand for the root itself, which must not be deleted or moved.
    const std::vector<Case> cases = {
        {"", true},
        {"/etc/passwd", false},
        {outside.string(), true},
        {"../x", true},
        {"a/../../x", true},
        {"a/../b", true},
        {"..", true},
        {".", true},
        {"a/..", true},
    };
    const std::uint8_t byte = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE("path '" + c.path + "'");
        // Each operation gets its own capture, so a silent refusal cannot be hidden by another
        // call's second error. Counting all lines as well rules out an extra warning or info line.
        auto expectOneError = [&](auto&& operation, const char* name) {
            LogCapture log;
            operation();
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
            EXPECT_EQ(log.Lines().size(), 1u) << name;
        };
        expectOneError([&] { EXPECT_FALSE(Files().ReadText(c.path).has_value()); }, "ReadText");
        expectOneError([&] { EXPECT_FALSE(Files().ReadBinary(c.path).has_value()); }, "ReadBinary");
        expectOneError([&] { EXPECT_FALSE(Files().Exists(c.path)); }, "Exists");
        // FullPath returns a path and not an optional, so an empty path is its sign of refusal.
        expectOneError([&] { EXPECT_TRUE(Files().FullPath(c.path).empty()); }, "FullPath");
        if (!c.safeToModify) continue;
        expectOneError([&] { EXPECT_FALSE(Files().WriteText(c.path, "bad")); }, "WriteText");
        expectOneError([&] { EXPECT_FALSE(Files().WriteBinary(c.path, {&byte, 1})); }, "WriteBinary");
        expectOneError([&] { EXPECT_FALSE(Files().CreateFolder(c.path)); }, "CreateFolder");
        expectOneError([&] { EXPECT_FALSE(Files().MoveAside(c.path).has_value()); }, "MoveAside");
        expectOneError([&] { EXPECT_FALSE(Files().Delete(c.path)); }, "Delete");
    }
    // Nothing escaped, nothing outside was touched, and the root itself survived.
    EXPECT_EQ(NamesIn(m_sandbox), (std::vector<std::string>{"data", "outside.txt"}));
    // Also shows that no parent folder was made before a path was refused, such as "a" for
    // "a/../b".
    EXPECT_TRUE(NamesIn(m_root).empty());
    EXPECT_EQ(fs::file_size(outside), 7u);
}

TEST_F(FileSystemTest, NamesThatOnlyLookOddAreAccepted) {
    // Only a part that is exactly ".." is refused; dots within a name are ordinary characters. A
    // "." part is accepted as long as the path still names something below the root.
    for (const char* name : {"..hidden", "a..b", ".config", "./here.txt", "dir/./x.txt"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(Files().WriteText(name, name));
        EXPECT_EQ(Files().ReadText(name), std::optional<std::string>(name));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(FileSystemTest, MoveAsideNamesByUtcSecondsAndKeepsContent) {
    UtcClock::SetOverride(1700000000);
    ASSERT_TRUE(Files().WriteText("ptddata.txt", "{broken"));
    auto first = Files().MoveAside("ptddata.txt");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, fs::path("ptddata.txt.unreadable-1700000000"));
    EXPECT_FALSE(Files().Exists("ptddata.txt"));
    // The returned path is relative to the root, so it can be passed straight back to the same
    // FileSystem.
    EXPECT_EQ(Files().ReadText(*first), std::optional<std::string>("{broken"));

    // Same second again: the earlier copies are never overwritten.
    ASSERT_TRUE(Files().WriteText("ptddata.txt", "second"));
    // The clock still stands at the same second, so the plain name is taken. The numbering starts
    // at 2 and goes up until a name is free.
    auto second = Files().MoveAside("ptddata.txt");
    ASSERT_TRUE(Files().WriteText("ptddata.txt", "third"));
    auto third = Files().MoveAside("ptddata.txt");
    ASSERT_TRUE(second.has_value());
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*second, fs::path("ptddata.txt.unreadable-1700000000-2"));
    EXPECT_EQ(*third, fs::path("ptddata.txt.unreadable-1700000000-3"));
    EXPECT_EQ(Files().ReadText(*first), std::optional<std::string>("{broken"));
    EXPECT_EQ(Files().ReadText(*second), std::optional<std::string>("second"));
    EXPECT_EQ(Files().ReadText(*third), std::optional<std::string>("third"));
    EXPECT_EQ(NamesIn(m_root).size(), 3u);
}

TEST_F(FileSystemTest, MoveAsideInSubfolderReturnsRelativePath) {
    UtcClock::SetOverride(42);
    ASSERT_TRUE(Files().WriteText("crosspromo/icon.png", "not a png"));
    auto moved = Files().MoveAside("crosspromo/icon.png");
    ASSERT_TRUE(moved.has_value());
    // The suffix is added to the file name, and the folder in front of it is kept in the result.
    EXPECT_EQ(*moved, fs::path("crosspromo/icon.png.unreadable-42"));
    EXPECT_TRUE(fs::exists(m_root / "crosspromo" / "icon.png.unreadable-42"));
    EXPECT_EQ(Files().ReadText(*moved), std::optional<std::string>("not a png"));
}

TEST_F(FileSystemTest, MoveAsideOfMissingFileIsSilentNone) {
    LogCapture log;
    EXPECT_FALSE(Files().MoveAside("missing.txt").has_value());
    EXPECT_FALSE(Files().MoveAside("nofolder/missing.txt").has_value());
    EXPECT_TRUE(log.Lines().empty());
    // Not even the missing parent folder was made along the way.
    EXPECT_TRUE(NamesIn(m_root).empty());
}

TEST_F(FileSystemTest, ReadersOnlyEverSeeOneWholeVersion) {
    // One MiB, so that a write or read takes long enough for the two threads to overlap.
    const std::size_t size = 1 << 20;
    std::string a(size, 'a');
    std::string b(size, 'b');
    // Different ends too, so a reader that got the head of one and the tail of the other is caught.
    a.front() = 'A';
    b.back() = 'B';
    ASSERT_TRUE(Files().WriteText("big.txt", a));

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        // A separate instance, as another part of the app would hold.
        FileSystem files(m_root);
        while (!done.load()) {
            auto content = files.ReadText("big.txt");
            // None counts as torn too: while it is being replaced, the file must not be absent
            // even for a moment. The thread only counts, and the main thread checks the totals
            // after joining.
            if (!content || (*content != a && *content != b)) ++torn;
            ++reads;
        }
    });
    int failedWrites = 0;
    for (int i = 0; i < 60; ++i) {
        // Even rounds write b and odd ones a, so round 59, the last, leaves a for the check at the
        // end.
        if (!Files().WriteText("big.txt", i % 2 == 0 ? b : a)) ++failedWrites;
    }
    // Let the reader see the final version at least once more.
    int before = reads.load();
    while (reads.load() < before + 2) std::this_thread::yield();
    // The wait above asks for two reads because the first to finish may have begun before the last
    // write; the second cannot have.
    done = true;
    reader.join();

    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(torn.load(), 0) << "out of " << reads.load() << " reads";
    EXPECT_EQ(Files().ReadText("big.txt"), std::optional<std::string>(a));
    EXPECT_EQ(NamesIn(m_root), (std::vector<std::string>{"big.txt"}));
}

TEST_F(FileSystemTest, FailedWriteLeavesNoTemporaryFile) {
    ASSERT_TRUE(Files().CreateFolder("sub/target"));
    ASSERT_TRUE(Files().WriteText("sub/other.txt", "other"));
    LogCapture log;
    // A file cannot replace a folder, even an empty one. The listing below includes dot files, so
    // a temporary left by the failed write would be seen.
    EXPECT_FALSE(Files().WriteText("sub/target", "cannot replace a folder"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((m_root / "sub" / "target").string()));
    EXPECT_TRUE(fs::is_directory(m_root / "sub" / "target"));
    EXPECT_EQ(NamesIn(m_root / "sub"), (std::vector<std::string>{"other.txt", "target"}));
    EXPECT_EQ(Files().ReadText("sub/other.txt"), std::optional<std::string>("other"));
}

TEST_F(FileSystemTest, WriteUnderAFileFails) {
    ASSERT_TRUE(Files().WriteText("plain.txt", "plain"));
    LogCapture log;
    EXPECT_FALSE(Files().WriteText("plain.txt/child.txt", "x"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(NamesIn(m_root), (std::vector<std::string>{"plain.txt"}));
    EXPECT_EQ(Files().ReadText("plain.txt"), std::optional<std::string>("plain"));
}

TEST_F(FileSystemTest, LongNamesStillWriteAtomically) {
    // 250 characters fit the usual limit of 255 bytes for a name, but the full temporary form does
    // not: with even the shortest ending, ".tmp-1-0", it takes 1 + 250 + 8 = 259. The temporary's
    // name therefore has to be shortened.
    const std::string name(250, 'n');
    ASSERT_TRUE(Files().WriteText(name, "long"));
    EXPECT_EQ(Files().ReadText(name), std::optional<std::string>("long"));
    EXPECT_EQ(NamesIn(m_root), (std::vector<std::string>{name}));
}

TEST_F(FileSystemTest, DefaultDataFolderIsTheUsersPreferenceFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied now because setenv may invalidate the pointer from getenv. Afterwards the pointer is
    // only tested for null, which tells an unset variable from an empty one.
    std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", m_sandbox.c_str(), 1);
    fs::path folder = FileSystem::DefaultDataFolder();
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(folder, m_sandbox / "Oakhaven" / "Treatworks");
    // Asking for the folder also creates it; the test made only the sandbox above it.
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace Velmora::Platform
