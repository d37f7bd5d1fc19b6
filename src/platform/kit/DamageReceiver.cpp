// Damage and the two deaths of a kit damage receiver.
#include "platform/kit/DamageReceiver.h"

#include "platform/kit/CombatEvents.h"

#include "platform/engine.h"
#include "platform/kit/GameHooks.h"
#include "platform/kit/HittableCreature.h"

namespace eng::kit {

const OperationTable* DamageReceiver::operations() const {
  static const OperationTable table = OperationTable::of<DamageReceiver>({
      {"ApplyDamage", &DamageReceiver::ApplyDamage},
  });
  return &table;
}

void DamageReceiver::ApplyDamage(float damage) {
  // A dead enemy keeps being shot while it lies there; only the first death counts.
  if (dead_ || !(damage > 0.0f)) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Die();
}

void DamageReceiver::Die() {
  dead_ = true;
  // On a game creature the receiver only feeds the health bar: the creature counts its own hits,
  // pays its own coins and goes in its own time, so no bounty and no removal here.
  if (HittableCreature::Carries(gameObject())) return;
  if (deadReplacement)
    dieWithRagdoll();
  else
    dieWithoutRagdoll();
}

void DamageReceiver::dieWithRagdoll() {
  GameObject* ragdoll = engine().Instantiate(deadReplacement, transform().position(), transform().rotation());
  if (ragdoll) engine().Destroy(ragdoll, 10.0f);
  engine().Destroy(gameObject(), removeDelay);
  payBounty();
}

void DamageReceiver::dieWithoutRagdoll() {
  engine().Destroy(gameObject(), removeDelay);
  payBounty();
}

void DamageReceiver::payBounty() {
  if (payCoins(kKillBounty, "DamageReceiver on " + gameObject()->name()))
    CombatEvents::announce(BountyPaid{kKillBounty, transform().position()});
}

}  // namespace eng::kit
