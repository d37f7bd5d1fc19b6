// A target that notices the mouse pointer.
#include "demos/Enemy.h"

#include "demos/DemoSupport.h"
#include "platform/game_object.h"
#include "platform/physics/Collider.h"

// The pointer is over the enemy when its collider is the first thing under the pointer.
void Enemy::Update() {
  const bool over = pointerOver();
  // Comparing with the last frame's answer makes the enter and exit calls fire once per crossing,
  // not in each frame.
  if (over && !pointerWasOver_) OnMouseEnter();
  else if (!over && pointerWasOver_) OnMouseExit();
  pointerWasOver_ = over;
}

void Enemy::OnMouseEnter() {
  PointerCursor::SetCursor(cursorTexture, hotSpot, cursorMode);
  targeted = true;
}

void Enemy::OnMouseExit() {
  PointerCursor::SetCursor(nullptr, eng::Vec2(16.0f, 16.0f), cursorMode);
  targeted = false;
}

bool Enemy::pointerOver() {
  // Any collider in the enemy will do here; it only proves that the pointer has something to find.
  const eng::Collider* own = demos::colliderOf(gameObject());
  eng::Ray ray;
  if (!own) {
    errors_.report(kTypeName, "\"" + gameObject()->name() + "\" has no collider for the pointer to find");
    return false;
  }
  if (!demos::pointerRay(ray)) {
    errors_.report(kTypeName, "no main camera to find the pointer with");
    return false;
  }
  // Enemies moved by code since the last physics step must be tested where they stand now.
  eng::Physics::SyncTransforms();
  eng::RaycastHit hit;
  // Only the nearest hit counts, so an object in front of the enemy hides it from the pointer.
  if (!eng::Physics::Raycast(ray, hit, eng::Physics::kInfinity, eng::kAllLayers) || !hit.collider) return false;
  const eng::GameObject* under = hit.collider->gameObject();
  // The collider may sit on a child of the enemy, which counts as the enemy too.
  return under == gameObject() || under->IsChildOf(gameObject());
}
