// Timed routines as C++20 coroutines. A routine runs at once until its first wait, then resumes
// from the engine's routine phase: after a number of scaled seconds, after one frame, once a
// condition holds, or once an asynchronous scene load is done. A routine ends with its object.
//
//   Routine ShowLater(Panel* p) { co_await WaitSeconds(3); p->Show(); }
#pragma once

#include "platform/portability.h"  // <coroutine>, also where the C++ library is older
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class AsyncOperation;

struct WaitCondition {
  enum class Kind { None, Frame, Seconds, Until } kind = Kind::None;
  double due = 0.0;                 // Seconds: scaled game time to resume at
  int frame = 0;                    // frame the wait began; resumes on a later frame
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitCondition wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return handle_ != nullptr; }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_ = nullptr;
};

namespace detail {
double scaledNow();
int frameNow();
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = condition; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once `seconds` of scaled game time have passed, never in the same frame.
detail::WaitAwaiter WaitSeconds(double seconds);
// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
// Resumes on the first later frame on which the condition holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Resumes once the asynchronous load is done.
detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncOperation> load);

}  // namespace eng
