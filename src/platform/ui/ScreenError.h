// One fault of a screen or theme file: which file, which node (its path from the canvas, "" for
// the file as a whole) and which field, and what is wrong. Faults are collected, logged as one
// error line each and kept until a scripted run asks for them, so a faulty screen fails it.
#pragma once

#include <string>
#include <vector>

namespace eng::ui {

struct ScreenError {
  std::string file;
  std::string node;
  std::string field;
  std::string message;
  // "assets/screens/main_menu.json: MainPanel/Hunt: style: no style \"Primry\" in the theme"
  std::string line() const;
};

// Logs each fault as one error line and keeps it for takeReportedScreenErrors().
void reportScreenErrors(const std::vector<ScreenError>& errors);
// The faults reported since the last call, oldest first.
std::vector<ScreenError> takeReportedScreenErrors();

}  // namespace eng::ui
