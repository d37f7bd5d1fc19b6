// Showing and filling the bar over a hurt creature.
#include "creatures/CreatureHealthBar.h"

#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace {
constexpr int kDinosaurHits = 3;
constexpr int kDeerHits = 2;
}  // namespace

void CreatureHealthBar::Start() {
  if (!creature && gameObject()->parent()) creature = gameObject()->parent()->parent();
  if (!fill) eng::Debug::LogError("CreatureHealthBar on " + gameObject()->name() + ": no fill image");
  show(false, 1.0f);
}

void CreatureHealthBar::LateUpdate() {
  const Hurt hurt = hurtOf();
  if (!hurt.known) {
    if (!warned_) eng::Debug::LogError("CreatureHealthBar on " + gameObject()->name() + ": no dinosaur or deer to measure");
    warned_ = true;
    show(false, 1.0f);
    return;
  }
  const bool hurtAndAlive = hurt.taken > 0 && hurt.taken < hurt.toKill;
  show(hurtAndAlive, static_cast<float>(hurt.toKill - hurt.taken) / static_cast<float>(hurt.toKill));
}

CreatureHealthBar::Hurt CreatureHealthBar::hurtOf() const {
  if (!creature) return {};
  if (auto* dino = creature->GetComponent<DinoAi>()) return {true, dino->BulletHit - 1, kDinosaurHits};
  if (auto* deer = creature->GetComponent<DeerAi>()) return {true, deer->BulletHit - 1, kDeerHits};
  return {};
}

void CreatureHealthBar::show(bool on, float share) {
  if (backing) backing->setEnabled(on);
  if (fill) {
    fill->setEnabled(on);
    fill->fillAmount = share;
  }
}
