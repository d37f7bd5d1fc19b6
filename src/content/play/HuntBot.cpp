// The autoplay hunter's steering.
#include "content/play/HuntBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "creatures/CreaturePose.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "platform/engine.h"
#include "platform/kit/HitTarget.h"
#include "platform/kit/PlayerWalker.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace play {
namespace {

// Plays the hunt by writing the same input axes and mouse button a player would use. Each steer
// call picks the nearest living prey, turns the view towards it by a limited step, walks nearer or
// backs off, and holds the trigger only while the crosshair's ray strikes living prey. State kept
// between calls serves only to notice being stuck and to sidestep. With no player, camera or prey
// it lets go of all controls and returns false.
constexpr float kDegrees = 57.2957795f;

// Signed yaw and pitch of a direction, in degrees: yaw grows to the right, pitch grows downward,
// the way the player's look turns.
float yawOf(const eng::Vec3& d) { return std::atan2(d.x, d.z) * kDegrees; }
// Expects a unit vector. Rounding can push y slightly past 1, where asin gives NaN, hence the
// clamp.
float pitchOf(const eng::Vec3& d) { return -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees; }

// Turns the difference of two yaws into the short way round: 170 - (-170) = 340 becomes -20, a
// small turn left.
float wrapped(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// The middle of a posed creature's body, else the given height: the bot aims at what it sees.
float bodyHeight(const eng::GameObject& body, float otherwise) {
  // The torso's height is taken relative to the body's origin, because steer adds it back to that
  // position.
  if (const auto* pose = body.GetComponent<CreaturePose>(); pose && pose->skin && pose->skin->model())
    return pose->bonePosition("torso").y - body.transform().position().y;
  return otherwise;
}

}  // namespace

HuntBot::Quarry HuntBot::nearestLivingPrey(eng::Engine& engine, const eng::Vec3& from) const {
  Quarry best;
  float bestDistance = std::numeric_limits<float>::max();
  auto consider = [&](eng::GameObject* body, float aimHeight, bool bites) {
    const float d = glm::distance(from, body->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = {body, bodyHeight(*body, aimHeight), bites};
    }
  };
  // Dead prey still lies in the field for a while; it is not worth a shot.
  for (DinoAi* dino : engine.FindObjectsOfType<DinoAi>())
    if (dino->BulletHit < 4) consider(dino->gameObject(), 0.8f, true);
  for (DeerAi* deer : engine.FindObjectsOfType<DeerAi>())
    if (deer->BulletHit < 3) consider(deer->gameObject(), 0.6f, false);
  return best;
}

bool HuntBot::crosshairOnPrey(eng::Engine&) const {
  eng::Camera* view = eng::Camera::main();
  if (!view) return false;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(view->ViewportPointToRay(eng::Vec3(0.5f, 0.5f, 0.0f)), hit, 1000.0f)) return false;
  eng::GameObject* struck = eng::kit::hitTarget(hit);
  // The nearest thing struck counts, so a tree in front of the prey holds the fire.
  if (!struck || !struck->CompareTag("Flesh")) return false;
  if (auto* dino = struck->GetComponent<DinoAi>()) return dino->BulletHit < 4;
  if (auto* deer = struck->GetComponent<DeerAi>()) return deer->BulletHit < 3;
  return false;
}

// A player walking into a tree stops moving: step sideways for a moment.
void HuntBot::unstick(const eng::Vec3& at, bool walking) {
  // While sidestepping nothing is measured; the count just runs down.
  if (sidestepFrames_ > 0) {
    --sidestepFrames_;
    return;
  }
  const bool moved = glm::distance(at, lastSpot_) > 0.02f;
  stuckFrames_ = walking && !moved ? stuckFrames_ + 1 : 0;
  lastSpot_ = at;
  // The 21st walking frame in a row with at most 0.02 of movement starts 40 frames of sidestep.
  if (stuckFrames_ > 20) {
    sidestepFrames_ = 40;
    stuckFrames_ = 0;
  }
}

bool HuntBot::steer(eng::Engine& engine) {
  eng::InputState& input = engine.input();
  eng::GameObject* player = engine.FindWithTag("Player");
  eng::Camera* view = eng::Camera::main();
  if (!player || !view) {
    release(engine);
    return false;
  }
  const eng::Vec3 eye = view->transform().position();
  Quarry quarry = nearestLivingPrey(engine, eye);
  if (!quarry.body) {
    release(engine);
    return false;
  }
  const eng::Vec3 aim = quarry.body->transform().position() + eng::Vec3(0.0f, quarry.aimHeight, 0.0f);
  const eng::Vec3 toAim = glm::normalize(aim - eye);
  const eng::Vec3 looking = view->transform().forward();
  const float yawError = wrapped(yawOf(toAim) - yawOf(looking));
  const float pitchError = pitchOf(toAim) - pitchOf(looking);

  auto* walker = player->GetComponent<eng::kit::PlayerWalker>();
  const float sensitivity = walker && walker->lookSensitivity > 0.0f ? walker->lookSensitivity : 1.0f;
  // Dividing by the walker's sensitivity keeps the turn the same whatever the setting; the clamp
  // spreads a large turn over several frames.
  input.setAxis("Mouse X", std::clamp(yawError, -kMaxTurn, kMaxTurn) / sensitivity);
  input.setAxis("Mouse Y", -std::clamp(pitchError, -kMaxTurn, kMaxTurn) / sensitivity);

  const float distance = glm::distance(eye, aim);
  const bool facing = std::abs(yawError) < 20.0f;
  float forward = 0.0f;
  // Only biting prey drives the bot back, and this goes before closing in. Backing off needs no
  // facing, while advancing waits until the yaw error is under 20 degrees.
  if (quarry.bites && distance < kKeepAway)
    forward = -1.0f;
  else if (distance > kCloseIn && facing)
    forward = 1.0f;
  unstick(player->transform().position(), forward != 0.0f);
  input.setAxis("Vertical", forward);
  input.setAxis("Horizontal", sidestepFrames_ > 0 ? 1.0f : 0.0f);

  if (crosshairOnPrey(engine))
    input.pressMouse(0);
  else
    input.releaseMouse(0);
  return true;
}

void HuntBot::release(eng::Engine& engine) {
  eng::InputState& input = engine.input();
  // Axes are set to zero explicitly so that the last steering values do not linger.
  for (const char* axis : {"Mouse X", "Mouse Y", "Vertical", "Horizontal"}) input.setAxis(axis, 0.0f);
  input.releaseMouse(0);
}

}  // namespace play
