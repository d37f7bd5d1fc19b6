// Checks a screen's layout the way a player would find its faults: pressable widgets that overlap,
// widgets partly off the screen, texts too wide for their boxes (at their smallest size), buttons
// partly hidden under another widget, and pressables smaller than a 48 x 48 unit touch target.
// A widget wholly covered by a later one (a menu under an opaque screen, a tile under its lock) is
// out of sight and out of reach, which is no fault; nor is a button lying wholly on a pressable
// surface drawn before it (a drag area under a HUD).
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WidgetPlacement.h"

namespace eng::ui {

// "Canvas/Panel/Button": the names from the canvas down.
std::string widgetPath(const GameObject* object);

// Shown, enabled, and taking clicks: an interactable button, a slider, a dropdown or a touch
// control (not a drag surface).
bool takesClicks(const GameObject& object);
// Stops the pointer without being pressable itself (a scrim, a lock plate).
bool stopsPointer(const GameObject& object);

class LayoutAudit {
 public:
  explicit LayoutAudit(TextMeasure measure = estimateTextWidth) : measure_(std::move(measure)) {}

  // One line per fault, empty when the screen is clean.
  std::vector<std::string> check(const std::vector<PlacedWidget>& widgets, int width, int height) const;
  std::vector<std::string> check(Engine& engine, int width, int height) const {
    return check(placeWidgets(engine, width, height), width, height);
  }

 private:
  TextMeasure measure_;
};

}  // namespace eng::ui
