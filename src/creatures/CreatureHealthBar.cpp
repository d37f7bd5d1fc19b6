// Showing and filling the bar over a hurt creature.
#include "creatures/CreatureHealthBar.h"

#include "creatures/CreatureSupport.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Turns the creature's wounds into an on/off state and a fill share each frame, both applied
// through show. Start settles which creature is measured and hides the bar until the first
// reading.
void CreatureHealthBar::Start() {
  if (!creature && gameObject()->parent()) creature = gameObject()->parent()->parent();
  if (!fill) eng::Debug::LogError("CreatureHealthBar on " + gameObject()->name() + ": no fill image");
  show(false, 1.0f);
}

void CreatureHealthBar::LateUpdate() {
  const creatures::Wounds hurt = creature ? creatures::woundsOf(*creature) : creatures::Wounds{};
  if (!hurt.known) {
    if (!warned_) eng::Debug::LogError("CreatureHealthBar on " + gameObject()->name() + ": no dinosaur or deer to measure");
    warned_ = true;
    show(false, 1.0f);
    return;
  }
  // Both ends are left out, so neither an unhurt nor a dead creature shows a bar. With 3 hits to
  // kill and 1 taken, the share is 2 / 3, about 0.67.
  const bool hurtAndAlive = hurt.taken > 0 && hurt.taken < hurt.toKill;
  show(hurtAndAlive, static_cast<float>(hurt.toKill - hurt.taken) / static_cast<float>(hurt.toKill));
}

void CreatureHealthBar::show(bool on, float share) {
  if (backing) backing->setEnabled(on);
  if (fill) {
    fill->setEnabled(on);
    fill->fillAmount = share;
  }
}
