/*
 * Steps a World frame by frame and checks in which frame, and in which part of it, a suspended
 * coroutine task resumes and when its frame is destroyed. Tasks and the Host's Update append a tag
 * and the frame number to a log, so comparing the whole log pins order as well as timing. The
 * order expected within a frame is updates, resumed tasks, the render callback, then end-of-frame
 * waits. Stopped tasks leave no log line, so a Probe inside the coroutine reports through a flag
 * that its frame is gone.
 */
#include "platform/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/World.h"

namespace Velmora::Platform {
namespace {

using Lines = std::vector<std::string>;

// Logs "U<frame>" in its Update and runs a scripted action there.
class Host : public Behaviour {
public:
    explicit Host(Lines* log = nullptr) : m_log(log) {}
    std::function<void(Host&)> onUpdate;
    void Update(float) override {
        if (m_log) m_log->push_back("U" + std::to_string(GetWorld()->FrameCount()));
        // Calls a copy, so a script that reassigns onUpdate does not destroy the closure it is
        // running in.
        if (auto run = onUpdate) run(*this);
    }

private:
    Lines* m_log;
};

// Lives in a coroutine frame; tells when that frame is destroyed.
struct Probe {
    // Must outlive the coroutine frame, because the destructor writes through it whether the task
    // finishes or is stopped.
    bool* destroyed;
    ~Probe() { *destroyed = true; }
};

void Mark(Lines* log, const std::string& tag, const World* world) {
    log->push_back(tag + std::to_string(world->FrameCount()));
}

Task WaitSecondsTask(float seconds, const World* world, std::vector<long long>* resumedAt) {
    co_await WaitSeconds{seconds};
    resumedAt->push_back(world->FrameCount());
}

Task WaitFramesTask(int frames, const World* world, Lines* log) {
    // Each pass begins a new wait in the frame where the last one ended: started in frame 2 with
    // two passes, it logs T3 and T4.
    for (int i = 0; i < frames; ++i) {
        co_await WaitFrame{};
        Mark(log, "T", world);
    }
}

Task WaitEndOfFramesTask(int frames, const World* world, Lines* log) {
    for (int i = 0; i < frames; ++i) {
        // Begun in an Update, the first wait ends in that same frame; the second begins in the
        // end-of-frame phase and so ends one frame later, giving E2 and E3 for a start in frame 2.
        co_await WaitEndOfFrame{};
        Mark(log, "E", world);
    }
}

Task WaitUntilTask(std::function<bool()> condition, const World* world, Lines* log) {
    co_await WaitUntil{std::move(condition)};
    Mark(log, "W", world);
}

// Conditions that own what they hold, in the forms an await accepts.
Task WaitOnNamedCondition(std::shared_ptr<const bool> ready, const World* world, Lines* log) {
    auto isReady = [ready] { return *ready; };
    // The named closure arrives as an lvalue, which WaitUntil accepts although it owns a
    // shared_ptr; the same closure as a temporary would not compile.
    co_await WaitUntil{isReady};
    Mark(log, "W", world);
}

Task WaitOnMovedCondition(std::shared_ptr<const bool> ready, const World* world, Lines* log) {
    std::function<bool()> isReady = [ready] { return *ready; };
    co_await WaitUntil{std::move(isReady)};
    Mark(log, "W", world);
}

Task WaitOnPointerCondition(std::shared_ptr<const bool> ready, const World* world, Lines* log) {
    // The closure holds just a raw pointer; the shared_ptr parameter lives in the coroutine frame
    // and keeps the bool alive for as long as the wait lasts.
    co_await WaitUntil{[r = ready.get()] { return *r; }};
    Mark(log, "W", world);
}

using OwningWait = Task (*)(std::shared_ptr<const bool>, const World*, Lines*);

Task ProbedWait(bool* destroyed, Lines* log, float seconds) {
    // Constructed before the wait, so the flag is set even when the task is stopped while
    // suspended. With "resumed" in the log the wait ran out; without it the task was cut short.
    Probe probe{destroyed};
    co_await WaitSeconds{seconds};
    log->push_back("resumed");
}

Task Inner(const World* world, Lines* log) {
    Mark(log, "inner start ", world);
    co_await WaitFrame{};
    Mark(log, "inner resumed ", world);
}

Task Outer(Behaviour* owner, const World* world, Lines* log) {
    Mark(log, "outer start ", world);
    // StartTask runs the new task up to its first wait before it returns, so "inner start" is
    // logged ahead of "outer after start".
    owner->StartTask(Inner(world, log));
    Mark(log, "outer after start ", world);
    co_await WaitFrame{};
    Mark(log, "outer resumed ", world);
    // Started from inside the task phase: the new task's wait counts from this frame.
    owner->StartTask(Inner(world, log));
}

Task StopsItself(Behaviour* owner, bool* destroyed, Lines* log) {
    Probe probe{destroyed};
    co_await WaitFrame{};
    log->push_back("before stop");
    // The task stops itself while it is running; control still comes back here, and the wait that
    // follows must not resume.
    owner->StopAllTasks();
    co_await WaitFrame{};
    log->push_back("after stop");
}

Task Immediate(Lines* log) {
    log->push_back("ran");
    co_return;
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { m_host = m_world.CreateObject("Host")->AddBehaviour<Host>(&m_log); }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) m_world.Step(dt);
    }

