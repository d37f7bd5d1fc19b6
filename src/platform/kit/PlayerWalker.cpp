// Walking and looking of the first-person player.
#include "platform/kit/PlayerWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/kit/GameHooks.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/physics/CharacterController.h"
#include "platform/time.h"

namespace eng::kit {

void PlayerWalker::Awake() {
  body_ = gameObject()->GetComponent<CharacterController>();
  if (!body_) Debug::LogError("PlayerWalker on " + gameObject()->name() + ": no CharacterController, the player cannot walk");
  weapons_ = engine().FindObjectOfType<WeaponManager>();
  // Creatures find the player by its tag and the weapons aim through the main camera.
  if (!gameObject()->CompareTag("Player"))
    Debug::LogError("PlayerWalker on " + gameObject()->name() + ": the player's object is not tagged Player");
  if (view && !view->CompareTag("MainCamera"))
    Debug::LogError("PlayerWalker on " + gameObject()->name() + ": the view camera is not tagged MainCamera");
}

void PlayerWalker::Update() {
  look();
  readJumpAndCrouch();
}

// The four steps of the walk, in the physics step so that speed does not follow the frame rate.
void PlayerWalker::FixedUpdate() {
  if (!body_) return;
  const bool grounded = body_->isGrounded();
  noteLanding(grounded);
  updateSprint();
  takeOff(grounded);
  move(grounded);
}

void PlayerWalker::look() {
  const Vec2 axes = Vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")) + lookInput_;
  lookInput_ = Vec2(0.0f);
  const float scale = std::isfinite(lookScale) && lookScale > 0.0f ? lookScale : 1.0f;
  const float degrees = lookSensitivity * scale;
  const float up = invertLook ? -axes.y : axes.y;
  transform().Rotate(Vec3(0.0f, axes.x * degrees, 0.0f), Space::World);
  pitch_ = std::clamp(pitch_ - up * degrees, -pitchLimit, pitchLimit);
  if (view) view->transform().setLocalEulerAngles(Vec3(pitch_, 0.0f, 0.0f));
}

// The jump waits for the next physics step, which may come after several frames.
void PlayerWalker::Jump() {
  if (jumpQueued_) return;
  jumpQueued_ = true;
  reportMisTouch("PlayerWalker");
}

void PlayerWalker::readJumpAndCrouch() {
  if (Input::GetKeyDown("space")) Jump();
  if (Input::GetKeyDown("c")) {
    crouching_ = !crouching_;
    reportMisTouch("PlayerWalker");
  }
}

void PlayerWalker::noteLanding(bool grounded) {
  if (grounded && !wasGrounded_) reportMisTouch("PlayerWalker");
  wasGrounded_ = grounded;
}

// Sprinting stops while the weapon in hand reloads, and never happens crouched or backwards.
void PlayerWalker::updateSprint() {
  bool wanted = Input::GetKey("left shift") && Input::GetAxis("Vertical") + walkInput_.y > 0.0f && !crouching_;
  if (wanted && weapons_ && weapons_->reloading()) {
    if (sprinting_) reportMisTouch("PlayerWalker");
    wanted = false;
  }
  if (wanted && !sprinting_) reportMisTouch("PlayerWalker");
  sprinting_ = wanted;
}

void PlayerWalker::takeOff(bool grounded) {
  if (!jumpQueued_) return;
  jumpQueued_ = false;
  if (!grounded || crouching_) return;
  fallSpeed_ = -jumpSpeed;
  reportMisTouch("PlayerWalker");
}

void PlayerWalker::move(bool grounded) {
  const float dt = Time::fixedDeltaTime();
  float speed = crouching_ ? crouchSpeed : (sprinting_ ? sprintSpeed : walkSpeed);
  const float sideways = Input::GetAxis("Horizontal") + walkInput_.x;
  const float ahead = Input::GetAxis("Vertical") + walkInput_.y;
  Vec3 wish = transform().right() * sideways + transform().forward() * ahead;
  wish.y = 0.0f;
  if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
  if (grounded && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
  fallSpeed_ += gravity * dt;
  Vec3 motion = wish * speed * dt;
  motion.y = -fallSpeed_ * dt;
  body_->Move(motion);
}

}  // namespace eng::kit
