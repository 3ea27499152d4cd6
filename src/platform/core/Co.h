#pragma once
// Waiting sequences: coroutines owned by a component. `co_await Wait{0.4f}` waits game time,
// `co_await WaitRealtime{1.0f}` waits unscaled time, `co_await NextFrame{}` waits one frame.
// They resume in the frame's scheduler phase and die with their component.
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/Coroutine.h"

namespace tb {

class Component;
struct CoFrame;

class Co {
  public:
    struct promise_type {
        Component* owner = nullptr;
        std::weak_ptr<CoFrame> frame;

        Co get_return_object() {
            return Co(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : h_(h) {}
    Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

// A started sequence. The owning component keeps it alive; the scheduler only watches it.
struct CoFrame {
    Co::Handle handle;
    bool running = false;
    explicit CoFrame(Co::Handle h) : handle(h) {}
    CoFrame(const CoFrame&) = delete;
    CoFrame& operator=(const CoFrame&) = delete;
    ~CoFrame() {
        if (handle) handle.destroy();
    }
};

using CoHandle = std::weak_ptr<CoFrame>;

enum class WaitClock : unsigned char { Scaled, Unscaled, Frame };

// Registers a suspended sequence with its owner's scheduler (defined in Scheduler.cpp).
void suspendSequence(Co::Handle h, WaitClock clock, double seconds);

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { suspendSequence(h, WaitClock::Scaled, seconds); }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { suspendSequence(h, WaitClock::Unscaled, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const { suspendSequence(h, WaitClock::Frame, 0.0); }
    void await_resume() const noexcept {}
};

}  // namespace tb
