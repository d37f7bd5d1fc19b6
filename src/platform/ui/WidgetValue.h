// Widget values that scene content and game code write like plain fields (`bar->fillAmount = p`,
// `slider->value = 3`) while the widget still keeps them in range.
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

namespace eng {

// A fraction in [0, 1]; anything else (NaN included) is pulled to the nearest end on write.
class UnitFraction {
 public:
  explicit UnitFraction(float initial = 1.0f) : value_(clamp(initial)) {}
  UnitFraction& operator=(float v) {
    value_ = clamp(v);
    return *this;
  }
  operator float() const { return value_; }
  float get() const { return value_; }
  friend std::ostream& operator<<(std::ostream& os, const UnitFraction& f) { return os << f.value_; }

 private:
  static float clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
  float value_;
};

// A value owned by a widget: every write goes through the widget's setValue, which clamps it and
// tells the listeners. The widget reaches the stored value as a friend.
template <class Owner, class T>
class WidgetValue {
 public:
  WidgetValue(Owner& owner, T initial) : owner_(owner), value_(initial) {}
  WidgetValue(const WidgetValue&) = delete;
  WidgetValue& operator=(const WidgetValue& other) {
    owner_.setValue(other.value_);
    return *this;
  }
  WidgetValue& operator=(T v) {
    owner_.setValue(v);
    return *this;
  }
  operator T() const { return value_; }
  T get() const { return value_; }
  friend std::ostream& operator<<(std::ostream& os, const WidgetValue& w) { return os << w.value_; }

 private:
  friend Owner;
  Owner& owner_;
  T value_;
};

}  // namespace eng
