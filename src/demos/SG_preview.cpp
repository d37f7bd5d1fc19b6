// The shotgun preview's buttons.
#include "demos/SG_preview.h"

#include "platform/animation/Animation.h"
#include "platform/game_object.h"
#include "platform/ui/Gui.h"

namespace {
eng::Rect buttonAt(float x, float width) { return {x, 10.0f, width, 25.0f}; }
}  // namespace

void SG_preview::OnGUI() {
  // Only reload, run and the view switch have clips or parts in this model; the other buttons
  // stay for the layout. The trailing spaces of two captions are part of the captions.
  eng::Gui::Button(buttonAt(10.0f, 120.0f), "random fire (3)");
  if (eng::Gui::Button(buttonAt(140.0f, 70.0f), "reload")) reload();
  eng::Gui::Button(buttonAt(220.0f, 115.0f), "draw/holster ");
  if (eng::Gui::Button(buttonAt(345.0f, 30.0f), "run ")) run();
  eng::Gui::Button(buttonAt(385.0f, 110.0f), "Aim in & out");
  eng::Gui::Button(buttonAt(505.0f, 80.0f), "Aim shot");
  if (eng::Gui::Button(buttonAt(595.0f, 130.0f), "player/world model")) switchView();
}

void SG_preview::reload() {
  demos::setFieldOfView(*gameObject(), 50.0f, kTypeName, errors_);
  if (eng::Animation* clips = demos::clipPlayerOf(target.get(), kTypeName, errors_)) {
    clips->Play("reloadStart");
    clips->CrossFade("reloadCycle", 0.65f);
  }
}

void SG_preview::run() {
  demos::setFieldOfView(*gameObject(), 50.0f, kTypeName, errors_);
  if (eng::Animation* clips = demos::clipPlayerOf(target.get(), kTypeName, errors_)) {
    clips->Play("runStart");
    clips->CrossFade("running", 0.5f);
  }
}

void SG_preview::switchView() {
  demos::showPart("SG_HP", playerview, kTypeName, errors_);
  for (const std::string& part : firstPersonParts) demos::showPart(part, !playerview, kTypeName, errors_);
  playerview = !playerview;
}
