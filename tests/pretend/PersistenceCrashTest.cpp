// A save killed at any moment must leave ptddata.txt as it was before that save or as it
// is after it, never in between. The test binary runs itself as the child that saves in a
// loop (VELMORA_CRASH_CHILD=<data folder>) and kills it with SIGKILL at random moments.
//
// Most of a save is spent building and printing JSON; the moments that tell an atomic write
// from an in-place one (file opened and truncated, bytes not yet written) last microseconds.
// Killing at random times alone would almost never land there, so after the random delay
// the child is held with ptrace and let run a random number of system calls more: every
// system-call boundary of the loop gets its share of the kills.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "platform/AppEnvironment.h"
#include "platform/FileSystem.h"
#include "platform/GameContext.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/persistence/PtdPersister.h"

extern char** environ;

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildVariable = "VELMORA_CRASH_CHILD";
constexpr const char* kParentVariable = "VELMORA_CRASH_PARENT";
constexpr const char* kCounterKey = "crash_counter";
// The value the child is about to save, as 8 raw bytes written with one pwrite before the
// save starts, so after a kill it is never torn.
constexpr const char* kIntentFile = "crash_intent.bin";
constexpr const char* kChildLog = "child.log";
// A few kilobytes over several scenes, as a played game leaves it.
constexpr int kScenes = 4;
constexpr int kObjects = 8;
constexpr int kPairs = 8;

constexpr int kKills = 200;
// Only an upper bound: the test ends at kKills. Each kill starts a whole sanitizer build of the
// test binary, which on a busy 2-core machine takes a good part of this; a machine that busy may
// reach fewer kills, but never fewer than kMinKills, or the test has not tried enough moments.
constexpr auto kBudget = std::chrono::seconds(60);
constexpr int kMinKills = 50;
constexpr auto kChildStartLimit = std::chrono::seconds(10);
constexpr int kMaxKillDelayMicros = 3000;
// About one loop's worth of system-call stops (entry and exit each count).
constexpr int kMaxSyscallStops = 60;

bool WriteIntent(int fd, std::int64_t value) {
    return ::pwrite(fd, &value, sizeof value, 0) == static_cast<ssize_t>(sizeof value);
}

std::optional<std::int64_t> ReadIntent(const fs::path& folder) {
    int fd = ::open((folder / kIntentFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::int64_t value = 0;
    bool ok = ::pread(fd, &value, sizeof value, 0) == static_cast<ssize_t>(sizeof value);
    ::close(fd);
    if (!ok) return std::nullopt;
    return value;
}

// The counter is kept twice, at the start of the file (first object of the first scene) and
// at its end (the record store), so that a file made of two different saves is caught even
// if it happened to parse.
SaveObjectData* FirstObject(PtdPersister& persister) {
    SceneData* scene = persister.CurrentSceneData();
    return scene && !scene->m_saveables.empty() ? scene->m_saveables.front().get() : nullptr;
}

[[noreturn]] void RunCrashChild(const fs::path& folder) {
    // Never outlive the test, even when it dies without killing its children.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* parent = std::getenv(kParentVariable);
    if (!parent || std::to_string(::getppid()) != parent) std::_Exit(2);
    Platform::World world;
    world.Context().Environment().SetDataFolder(folder);
    int intent = ::open((folder / kIntentFile).c_str(), O_RDWR | O_CLOEXEC);
    if (intent < 0) {
        Platform::Log::Error("crash child: no intent file in " + folder.string());
        std::_Exit(3);
    }
    Serialization::JsonDataSerializer serializer;
    for (;;) {
        // A new persister each round, as after a restart.
        world.DestroySceneObjects();
        PtdPersister& persister = *world.CreateObject("Ptd")->AddBehaviour<PtdPersister>();
        persister.Init(serializer);
        int counter = -1;
        if (!persister.GetRecord().TryGetInt(kCounterKey, counter)) {
            Platform::Log::Error("crash child: the saved counter is gone");
            std::_Exit(4);
        }
        persister.SetSceneData("scene0");
        SaveObjectData* first = FirstObject(persister);
        if (!first) {
            Platform::Log::Error("crash child: the saved scenes are gone");
            std::_Exit(4);
        }
        const int next = counter + 1;
        if (!WriteIntent(intent, next)) std::_Exit(5);
        persister.GetRecord().InsertPair(KVData(kCounterKey, next));
        first->InsertPair(KVData(kCounterKey, next));
        persister.Save(serializer);
    }
}

// In the child the loop starts before any test runs and never returns.
class CrashChildEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* folder = std::getenv(kChildVariable)) RunCrashChild(folder);
    }
};

