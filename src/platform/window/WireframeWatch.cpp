// The wireframe watcher of the window.
#include "platform/window/WireframeWatch.h"

#include "platform/render/RenderSettings.h"

namespace eng::window {

void WireframeWatch::OnGUI() {
  if (RenderSettings::of(engine()).wireframe) seen_ = true;
}

bool WireframeWatch::takeSeen() {
  const bool seen = seen_;
  seen_ = false;
  return seen;
}

}  // namespace eng::window
