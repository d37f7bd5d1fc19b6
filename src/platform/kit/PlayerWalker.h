// The player's legs and eyes: walking, sprinting, crouching and jumping on the character
// controller in the physics step, and mouse look in the frame (yaw on the body, pitch on the view).
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class CharacterController;
class GameObject;
}

namespace eng::kit {

class WeaponManager;

class PlayerWalker : public Component {
  ENG_COMPONENT(PlayerWalker)
 public:
  float walkSpeed = 4.0f;      // metres per second
  float sprintSpeed = 7.0f;
  float crouchSpeed = 2.0f;
  float jumpSpeed = 6.0f;      // upward metres per second at take-off
  float gravity = 20.0f;       // metres per second squared
  float lookSensitivity = 2.0f;  // degrees per unit of mouse axis
  // The player's own settings over that: a factor on every look (mouse and touch drag), and
  // whether looking up and down is turned over.
  float lookScale = 1.0f;
  bool invertLook = false;
  float pitchLimit = 80.0f;    // degrees up or down
  Ref<GameObject> view;        // the camera object, child of the player

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  // Input from on-screen controls, added to the mouse and keys: look travel in mouse-axis units
  // (taken by the next look), a walk direction held until changed (x right, y forward, length at
  // most 1), and a jump.
  void AddLook(Vec2 axes) { lookInput_ += axes; }
  void SetWalkInput(Vec2 direction) { walkInput_ = direction; }
  void Jump();

  bool sprinting() const { return sprinting_; }
  bool crouching() const { return crouching_; }

 private:
  void look();
  void readJumpAndCrouch();
  void noteLanding(bool grounded);
  void updateSprint();
  void takeOff(bool grounded);
  void move(bool grounded);

  Ref<CharacterController> body_;
  Ref<WeaponManager> weapons_;
  Vec2 lookInput_{0.0f};
  Vec2 walkInput_{0.0f};
  float pitch_ = 0.0f;
  float fallSpeed_ = 0.0f;
  bool jumpQueued_ = false;
  bool crouching_ = false;
  bool sprinting_ = false;
  bool wasGrounded_ = true;
};

}  // namespace eng::kit
