// Timed sequences as coroutines: `co_await Wait{seconds}` suspends for that
// many seconds of game time. A routine is owned by a scene object and is
// destroyed (its frame freed, no further steps) when the object dies.
//
//   Routine Clouds1In() {
//       for (;;) { co_await Wait{CloudInTime}; spawn(); co_await Wait{CloudWait}; }
//   }
#pragma once

#include "platform/coroutine.h"
#include <exception>
#include <utility>

namespace spk {

class Routine {
public:
    struct promise_type {
        float wait = 0;  // seconds of game time left before the next step
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) reset(), h_ = std::exchange(o.h_, {});
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.done(); }
    // Advances by dt seconds of game time; runs the next step when its wait is over.
    void step(float dt) {
        if (done()) return;
        auto& p = h_.promise();
        p.wait -= dt;
        if (p.wait <= 0) h_.resume();
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace spk
