// The file watch.
#include "platform/ui/ScreenReload.h"

#include <system_error>

#include "platform/engine.h"

namespace eng::ui {

// Polls one file's modification time and runs the callback when it differs from the last one seen;
// watch() records the starting time, so the first call waits for a later change.
void ScreenReload::watch(std::string path, std::function<void()> changed) {
  path_ = std::move(path);
  changed_ = std::move(changed);
  std::error_code error;
  seen_ = std::filesystem::last_write_time(path_, error);
}

void ScreenReload::Update() {
  sinceCheck_ += engine().time().unscaledDeltaTime;
  if (sinceCheck_ < 0.5f || path_.empty()) return;
  sinceCheck_ = 0.0f;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path_, error);
  if (error || written == seen_) return;
  // Stored before the call, so one write gives one callback.
  seen_ = written;
  if (changed_) changed_();
}

}  // namespace eng::ui
