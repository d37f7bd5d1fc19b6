// Static fields of the game live for one run of the app. Each registers here and every one of them
// is put back to its start value in one place when a run starts (Engine's constructor), so tests and
// a scripted restart begin fresh.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

class RunStatics {
 public:
  using Id = std::size_t;
  // Returns the registration, to be forgotten when the holder goes away (a static never does; a
  // holder with a shorter life must, or the next run would reset freed memory).
  static Id onReset(std::function<void()> reset);
  static void forget(Id id);
  static void resetAll();
};

// A static value with its app-start value: `static inline RunStatic<int> LevelNumberMMD{1};`
template <class T>
class RunStatic {
 public:
  explicit RunStatic(T initial) : initial_(initial), value_(initial), id_(enroll()) {}
  RunStatic(const RunStatic& other) : initial_(other.initial_), value_(other.value_), id_(enroll()) {}
  RunStatic& operator=(const RunStatic& other) {
    initial_ = other.initial_;
    value_ = other.value_;
    return *this;
  }
  ~RunStatic() { RunStatics::forget(id_); }

  operator T() const { return value_; }
  T get() const { return value_; }
  RunStatic& operator=(T v) {
    value_ = v;
    return *this;
  }
  RunStatic& operator+=(T v) {
    value_ += v;
    return *this;
  }

 private:
  RunStatics::Id enroll() {
    return RunStatics::onReset([this] { value_ = initial_; });
  }
  T initial_;
  T value_;
  RunStatics::Id id_;
};

}  // namespace eng
