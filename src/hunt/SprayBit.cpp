// Flying, shrinking and going.
#include "hunt/SprayBit.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

// Scales the bit down in a straight line from the size it had at Start while gravity bends its
// flight, then destroys its object.
void SprayBit::Start() { startScale_ = transform().localScale(); }

void SprayBit::Update() {
  if (removed_) return;
  const float dt = eng::Time::deltaTime();
  age_ += dt;
  velocity.y -= gravity * dt;
  transform().setPosition(transform().position() + velocity * dt);
  const float left = life > 0.0f ? std::clamp(1.0f - age_ / life, 0.0f, 1.0f) : 0.0f;
  transform().setLocalScale(startScale_ * left);
  if (left > 0.0f) return;
  // Set so that a further Update cannot move or destroy the object again.
  removed_ = true;
  engine().Destroy(gameObject());
}