[[maybe_unused]] ::testing::Environment* const g_crashChild =
    ::testing::AddGlobalTestEnvironment(new CrashChildEnvironment);

void SeedFolder(const fs::path& folder) {
    Platform::World world;
    world.Context().Environment().SetDataFolder(folder);
    Serialization::JsonDataSerializer serializer;
    PtdPersister& persister = *world.CreateObject("Ptd")->AddBehaviour<PtdPersister>();
    persister.Init(serializer);
    for (int s = 0; s < kScenes; ++s) {
        persister.SetSceneData("scene" + std::to_string(s));
        for (int o = 0; o < kObjects; ++o) {
            auto record = std::make_shared<SaveObjectData>("object" + std::to_string(o));
            for (int p = 0; p < kPairs; ++p)
                record->AddPair(KVData("active" + std::to_string(p), (s + o + p) % 2));
            persister.SetObjectData(record);
        }
    }
    persister.SetSceneData("scene0");
    persister.GetRecord().InsertPair(KVData(kCounterKey, 0));
    FirstObject(persister)->InsertPair(KVData(kCounterKey, 0));
    persister.Save(serializer);
    std::ofstream(folder / kIntentFile, std::ios::binary).write("\0\0\0\0\0\0\0\0", 8);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The counter both copies hold, or a reason why the file is not a whole save.
std::optional<std::int64_t> SavedCounter(const fs::path& folder, std::string& problem) {
    const std::string text = ReadAll(folder / "ptddata.txt");
    Platform::Json file;
    std::string parseError;
    if (!Platform::JsonText::Parse(text, file, &parseError)) {
        problem =
            "ptddata.txt does not parse (" + parseError + "), " + std::to_string(text.size()) + " bytes";
        return std::nullopt;
    }
    auto counterIn = [](const Platform::Json& record) -> std::optional<std::int64_t> {
        if (!record.is_object() || !record.contains("kv") || !record["kv"].is_array()) return std::nullopt;
        for (const auto& pair : record["kv"]) {
            if (!pair.is_object() || !pair.contains("k") || pair["k"] != kCounterKey) continue;
            if (!pair.contains("v") || !pair["v"].is_string()) return std::nullopt;
            const std::string& text = pair["v"].get_ref<const std::string&>();
            std::int64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return value;
        }
        return std::nullopt;
    };
    if (!file.is_object() || !file.contains("m_sceneData") || !file["m_sceneData"].is_array() ||
        file["m_sceneData"].size() != static_cast<std::size_t>(kScenes) || !file.contains("m_records")) {
        problem = "ptddata.txt parses but lost its content";
        return std::nullopt;
    }
    const Platform::Json& saveables = file["m_sceneData"][0]["m_saveables"];
    // Counters are never negative, so -1 stands for "missing" (and keeps GCC's
    // maybe-uninitialized analysis of optionals quiet).
    const std::int64_t atStart =
        saveables.is_array() && !saveables.empty() ? counterIn(saveables[0]).value_or(-1) : -1;
    const std::int64_t atEnd = counterIn(file["m_records"]).value_or(-1);
    if (atStart < 0 || atEnd < 0 || atStart != atEnd) {
        problem = "ptddata.txt mixes two saves: counter " + (atStart >= 0 ? std::to_string(atStart) : "?") +
                  " at the start, " + (atEnd >= 0 ? std::to_string(atEnd) : "?") + " at the end";
        return std::nullopt;
    }
    return atEnd;
}

// Kills the child on every way out of a lane, so no child outlives the test or stays unreaped.
struct Child {
    pid_t pid = -1;
    bool traced = false;
    ~Child() { Stop(); }
    // The status it ended with.
    int Stop() {
        int status = 0;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            for (;;) {
                if (::waitpid(pid, &status, __WALL) < 0) {
                    if (errno == EINTR) continue;
                    break;
                }
                if (WIFEXITED(status) || WIFSIGNALED(status)) break;
            }
        }
        pid = -1;
        return status;
    }
    // Waits for the next stop; false when the child is gone.
    bool WaitStop() {
        int status = 0;
        while (::waitpid(pid, &status, __WALL) < 0)
            if (errno != EINTR) return false;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            pid = -1;
            return false;
        }
        m_pendingSignal = 0;
        // A real signal stop passes the signal on; ptrace's own stops pass nothing.
        if (WIFSTOPPED(status) && WSTOPSIG(status) != (SIGTRAP | 0x80) && WSTOPSIG(status) != SIGTRAP &&
            (status >> 16) == 0)
            m_pendingSignal = WSTOPSIG(status);
        return true;
    }
    int m_pendingSignal = 0;
};

