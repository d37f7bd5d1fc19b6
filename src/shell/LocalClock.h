// Today's local calendar date, read through a source that tests replace to move across days.
#pragma once

#include <functional>

#include "platform/statics.h"

struct LocalDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

class LocalClock {
 public:
  using Source = std::function<LocalDate()>;

  static LocalDate today();
  // An empty source reads the system clock again; every run starts on the system clock.
  static void setSource(Source source);

 private:
  static inline eng::RunStatic<Source> source_{Source{}};
};
