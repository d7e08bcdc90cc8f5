#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Velmora::Platform {

// A resumable task: a C++20 coroutine that a behaviour starts and the world resumes from
// the frame loop. It runs at once up to its first wait.
//   Task Blink() { co_await WaitSeconds{0.5f}; ...; co_await WaitFrame{}; }
// Every wait that begins in frame N is over in frame N+1 at the earliest. A timed wait does
// not count frame N's delta time (that time had passed when the wait began): it is over in
// the first frame after N at which the delta times since N add up to the wait, as the world's
// Time() reads it. WaitSeconds{0.5f} begun in frame 3 at a fixed dt of 0.1 resumes in frame 8.
class Task {
public:
    enum class WaitKind { None, Seconds, Frame, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0.0;  // double: thousands of float frame steps must not drift
        long long frame = 0;  // the frame in which the current wait began
        std::function<bool()> until;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    WaitKind Waiting() const { return m_handle ? m_handle.promise().wait : WaitKind::None; }
    // Resumes the coroutine up to its next wait (or its end), in the given frame of its
    // world: a wait it begins now begins in that frame.
    void Resume(long long frame) {
        if (Done()) return;
        promise_type& p = m_handle.promise();
        p.wait = WaitKind::None;
        p.until = nullptr;  // let go of whatever the finished condition held
        m_handle.resume();
        if (!m_handle.done()) m_handle.promise().frame = frame;
    }
    // Advances a timed wait; true when the task is ready to resume in this frame's task phase.
    // A wait that began in the given frame (the current one) is never over before the next.
    bool ReadyAfter(float dt, long long frame) {
        if (Done()) return false;
        promise_type& p = m_handle.promise();
        if (p.wait != WaitKind::None && p.frame >= frame) return false;
        switch (p.wait) {
            case WaitKind::Seconds:
                p.remaining -= dt;
                // Frame steps are floats (0.1f is not 0.1): a wait that is over up to a rounding
                // error is over, or 0.5 s at 0.1 would take six frames.
                return p.remaining <= kTimeTolerance;
            case WaitKind::Frame:
            case WaitKind::None:
                return true;
            case WaitKind::Until:
                return !p.until || p.until();
            case WaitKind::EndOfFrame:
                return false;
        }
        return false;
    }
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

    static constexpr double kTimeTolerance = 1e-5;  // seconds; far below any frame step

private:
    Handle m_handle;
};

namespace Detail {
inline void BeginWait(Task::Handle h, Task::WaitKind kind) {
    h.promise().wait = kind;
}
}  // namespace Detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        Detail::BeginWait(h, Task::WaitKind::Seconds);
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { Detail::BeginWait(h, Task::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { Detail::BeginWait(h, Task::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first task phase in which the condition holds (polled once per frame);
// web requests are awaited this way:
//   std::shared_ptr<const HttpRequest> request = client.Get(url, limit);
//   co_await WaitUntil{[r = request.get()] { return r->Done(); }};
//
// GCC 12 copies a temporary made inside a co_await expression into the coroutine bit for bit
// and destroys both copies. A temporary that owns something (a lambda capturing a shared_ptr
// by value) is then freed twice, so such a condition does not compile here: capture a plain
// pointer to what the task itself holds (as above), or make the condition before the
// co_await. The awaiter has constructors, not aggregate initialisation, for the same reason.
template <class Condition>
concept SafeInAwait = std::is_lvalue_reference_v<Condition> ||
                      std::is_same_v<std::remove_cvref_t<Condition>, std::function<bool()>> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>;

struct WaitUntil {
    template <class Condition>
        requires SafeInAwait<Condition> && std::is_constructible_v<std::function<bool()>, Condition>
    explicit WaitUntil(Condition&& until) : condition(std::forward<Condition>(until)) {}
    // A condition that owns what it captures, made in the co_await: see above.
    template <class Condition>
        requires(!SafeInAwait<Condition>)
    WaitUntil(Condition&&) = delete;

    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Task::Handle h) {
        Detail::BeginWait(h, Task::WaitKind::Until);
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace Velmora::Platform