bool Spawn(const fs::path& folder, Child& child, std::string& problem) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self, "--gtest_filter=PersistenceCrashTest.*"};
    std::vector<std::string> env;
    // Without the parent's gtest settings (sharding, output files): the child runs no test.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 6) != "GTEST_") env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + folder.string());
    env.push_back(std::string(kParentVariable) + "=" + std::to_string(::getpid()));
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / kChildLog).string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    int rc = posix_spawn(&child.pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        child.pid = -1;
        problem = "cannot start the child: " + std::string(std::strerror(rc));
        return false;
    }
    return true;
}

struct LaneResult {
    int kills = 0;
    int heldKills = 0;
    std::vector<std::string> failures;
};

void RunLane(const fs::path& folder, unsigned seed, std::atomic<int>& killsLeft, Clock::time_point deadline,
             LaneResult& result) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMicros);
    std::uniform_int_distribution<int> syscallStops(0, kMaxSyscallStops);
    std::int64_t previous = 0;
    auto fail = [&](const std::string& what) {
        result.failures.push_back(folder.filename().string() + ", kill " + std::to_string(result.kills + 1) +
                                  " (seed " + std::to_string(seed) + "): " + what + "\nchild log:\n" +
                                  ReadAll(folder / kChildLog));
    };

    while (Clock::now() < deadline && killsLeft.fetch_sub(1) > 0) {
        std::optional<std::int64_t> before = ReadIntent(folder);
        if (!before) return fail("the intent file is unreadable");
        Child child;
        std::string problem;
        if (!Spawn(folder, child, problem)) return fail(problem);
        // Where ptrace is not allowed the kills fall at random times only.
        child.traced = ::ptrace(PTRACE_SEIZE, child.pid, nullptr,
                                reinterpret_cast<void*>(PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD)) == 0;

        // Kill only once the child is in its loop: it has announced its first save.
        const Clock::time_point startLimit = Clock::now() + kChildStartLimit;
        for (;;) {
            std::optional<std::int64_t> now = ReadIntent(folder);
            if (now && *now > *before) break;
            int status = 0;
            if (pid_t got = ::waitpid(child.pid, &status, WNOHANG | __WALL); got == child.pid) {
                if (WIFEXITED(status) || WIFSIGNALED(status)) {
                    child.pid = -1;
                    return fail("the child stopped on its own");
                }
                // A signal the child got while traced: hand it over.
                ::ptrace(
                    PTRACE_CONT, child.pid, nullptr,
                    reinterpret_cast<void*>(static_cast<long>((status >> 16) == 0 ? WSTOPSIG(status) : 0)));
            }
            if (Clock::now() > startLimit) return fail("the child never started saving");
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        if (child.traced && ::ptrace(PTRACE_INTERRUPT, child.pid, nullptr, nullptr) == 0) {
            if (!child.WaitStop()) return fail("the child ended before the kill");
            for (int stops = syscallStops(random); stops > 0; --stops) {
                ::ptrace(PTRACE_SYSCALL, child.pid, nullptr,
                         reinterpret_cast<void*>(static_cast<long>(child.m_pendingSignal)));
                if (!child.WaitStop()) return fail("the child ended before the kill");
            }
            ++result.heldKills;
        }
        int status = child.Stop();
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return fail("the child ended before the kill");
        ++result.kills;

        std::optional<std::int64_t> intent = ReadIntent(folder);
        if (!intent) return fail("the intent file is unreadable");
        std::optional<std::int64_t> saved = SavedCounter(folder, problem);
        if (!saved) return fail(problem);
        // Killed before or during the save of intent: intent - 1 or intent; never older.
        if (*saved != *intent && *saved != *intent - 1)
            return fail("saved counter " + std::to_string(*saved) + ", the child was saving " +
                        std::to_string(*intent));
        if (*saved < previous)
            return fail("saved counter went back from " + std::to_string(previous) + " to " +
                        std::to_string(*saved));
        previous = *saved;
        // Each start removes what the killed saves before it left: only the last one's can remain.
        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                return fail("the child found the file unreadable and moved it aside");
            long pid = 0;
            if (Platform::FileSystem::IsTemporaryName(entry.path().filename().string(), pid)) ++temporaries;
        }
        if (temporaries > 1)
            return fail(std::to_string(temporaries) + " temporary files of killed saves are left");
    }
}

