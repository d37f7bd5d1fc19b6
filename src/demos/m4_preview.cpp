// The rifle preview's buttons.
#include "demos/m4_preview.h"

#include <functional>

#include "platform/animation/Animation.h"
#include "platform/game_object.h"
#include "platform/ui/Gui.h"

namespace {
// Draws the buttons from a table and runs the clicked entry's handler on the target's clip player.
// Aiming and holstering are toggles: each keeps a flag that picks the next clip. The view switch
// stands outside the table because it needs no clip player.
eng::Rect buttonAt(float x, float width) { return {x, 10.0f, width, 25.0f}; }
}  // namespace

void m4_preview::OnGUI() {
  using Action = void (m4_preview::*)(eng::Animation&);
  struct ClipButton {
    float x, width;
    const char* caption;
    Action action;
  };
  // The table lives inside the member function because the handlers it points to are private.
  static constexpr ClipButton kClipButtons[] = {
      {10.0f, 50.0f, "fire", &m4_preview::fire},
      {70.0f, 70.0f, "burst fire", &m4_preview::burstFire},
      {150.0f, 115.0f, "Aim in/out", &m4_preview::aimInOrOut},
      {275.0f, 70.0f, "reload", &m4_preview::reload},
      {355.0f, 85.0f, "holster/draw", &m4_preview::holsterOrDraw},
  };
  for (const ClipButton& b : kClipButtons) {
    if (!eng::Gui::Button(buttonAt(b.x, b.width), b.caption)) continue;
    // Looked up only after a click; when it comes back null, no handler runs, so aiming and drawed
    // keep their values.
    if (eng::Animation* clips = demos::clipPlayerOf(target.get(), kTypeName, errors_)) std::invoke(b.action, this, *clips);
  }
  if (eng::Gui::Button(buttonAt(595.0f, 130.0f), "player/world model")) switchView();
}

void m4_preview::fire(eng::Animation& clips) {
  clips.Play("shotSingle");
  clips.CrossFade("idle", 0.4f);
}

void m4_preview::burstFire(eng::Animation& clips) { clips.Play("shotBurst"); }

void m4_preview::aimInOrOut(eng::Animation& clips) {
  if (aiming) {
    playAtSpeed(clips, "aimOUT", 2.0f);
    aiming = false;
    clips.CrossFade("idle", 1.0f);
  } else {
    // No fade to idle here, unlike aimOUT: idle follows only once the aim is released.
    playAtSpeed(clips, "aimIN", 2.0f);
    aiming = true;
  }
}

void m4_preview::reload(eng::Animation& clips) {
  playAtSpeed(clips, "reload", 1.5f);
  clips.CrossFade("idle", 7.0f);
}

void m4_preview::holsterOrDraw(eng::Animation& clips) {
  if (drawed) {
    playAtSpeed(clips, "holster", 1.5f);
    drawed = false;
  } else {
    playAtSpeed(clips, "draw", 1.5f);
    drawed = true;
    clips.CrossFade("idle", 1.5f);
  }
}

void m4_preview::switchView() {
  for (const std::string& part : firstPersonParts) demos::showPart(part, !playerview, kTypeName, errors_);
  demos::showPart("m4WHD", playerview, kTypeName, errors_);
  playerview = !playerview;
}

void m4_preview::playAtSpeed(eng::Animation& clips, std::string_view clip, float speed) {
  // The speed is set before Play so the clip starts at it; without a state for the clip, only the
  // speed change is skipped.
  if (eng::AnimationState* state = clips.state(clip)) state->speed = speed;
  clips.Play(clip);
}
