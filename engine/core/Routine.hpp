#pragma once
// Routines: operations that run across frames. A routine is a coroutine member function of a
// script that awaits `WaitSeconds{s}` (game time, so it holds while time stands still) or
// `NextFrame{}` (the next frame's routine phase, whatever the time scale). A routine runs up to
// its first wait at once when it is started, and dies with its script's object.

#include <coroutine>
#include <exception>
#include <utility>

namespace sky {

class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds } wait = Wait::Frame;
    float seconds = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !h_ || h_.done(); }
  void resume() {
    if (!done()) h_.resume();
  }
  const promise_type& promise() const { return h_.promise(); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frame;
  }
  void await_resume() const noexcept {}
};

}  // namespace sky
