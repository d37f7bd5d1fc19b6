// Area damage of a blast.
#include "platform/kit/Explosion.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HitTarget.h"
#include "platform/kit/HittableCreature.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace eng::kit {

// Deals a blast's area damage once, started by Start, by the fuse or by a direct call to Explode.
// Explode first gathers the distinct objects in reach, then hurts each by its distance, and
// destroys its own object last. Since hurt can call Explode on a neighbouring barrel, blasts nest
// inside one another.
const OperationTable* Explosion::operations() const {
  static const OperationTable table = OperationTable::of<Explosion>({{"Explode", &Explosion::Explode}});
  return &table;
}

void Explosion::Start() {
  if (explodeOnHit || fuse < 0.0f) return;
  if (fuse == 0.0f)
    Explode();
  else
    Invoke("Explode", fuse);
}

void Explosion::Explode() {
  // Barrels set each other off; each blasts once.
  if (exploded_) return;
  // Set before anything is hurt: two barrels in reach of each other would otherwise call back and
  // forth without end.
  exploded_ = true;
  const Vec3 centre = transform().position();
  AudioSource::PlayClipAtPoint(EffectBank::clip(effects::explosion), centre);
  Physics::SyncTransforms();
  // Held as Ref because a nested blast may destroy an object before its turn comes.
  std::vector<Ref<GameObject>> struck;
  std::unordered_set<const GameObject*> seen;
  for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
    // Every part of a creature in the blast stands for the creature, which is hurt once.
    GameObject* object = hitTarget(*collider);
    if (object == gameObject() || !seen.insert(object).second) continue;
    struck.emplace_back(object);
  }
  for (const Ref<GameObject>& object : struck) {
    if (!object) continue;
    float distance = glm::distance(centre, object->transform().position());
    // With radius 6, an object 3 metres away gets a share of 0.5, so 200 damage becomes 100. The
    // clamp gives 0 to an object whose collider is inside but whose origin is beyond the radius; a
    // radius of 0 skips the division.
    hurt(object.get(), radius > 0.0f ? std::clamp(1.0f - distance / radius, 0.0f, 1.0f) : 1.0f);
  }
  engine().Destroy(gameObject());
}

void Explosion::hurt(GameObject* object, float share) {
  // Creatures are told whatever the share, even when it is 0.
  HittableCreature::NotifyExplosion(object);
  if (Explosion* barrel = object->GetComponent<Explosion>(); barrel && barrel->explodeOnHit) barrel->Explode();
  // The notification or the nested blast may have ended the object.
  if (!object->alive()) return;
  if (DamageReceiver* receiver = object->GetComponent<DamageReceiver>()) receiver->ApplyDamage(damage * share);
  if (FPSPlayer* player = object->GetComponent<FPSPlayer>()) player->ApplyDamage(damage * share);
  if (Rigidbody* body = object->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
    Vec3 away = object->transform().position() - transform().position();
    // An object at the very centre has no direction to be pushed in, and normalizing a zero vector
    // would give NaN.
    if (glm::length(away) > 1e-4f) body->AddForce(glm::normalize(away) * force * share, ForceMode::Impulse);
  }
}

}  // namespace eng::kit
