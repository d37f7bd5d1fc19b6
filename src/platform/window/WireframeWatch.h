// Notices the wireframe look of the creature viewer: its camera switches wireframe on just before
// it draws and off just after, so the window, drawing after the whole render step, asks this
// watcher (its GUI step runs between the two) whether the frame wanted it.
#pragma once

#include "platform/component.h"

namespace eng::window {

class WireframeWatch : public Component {
  ENG_COMPONENT(WireframeWatch)

 public:
  // Engine steps.
  void OnGUI() override;

  // Whether wireframe was on during this frame's render step; clears the note.
  bool takeSeen();

 private:
  bool seen_ = false;
};

}  // namespace eng::window
