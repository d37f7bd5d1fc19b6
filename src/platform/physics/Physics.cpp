// The static queries reach the running engine's physics world.
#include "platform/physics/Physics.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Static front for the running engine's PhysicsWorld: each call looks the world up afresh and
// forwards to it, keeping no state of its own. Without an engine the lookup logs an error and
// returns null, and every caller then answers with a fixed default or does nothing. The Raycast
// and RaycastAll overloads funnel into one version each, where the trigger choice is resolved to a
// plain bool.
PhysicsWorld* world() {
  Engine* e = Engine::currentOrNull();
  if (!e) {
    Debug::LogError("Physics: no engine is running; the query finds nothing");
    return nullptr;
  }
  return &e->module<PhysicsWorld>();
}

// Ignore and Collide override the world's setting for one query; UseGlobal reads it at the time of
// the call.
bool hitsTriggers(PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers() : q == QueryTriggerInteraction::Collide;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Prefers the carrying body's transform, so a hit on a child collider leads to the object that
// moves as a whole. Once that body is no longer alive, the collider's own transform is used.
Transform* RaycastHit::transform() const {
  if (rigidbody && rigidbody->alive()) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  // The null test must come first, since hitsTriggers dereferences the world. Without an engine,
  // hit keeps whatever the caller had in it.
  return w && w->raycast(origin, direction, maxDistance, mask, hitsTriggers(*w, triggers), hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  if (!w) return {};
  return w->raycastAll(origin, direction, maxDistance, mask, hitsTriggers(*w, triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  if (!w) return {};
  return w->overlapSphere(center, radius, mask, hitsTriggers(*w, triggers));
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = world();
  // Without an engine callers still get ordinary downward gravity rather than zero.
  return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& gravity) {
  if (PhysicsWorld* w = world()) w->setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = world();
  // Answers true when there is no engine.
  return !w || w->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = world()) w->setQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = world()) w->ignoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = world();
  // With no engine, no pair of layers is reported as ignored.
  return w && w->layersIgnored(layerA, layerB);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = world()) w->syncTransforms();
}

}  // namespace eng
