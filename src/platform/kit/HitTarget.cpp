// Finding the object a hit lands on.
#include "platform/kit/HitTarget.h"

#include "platform/game_object.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/Explosion.h"
#include "platform/kit/HittableCreature.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace eng::kit {

namespace {
// Picks the object that receives a hit on a collider. The collider's own object is tried first, so
// a part that takes hits itself keeps them, and then the object of the attached rigid body. When
// neither takes hits, the own object still comes back, so callers must check what it carries.
bool takesHits(const GameObject& object) {
  return HittableCreature::Carries(&object) || object.GetComponent<DamageReceiver>() || object.GetComponent<Explosion>();
}
}  // namespace

GameObject* hitTarget(const Collider& collider) {
  GameObject* own = collider.gameObject();
  if (!own || takesHits(*own)) return own;
  Rigidbody* body = collider.attachedRigidbody();
  GameObject* carrier = body ? body->gameObject() : nullptr;
  return carrier && takesHits(*carrier) ? carrier : own;
}

GameObject* hitTarget(const RaycastHit& hit) { return hit.collider ? hitTarget(*hit.collider) : nullptr; }

}  // namespace eng::kit