    World m_world;
    Lines m_log;
    Host* m_host = nullptr;
};

struct WaitSecondsCase {
    const char* name;
    float seconds;
    float dt;
    int startFrame;  // 0: started before the first frame; N: from an Update of frame N
    // The frame in which the task must resume: 0.25 s at 0.1 s a frame from frame 0 reaches 0.1,
    // 0.2 and 0.3, so it is 3. Rounding must not shift it: summed in double, three 0.1f steps give
    // about 0.3000000045, just under 0.3f at about 0.3000000119, yet ThreeTenths expects frame 3.
    long long resumeFrame;
};

void PrintTo(const WaitSecondsCase& c, std::ostream* os) {
    *os << c.name;
}

// A wait that begins in frame N does not count frame N's delta time (that time had passed
// when the wait began); it resumes in the first task phase at which the delta times of the
// frames after N add up to the wait.
const WaitSecondsCase kWaitSecondsCases[] = {
    {"TenSecondsAt60Hz", 10.0f, 1.0f / 60.0f, 0, 600},
    {"HalfSecondAtTenthsBeforeTheFirstFrame", 0.5f, 0.1f, 0, 5},
    {"HalfSecondAtTenthsFromFrame3", 0.5f, 0.1f, 3, 8},
    {"OneSecondAt60Hz", 1.0f, 1.0f / 60.0f, 0, 60},
    {"ThreeTenths", 0.3f, 0.1f, 0, 3},
    {"BetweenTwoFrames", 0.25f, 0.1f, 0, 3},
    {"ShorterThanAFrame", 0.05f, 0.1f, 2, 3},
    {"Zero", 0.0f, 0.1f, 2, 3},
    {"TwoLongFrames", 1.4f, 0.7f, 0, 2},
};

class WaitSecondsTest : public ::testing::TestWithParam<WaitSecondsCase> {};

