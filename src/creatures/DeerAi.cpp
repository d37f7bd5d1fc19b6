// The deer's choice each frame between wandering, fleeing and lying dead.
#include "creatures/DeerAi.h"

#include <string>

#include "creatures/CreatureSupport.h"
#include "creatures/WildSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

namespace {
constexpr float kCalmRange = 30.0f;   // metres: beyond it an unhurt deer wanders
constexpr float kCloseRange = 20.0f;  // metres: inside it the deer runs a little slower
// Every running speed below must stay above this one: runToWaypoint takes an agent speed at or
// under it as a deer not yet running, and would sound the call again each frame.
constexpr float kWalkSpeed = 4.5f;
constexpr float kFleeSpeed = 6.5f;
constexpr float kCloseFleeSpeed = 5.5f;
constexpr float kHurtSpeed = 5.0f;
constexpr int kCoins = 50;
}  // namespace

void DeerAi::Start() {
  togle = true;
  fireDelay = 2.11f;
  Player = engine().FindWithTag("Player");
  Targets = creatures::findWaypoints(engine());
  agent = gameObject()->GetComponent<eng::NavMeshAgent>();
  const std::string missing = creatures::missingWaypoints(Targets);
  if (!missing.empty()) eng::Debug::LogError("DeerAi on " + gameObject()->name() + ": the scene lacks" + missing);
  if (!agent) eng::Debug::LogError("DeerAi on " + gameObject()->name() + ": no NavMeshAgent, the deer cannot move");
  if (!anim) eng::Debug::LogError("DeerAi on " + gameObject()->name() + ": no clip player set, the deer shows no animation");
}

void DeerAi::Update() {
  fireCounter += eng::Time::deltaTime();
  float d = 0.0f;
  if (Player) {
    d = glm::distance(Player->transform().position(), transform().position());
    PlayerDistance = d;
  }
  // The dead and hurt cases come before the player check, so a deer shot in a scene without a
  // player still runs or dies. The count starts at 1, so two weapon hits make it 3.
  if (BulletHit >= 3) {
    whileDead();
    return;
  }
  if (BulletHit == 2) {
    runToWaypoint(kHurtSpeed);
    return;
  }
  if (BulletHit != 1) return;
  // Without a player d is still 0, which the range tests below would take for a player at arm's
  // length.
  if (!Player) {
    if (!warnedNoPlayer_) eng::Debug::LogError("DeerAi on " + gameObject()->name() + ": no object tagged Player, the deer idles");
    warnedNoPlayer_ = true;
    return;
  }
  // Exactly 30 or 20 m does nothing: the deer keeps its last destination and speed.
  if (d > kCalmRange)
    wander();
  else if (d > kCloseRange && d < kCalmRange)
    runToWaypoint(kFleeSpeed);
  else if (d < kCloseRange)
    runToWaypoint(kCloseFleeSpeed);
}

void DeerAi::chooseWaypoint() {
  // Counted in frames, not seconds: 200 frames last about 3.3 s at 60 frames per second.
  timethink = eng::Random::Range(200, 400);
  index = eng::Random::Range(0, creatures::kWaypointCount);
  targetPosition = index < static_cast<int>(Targets.size()) ? Targets[index] : nullptr;
}

void DeerAi::crossFade(const char* clip, float fadeLength) {
  if (!anim) return;
  if (auto* player = anim->gameObject()->GetComponentInChildren<eng::Animation>(true)) player->CrossFade(clip, fadeLength);
}

void DeerAi::setSpeed(float speed) {
  if (agent) agent->speed = speed;
}

void DeerAi::goTo(const eng::Vec3& destination) {
  if (agent) agent->SetDestination(destination);
}

// Shares timethink and targetPosition with wander, so a startled deer first runs to the waypoint
// it was already walking to. The frame that picks a new waypoint gives no movement order.
void DeerAi::runToWaypoint(float speed) {
  if (timethink <= 0) {
    chooseWaypoint();
    return;
  }
  timethink -= 1;
  // A missing waypoint stalls the deer until it picks another.
  if (!targetPosition) return;
  distance = glm::distance(targetPosition->transform().position(), transform().position());
  crossFade("run", 0.5f);
  // Must come before setSpeed: the speed is still 4.5 or 0 on the first running frame, so the call
  // sounds then and not on the frames after.
  if (agent && agent->speed <= kWalkSpeed) eng::AudioSource::PlayOn(*gameObject(), wild::clip(wild::deerCall));
  setSpeed(speed);
  goTo(targetPosition->transform().position());
}

void DeerAi::wander() {
  if (timethink <= 0) {
    chooseWaypoint();
    return;
  }
  timethink -= 1;
  if (!targetPosition) return;
  distance = glm::distance(targetPosition->transform().position(), transform().position());
  // Having arrived, the deer stands idle until timethink runs out and another waypoint is picked.
  if (distance < 2.0f) {
    crossFade("idle", 0.5f);
    setSpeed(0.0f);
    goTo(transform().position());
  } else {
    crossFade("walk", 0.5f);
    setSpeed(kWalkSpeed);
    goTo(targetPosition->transform().position());
  }
}

void DeerAi::whileDead() {
  setSpeed(0.0f);
  crossFade("die", 0.1f);
  creatures::layDown(*gameObject());
  if (!togle) return;
  // Cleared before the report, since this method runs every frame while the deer lies dead and the
  // coins must be paid once.
  togle = false;
  creatures::reportDeathToLevel(engine(), kCoins, "DeerAi on " + gameObject()->name(), transform().position());
}
