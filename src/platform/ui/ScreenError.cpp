// Fault lines and the list scripted runs read.
#include "platform/ui/ScreenError.h"

#include <mutex>

#include "platform/log.h"

namespace eng::ui {
namespace {

// Formats each fault as one line of text, logs it, and keeps it in a process-wide list, guarded by
// one lock, until it is taken.
std::mutex& reportedLock() {
  static std::mutex lock;
  return lock;
}

std::vector<ScreenError>& reported() {
  static std::vector<ScreenError> errors;
  return errors;
}

}  // namespace

std::string ScreenError::line() const {
  std::string text = file + ": ";
  text += node.empty() ? std::string("(file)") : node;
  if (!field.empty()) text += ": " + field;
  return text + ": " + message;
}

void reportScreenErrors(const std::vector<ScreenError>& errors) {
  for (const ScreenError& error : errors) Debug::LogError(error.line());
  std::lock_guard<std::mutex> hold(reportedLock());
  reported().insert(reported().end(), errors.begin(), errors.end());
}

std::vector<ScreenError> takeReportedScreenErrors() {
  std::lock_guard<std::mutex> hold(reportedLock());
  std::vector<ScreenError> taken;
  // Swapping with an empty vector hands over and clears the shared list in one step under the
  // lock, so no fault is returned twice.
  taken.swap(reported());
  return taken;
}

}  // namespace eng::ui