TEST_P(WaitSecondsTest, ResumesInTheRightFrame) {
    const WaitSecondsCase& c = GetParam();
    World world;
    Host* host = world.CreateObject("Host")->AddBehaviour<Host>();
    std::vector<long long> resumedAt;
    if (c.startFrame == 0) {
        host->StartTask(WaitSecondsTask(c.seconds, &world, &resumedAt));
    } else {
        // Update runs in each frame, so the frame check makes sure that one task is started. From
        // frame 3, half a second at 0.1 counts frames 4 to 8.
        host->onUpdate = [&](Host& self) {
            if (world.FrameCount() == c.startFrame)
                self.StartTask(WaitSecondsTask(c.seconds, &world, &resumedAt));
        };
    }
    // Two frames past the expected one, so a second resume or one that comes slightly late lands
    // in the vector too.
    for (long long f = 1; f <= c.resumeFrame + 2; ++f) world.Step(c.dt);
    EXPECT_EQ(resumedAt, std::vector<long long>{c.resumeFrame});
    EXPECT_EQ(world.TaskCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tasks, WaitSecondsTest, ::testing::ValuesIn(kWaitSecondsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskWorldTest, ASecondWorldCountsItsOwnFrames) {
    {
        // Fifty frames in a world that is gone before the second is made; a counter shared between
        // worlds would make the log below read T51.
        World first;
        for (int i = 0; i < 50; ++i) first.Step(0.1f);
    }
    World world;
    Lines log;
    Host* host = world.CreateObject("Host")->AddBehaviour<Host>();
    host->StartTask(WaitFramesTask(1, &world, &log));
    world.Step(0.1f);
    EXPECT_EQ(log, Lines{"T1"});
}

TEST_F(TaskTest, WaitFrameResumesAfterTheNextFramesUpdates) {
    m_host->onUpdate = [&](Host& self) {
        if (m_world.FrameCount() == 2) self.StartTask(WaitFramesTask(2, &m_world, &m_log));
    };
    Steps(5);
    EXPECT_EQ(m_log, (Lines{"U1", "U2", "U3", "T3", "U4", "T4", "U5"}));
}

TEST_F(TaskTest, WaitFrameBeforeTheFirstFrame) {
    m_host->StartTask(WaitFramesTask(1, &m_world, &m_log));
    Steps(2);
    EXPECT_EQ(m_log, (Lines{"U1", "T1", "U2"}));
}

TEST_F(TaskTest, WaitEndOfFrameResumesInTheSameFrameAfterRendering) {
    m_world.SetRenderCallback([&] { Mark(&m_log, "R", &m_world); });
    m_host->onUpdate = [&](Host& self) {
        if (m_world.FrameCount() == 2) {
            self.StartTask(WaitEndOfFramesTask(2, &m_world, &m_log));
            self.StartTask(WaitFramesTask(1, &m_world, &m_log));
        }
    };
    Steps(4);
    // R2 before E2 shows that end-of-frame waits follow rendering, and T3 before R3 that ordinary
    // tasks precede it. After E2 the new wait gives E3 rather than a second E2.
    EXPECT_EQ(m_log, (Lines{"U1", "R1", "U2", "R2", "E2", "U3", "T3", "R3", "E3", "U4", "R4"}));
}

TEST_F(TaskTest, WaitUntilPollsOncePerFrame) {
    bool ready = false;
    int polls = 0;
    m_host->StartTask(WaitUntilTask([&] { return ++polls, ready; }, &m_world, &m_log));
    EXPECT_EQ(polls, 1);  // checked once when the wait begins
    Steps(2);
    EXPECT_EQ(polls, 3);
    ready = true;
    Steps(2);
    // The fourth poll, in frame 3, returns true and ends the task, so frame 4 adds none.
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(m_log, (Lines{"U1", "U2", "U3", "W3", "U4"}));
    EXPECT_EQ(m_world.TaskCount(), 0u);
}

TEST_F(TaskTest, AWaitingConditionLetsGoOfWhatItHoldsOnce) {
    struct Case {
        const char* name;
        OwningWait task;
    };
    const Case cases[] = {
        {"a named lambda", &WaitOnNamedCondition},
        {"a function moved in", &WaitOnMovedCondition},
        {"a lambda with a plain pointer", &WaitOnPointerCondition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        // The cases share one world whose frame count runs on. Each takes three frames, so they
        // start at 0, 3 and 6, and the second expects U4, U5, W5, U6.
        const long long start = m_world.FrameCount();
        auto ready = std::make_shared<bool>(false);
        m_host->StartTask(c.task(ready, &m_world, &m_log));
        Steps(1);
        EXPECT_EQ(m_world.TaskCount(), 1u);
        *ready = true;
        Steps(2);
        EXPECT_EQ(m_log, (Lines{"U" + std::to_string(start + 1), "U" + std::to_string(start + 2),
                                "W" + std::to_string(start + 2), "U" + std::to_string(start + 3)}));
        EXPECT_EQ(m_world.TaskCount(), 0u);
        // One owner left means that the task has released the copies it held: a leaked copy would
        // leave the count above one.
        EXPECT_EQ(ready.use_count(), 1);
    }
}

TEST(WaitUntilTest, AConditionThatWouldBeFreedTwiceInTheAwaitDoesNotCompile) {
    auto owning = [held = std::make_shared<bool>(true)] { return *held; };
    auto holdingAnOwner = [held = owning] { return held(); };
    bool flag = false;
    auto byReference = [&flag] { return flag; };
    // A bare type stands for an rvalue here, so this asks about passing the closure as a
    // temporary; the reference type further down asks about a named one. The extra parentheses
    // keep the comma in the template arguments from splitting the macro's.
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(owning)>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(holdingAnOwner)>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(owning)&>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(byReference)>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, std::function<bool()>>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, bool (*)()>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, int>));
}

TEST_F(TaskTest, WaitUntilAlreadyTrueDoesNotSuspend) {
    m_host->StartTask(WaitUntilTask([] { return true; }, &m_world, &m_log));
    EXPECT_EQ(m_log, Lines{"W0"});
    EXPECT_EQ(m_world.TaskCount(), 0u);
}

TEST_F(TaskTest, TaskThatNeverWaitsRunsAtOnceAndIsNotKept) {
    m_host->StartTask(Immediate(&m_log));
    EXPECT_EQ(m_log, Lines{"ran"});
    EXPECT_EQ(m_world.TaskCount(), 0u);
}

TEST_F(TaskTest, DestroyingTheOwnerStopsItsTasksAtTheEndOfTheFrame) {
    bool destroyed = false;
    // A hundred seconds cannot pass in the four frames stepped here, so the flag can be set only
    // by the stop.
    m_host->StartTask(ProbedWait(&destroyed, &m_log, 100.0f));
    Steps(1);
    EXPECT_EQ(m_world.TaskCount(), 1u);
    m_host->onUpdate = [&](Host& self) {
        self.Destroy();
        EXPECT_FALSE(destroyed);  // not before the frame ends
    };
    Steps(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_world.TaskCount(), 0u);
    Steps(2);
    EXPECT_EQ(m_log, (Lines{"U1", "U2"}));
}

TEST_F(TaskTest, DestroyingTheOwnersObjectStopsItsTasks) {
    bool destroyed = false;
    m_host->StartTask(ProbedWait(&destroyed, &m_log, 0.2f));
    m_host->Object().Destroy();
    Steps(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_world.TaskCount(), 0u);

    // An immediate scene clear-out stops them at once.
    bool destroyed2 = false;
    Host* other = m_world.CreateObject("Other")->AddBehaviour<Host>();
    other->StartTask(ProbedWait(&destroyed2, &m_log, 0.2f));
    m_world.DestroySceneObjects();
    EXPECT_TRUE(destroyed2);
    Steps(3);
    EXPECT_EQ(m_log, Lines{});
}

TEST_F(TaskTest, StopAllTasksStopsOnlyThatOwnersTasks) {
    bool first = false, second = false, others = false;
    Lines otherLog;
    m_host->StartTask(ProbedWait(&first, &m_log, 0.5f));
    m_host->StartTask(ProbedWait(&second, &m_log, 0.5f));
    Host* other = m_world.CreateObject("Other")->AddBehaviour<Host>();
    // A separate log and a shorter wait: this task ends in frame 3, so its flag is set by
    // finishing, not by the stop.
    other->StartTask(ProbedWait(&others, &otherLog, 0.3f));
    EXPECT_EQ(m_world.TaskCount(), 3u);
    m_host->StopAllTasks();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(others);
    Steps(6);
    EXPECT_EQ(otherLog, Lines{"resumed"});
    EXPECT_TRUE(others);
    EXPECT_EQ(m_log, (Lines{"U1", "U2", "U3", "U4", "U5", "U6"}));
}

TEST_F(TaskTest, TaskStoppingItsOwnTasksEnds) {
    bool destroyed = false;
    m_host->StartTask(StopsItself(m_host, &destroyed, &m_log));
    Steps(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_world.TaskCount(), 0u);
    Steps(2);
    EXPECT_EQ(m_log, (Lines{"U1", "before stop", "U2", "U3"}));
}

TEST_F(TaskTest, TaskStartingAnotherTask) {
    m_host->StartTask(Outer(m_host, &m_world, &m_log));
    EXPECT_EQ(m_log, (Lines{"outer start 0", "inner start 0", "outer after start 0"}));
    EXPECT_EQ(m_world.TaskCount(), 2u);
    m_log.clear();
    Steps(3);
    // In the order they were started; the inner task started in frame 1 resumes in frame 2.
    EXPECT_EQ(m_log, (Lines{"U1", "outer resumed 1", "inner start 1", "inner resumed 1", "U2",
                            "inner resumed 2", "U3"}));
    EXPECT_EQ(m_world.TaskCount(), 0u);
}

TEST_F(TaskTest, TasksNeedALiveActiveOwner) {
    auto detached = m_world.CreateDetached("Detached");
    Host* notLive = detached->AddBehaviour<Host>();
    notLive->StartTask(WaitFramesTask(1, &m_world, &m_log));
    // The host is live but inactive, the other case that keeps a task from starting; it also gets
    // no updates, so the log stays empty.
    m_host->Object().SetActive(false);
    m_host->StartTask(WaitFramesTask(1, &m_world, &m_log));
    EXPECT_EQ(m_world.TaskCount(), 0u);
    Steps(2);
    EXPECT_EQ(m_log, Lines{});  // neither task ever ran
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksDisablingDoesNot) {
    Lines childLog, grandchildLog;
    bool childStopped = false, grandchildStopped = false, disabledStopped = false;
    SceneObject* child = m_world.CreateObject("Child", &m_host->Object());
    SceneObject* grandchild = m_world.CreateObject("Grandchild", child);
    child->AddBehaviour<Host>()->StartTask(ProbedWait(&childStopped, &childLog, 0.3f));
    grandchild->AddBehaviour<Host>()->StartTask(ProbedWait(&grandchildStopped, &grandchildLog, 0.3f));
    m_host->StartTask(ProbedWait(&disabledStopped, &m_log, 0.3f));
    m_host->SetEnabled(false);
    Steps(1);

    child->SetActive(false);
    EXPECT_TRUE(childStopped);
    EXPECT_TRUE(grandchildStopped);
    EXPECT_FALSE(disabledStopped);
    // Activating the child again must not revive the stopped tasks: five frames in all would cover
    // their 0.3 seconds.
    child->SetActive(true);
    Steps(4);
    EXPECT_EQ(childLog, Lines{});
    EXPECT_EQ(grandchildLog, Lines{});
    EXPECT_EQ(m_log, Lines{"resumed"});  // the disabled owner's task ran on
}

}  // namespace
}  // namespace Velmora::Platform
