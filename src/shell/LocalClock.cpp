// The system's local date, unless a test has put its own calendar in.
#include "shell/LocalClock.h"

#include <ctime>

namespace {
LocalDate systemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
}  // namespace

LocalDate LocalClock::today() {
  Source source = source_.get();
  return source ? source() : systemToday();
}

void LocalClock::setSource(Source source) { source_ = std::move(source); }
