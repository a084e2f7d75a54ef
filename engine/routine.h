#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the
// screen's scheduler. Starting one runs it at once up to its first wait, before
// the starting call returns. Waits:
//   co_await nextFrame();        resumes in the routine phase of the next frame
//   co_await endOfFrame();       resumes after rendering, this frame
//   co_await seconds(s);         game seconds: stands still at time scale 0
//   co_await until(pred);        pred checked once per frame from the next frame on
// A routine ends when stopped through its handle, when its owner is removed, and
// when the screen changes.

#include <functional>
#include <memory>
#include "engine/compat.h"

namespace eng {

struct Wait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> pred;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;  // set by the awaitable the routine is suspended on
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { destroy(); }

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

struct WaitAwaitable {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline WaitAwaitable nextFrame() {
  return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
inline WaitAwaitable endOfFrame() {
  return {Wait{Wait::Kind::EndOfFrame, 0, {}}};
}
inline WaitAwaitable seconds(double s) {
  return {Wait{Wait::Kind::Seconds, s, {}}};
}
inline WaitAwaitable until(std::function<bool()> pred) {
  return {Wait{Wait::Kind::Until, 0, std::move(pred)}};
}

struct RoutineState;

// What the owner keeps to stop a routine. Empty, finished and stopped handles
// are all harmless to stop again.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  // Stops the routine; it never resumes. Safe from inside the routine itself.
  void stop();
  // True while the routine is still waiting to resume.
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace eng
