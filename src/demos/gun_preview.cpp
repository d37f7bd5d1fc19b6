// The pistol preview's buttons.
#include "demos/gun_preview.h"

#include "platform/animation/Animation.h"
#include "platform/game_object.h"
#include "platform/ui/Gui.h"

namespace {
// Draws the row of buttons whenever OnGUI runs and acts on a click in that same call. Fire and run
// set the field of view through this component's own object before they look up the target's clip
// player, so the view changes even if none is found.
eng::Rect buttonAt(float x, float width) { return {x, 10.0f, width, 25.0f}; }
}  // namespace

void gun_preview::OnGUI() {
  if (eng::Gui::Button(buttonAt(10.0f, 120.0f), "fire")) fire();
  // Reload and the silencer have no clips in this model; their buttons stay for the layout.
  eng::Gui::Button(buttonAt(140.0f, 70.0f), "reload");
  eng::Gui::Button(buttonAt(220.0f, 115.0f), "silencer on/off");
  if (eng::Gui::Button(buttonAt(345.0f, 30.0f), "run")) run();
  if (eng::Gui::Button(buttonAt(595.0f, 130.0f), "player/world model")) switchView();
}

void gun_preview::fire() {
  demos::setFieldOfView(*gameObject(), 50.0f, kTypeName, errors_);
  if (eng::Animation* clips = demos::clipPlayerOf(target.get(), kTypeName, errors_)) {
    clips->Play("fire2");
    clips->CrossFade("idle", 0.4f);
  }
}

void gun_preview::run() {
  demos::setFieldOfView(*gameObject(), 50.0f, kTypeName, errors_);
  if (eng::Animation* clips = demos::clipPlayerOf(target.get(), kTypeName, errors_)) {
    clips->Play("runStart");
    clips->CrossFade("run", 0.5f);
  }
}

void gun_preview::switchView() {
  demos::showPart("gunHD", playerview, kTypeName, errors_);
  for (const std::string& part : firstPersonParts)
    demos::showPart(part, !playerview, kTypeName, errors_);
  // Flipped last, since both calls above read it: the first click, with playerview true, shows
  // gunHD and hides the listed parts; the second does the reverse.
  playerview = !playerview;
}
