// Static fields of the game live for one run of the app. Each registers here and every one of them
// is put back to its start value in one place when a run starts (Engine's constructor), so tests and
// a scripted restart begin fresh.
#pragma once

#include <functional>
#include <vector>

namespace eng {

class RunStatics {
 public:
  static void onReset(std::function<void()> reset);
  static void resetAll();
};

// A static value with its app-start value: `static inline RunStatic<int> LevelNumberMMD{1};`
template <class T>
class RunStatic {
 public:
  explicit RunStatic(T initial) : initial_(initial), value_(initial) {
    RunStatics::onReset([this] { value_ = initial_; });
  }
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
  T initial_;
  T value_;
};

}  // namespace eng
