#pragma once
// Waiting routines: a script operation that runs in steps and suspends for
// game seconds between them, written as a C++20 coroutine.
//
//   Routine ShowDoorLocked() {
//       showDoorLockedUI->set_active(true);
//       co_await wait_seconds(2);
//       showDoorLockedUI->set_active(false);
//   }
//   ... start_routine(ShowDoorLocked());
//
// The script owns its routines: they end after their last step or with the
// script, whichever comes first. A missing reference inside a step ends the
// routine and is logged like any hook.

#include <coroutine>
#include <exception>

namespace he {

class Scheduler;
class SceneScript;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        SceneScript* owner = nullptr;
        std::exception_ptr error;
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }  // started by start_routine
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            finished = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool finished() const { return !handle_ || handle_.promise().finished; }
    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The awaitable of `co_await wait_seconds(s)`: resumes once `s` seconds of
// game time have passed (at the earliest in the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(float seconds) { return WaitSeconds{seconds}; }

}  // namespace he
