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
    class promise_type {
    public:
        // Declared so that the promise is never built from a coroutine's own
        // arguments (as an aggregate it would take a free `Routine f(float)`'s
        // float as its first wait).
        promise_type() {}
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

    private:
        friend class Routine;
        friend struct Wait;
        // Seconds of game time left before the next step; at or below zero,
        // what the last step ran past the end of the wait.
        double wait_ = 0;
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
    // Advances by dt seconds of game time; runs the next step when its wait is
    // over. The time run past a wait counts towards the next one, so waits keep
    // their pace at any frame rate, and waits shorter than the rest of dt end
    // within it; `Wait{0}` always lasts to the next step.
    void step(float dt) {
        if (done()) return;
        Handle h = h_;  // a step that starts other routines may move this one
        auto& p = h.promise();
        p.wait_ -= dt;
        while (!h.done() && p.wait_ <= kSlack) {
            double before = p.wait_;
            h.resume();
            if (p.wait_ <= before) break;
        }
    }

private:
    // A wait this close to its end is over: the sum of frame steps in floats
    // misses the exact end by a little either way.
    static constexpr double kSlack = 1e-5;
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait_ += seconds; }
    void await_resume() const noexcept {}
};

}  // namespace spk
