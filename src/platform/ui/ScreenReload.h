// Watches a screen file on disk and calls back when it changes, so a layout can be tuned while
// the game runs (desktop builds). Checks twice a second of real time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/component.h"

namespace eng::ui {

class ScreenReload : public Component {
  ENG_COMPONENT(ScreenReload)
 public:
  void watch(std::string path, std::function<void()> changed);
  void Update() override;

 private:
  std::string path_;
  std::function<void()> changed_;
  std::filesystem::file_time_type seen_{};
  float sinceCheck_ = 0.0f;
};

}  // namespace eng::ui
