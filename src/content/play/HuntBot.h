// The autoplay hunter. It plays only through the input layer, as a player would: it turns the view
// to the nearest living prey, walks toward it, backs off from a dinosaur that comes too close,
// and holds the trigger while the crosshair is on prey. It never moves the player or touches a
// creature.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace play {

class HuntBot {
 public:
  // Sets this frame's input. False when there is no player or no living prey to go for.
  bool steer(eng::Engine& engine);
  // Lets go of every control.
  void release(eng::Engine& engine);

  static constexpr float kKeepAway = 14.0f;   // metres from a dinosaur before backing off
  static constexpr float kCloseIn = 25.0f;    // metres: walk toward prey farther than this
  static constexpr float kMaxTurn = 12.0f;    // degrees per frame

 private:
  struct Quarry {
    eng::GameObject* body = nullptr;
    float aimHeight = 0.0f;  // metres above the body's origin
    bool bites = false;
  };
  Quarry nearestLivingPrey(eng::Engine& engine, const eng::Vec3& from) const;
  bool crosshairOnPrey(eng::Engine& engine) const;
  void unstick(const eng::Vec3& at, bool walking);

  eng::Vec3 lastSpot_{0.0f};
  int stuckFrames_ = 0;
  int sidestepFrames_ = 0;
};

}  // namespace play