TEST(PersistenceCrashTest, SaveKilledAtRandomMomentsLeavesAWholeFile) {
    ASSERT_EQ(std::getenv(kChildVariable), nullptr) << "the crash child must not start children";
    const fs::path root = fs::temp_directory_path() / ("velmora-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct RemoveOnExit {
        fs::path path;
        ~RemoveOnExit() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{root};
    // Children start slowly (a whole test binary); several lanes, each in its own folder, keep
    // the test short.
    const int laneCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2, 8);
    std::vector<fs::path> folders;
    for (int lane = 0; lane < laneCount; ++lane) {
        folders.push_back(root / ("lane" + std::to_string(lane)));
        ASSERT_TRUE(fs::create_directories(folders.back()));
        SeedFolder(folders.back());
        std::string problem;
        ASSERT_EQ(SavedCounter(folders.back(), problem), std::optional<std::int64_t>(0)) << problem;
    }

    const unsigned seed = std::random_device{}();
    const Clock::time_point deadline = Clock::now() + kBudget;
    std::atomic<int> killsLeft{kKills};
    std::vector<LaneResult> results(folders.size());
    std::vector<std::thread> lanes;
    for (std::size_t lane = 0; lane < folders.size(); ++lane)
        lanes.emplace_back(RunLane, folders[lane], seed + static_cast<unsigned>(lane), std::ref(killsLeft),
                           deadline, std::ref(results[lane]));
    for (std::thread& t : lanes) t.join();

    int kills = 0, held = 0;
    for (const LaneResult& r : results) {
        kills += r.kills;
        held += r.heldKills;
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
    }
    EXPECT_GE(kills, kMinKills) << "the time budget ran out long before enough kills";
    if (kills < kKills) std::printf("note: the time budget ended the test after %d kills\n", kills);
    RecordProperty("kills", kills);
    RecordProperty("kills_at_system_calls", held);
    // Every child was reaped.
    const pid_t leftover = ::waitpid(-1, nullptr, WNOHANG);
    const int waitError = errno;
    EXPECT_EQ(leftover, -1);
    EXPECT_EQ(waitError, ECHILD);
    if (held == 0) std::printf("note: ptrace is not available here; the kills fell at random times only\n");
}

}  // namespace
}  // namespace Velmora::Pretend
