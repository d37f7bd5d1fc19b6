// The hunting screens as data: each scene's canvas is built from assets/screens/<screen>.json in
// the theme assets/screens/theme.json. A desktop build reads the files from the source tree and
// builds a screen again when its file changes; every build also carries copies of them (the
// browser reads those).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Theme.h"

namespace eng {
class GameObject;
}

namespace content {

// The theme of every hunting screen and of the touch controls (read once).
const eng::ui::Theme& screenTheme();

// Builds the canvas's screen: places, styles and makes the widgets the file names, hides those
// that do not show at the start and binds presses. Every fault (a missing or broken file, an
// unknown kind, style, text key, operation or widget) is one error line naming the file, the node
// and the field, and fails a scripted run.
void buildScreen(eng::GameObject* canvas, const std::string& screen);

// A widget a scene's behaviour needs, by its path from the canvas; an error line naming the screen
// and the path when the screen has no such widget.
eng::GameObject* screenWidget(eng::GameObject* canvas, const std::string& path);

// Every node's path in the screen's file ("MainPanel", "MainPanel/Hunt", ...); empty (and an
// error line) when the file is missing or faulty.
std::vector<std::string> screenNodePaths(const std::string& screen);

// A folder whose screen files replace the built-in ones (a run's --screens; tests).
void setScreenFolder(const std::string& folder);

}  // namespace content
