// Scripted clicks and taps through the widgets' hit test.
#include "content/runner/PointerSteps.h"

#include "platform/render/Screen.h"
#include "platform/ui/WidgetPointer.h"

namespace play {

// Plays a click or tap step by scaling its reference point to pixels, laying out the widgets for
// the current screen size, sending a press and release there, and running one frame.
std::optional<std::string> pointerStep(HeadlessRun& run, const ScenarioStep& s) {
  const std::string& c = s.command;
  if (c != "click" && c != "tap") return std::nullopt;
  const auto point = referencePointOf(s.words.at(0), s.words.at(1));
  if (!point) return c + " needs a point in reference units";
  eng::Engine& engine = run.engine();
  const eng::ScreenState& screen = eng::Screen::of(engine);
  const eng::Vec2 at = eng::ui::referenceToPixels(eng::Vec2(point->first, point->second), screen.width, screen.height);
  // The game's y axis is flipped: on a screen 720 high, at.y 100 becomes 620.
  const eng::Vec2 inGame(at.x, static_cast<float>(screen.height) - at.y);
  auto& widgets = engine.module<eng::ui::WidgetPointer>();
  widgets.showLayout(screen.width, screen.height);
  eng::InputState& input = engine.input();
  if (c == "tap") {
    // A finger id no finger of the scenario holds: scripted taps never stay down.
    constexpr int kScriptFinger = 9;
    widgets.fingerDown(kScriptFinger, at, inGame);
    widgets.fingerUp(kScriptFinger, at, inGame);
  } else {
    input.setMousePosition(inGame);
    // When down reports that no widget took the press, the click goes to the game, at the position
    // set just before.
    if (!widgets.down(eng::ui::WidgetPointer::kMouse, at)) input.tapMouse(0);
    widgets.up(eng::ui::WidgetPointer::kMouse, at);
  }
  run.frame();
  return std::string();
}

}  // namespace play
