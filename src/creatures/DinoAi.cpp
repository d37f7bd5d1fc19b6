// The dinosaur's choice each frame between wandering, chasing, biting and lying dead.
#include "creatures/DinoAi.h"

#include <string>

#include "creatures/CreatureSupport.h"
#include "creatures/WildSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shared/Keys.h"

namespace {
constexpr float kSightRange = 35.0f;  // metres: beyond it an unhurt dinosaur ignores the player
constexpr float kBiteRange = 10.0f;
constexpr float kWalkSpeed = 3.0f;
constexpr float kRunSpeed = 6.0f;
constexpr float kBiteDamage = 10.0f;
constexpr int kCoins = 40;
}  // namespace

void DinoAi::Start() {
  togle = true;
  fireDelay = 2.11f;
  Player = engine().FindWithTag("Player");
  findWaypoints();
  agent = gameObject()->GetComponent<eng::NavMeshAgent>();
  anim = gameObject()->GetComponent<eng::Animation>();
  if (!agent) eng::Debug::LogError("DinoAi on " + gameObject()->name() + ": no NavMeshAgent, the dinosaur cannot move");
  mapClipNames();
}

void DinoAi::Update() {
  fireCounter += eng::Time::deltaTime();
  float d = 0.0f;
  if (Player) {
    d = glm::distance(Player->transform().position(), transform().position());
    PlayerDistance = d;
  }
  if (BulletHit >= 4) {
    whileDead();
    return;
  }
  if (!Player) {
    if (!warnedNoPlayer_) eng::Debug::LogError("DinoAi on " + gameObject()->name() + ": no object tagged Player, the dinosaur idles");
    warnedNoPlayer_ = true;
    return;
  }
  if (BulletHit == 1)
    whileUnhurt(d);
  else if (BulletHit == 2 || BulletHit == 3)
    whileHurt(d);
}

void DinoAi::PlayAnim(const std::string& stateName, float fadeLength) {
  auto it = animNames.find(stateName);
  if (it == animNames.end() || !anim) return;
  anim->CrossFade(it->second, fadeLength);
}

void DinoAi::findWaypoints() {
  Targets = creatures::findWaypoints(engine());
  const std::string missing = creatures::missingWaypoints(Targets);
  if (!missing.empty()) eng::Debug::LogError("DinoAi on " + gameObject()->name() + ": the scene lacks" + missing);
}

// A later clip with the same short name wins, so idle_1 then idle_2 makes "idle" play idle_2.
void DinoAi::mapClipNames() {
  if (!anim) return;
  for (const std::string& clip : anim->clipNames()) animNames[creatures::shortClipName(clip)] = clip;
}

// Measured only where a branch asks for it: walking the path costs with its length.
bool DinoAi::hasPathLeft() { return agent && agent->remainingDistance() != 0.0f; }

bool DinoAi::agentOnMesh() { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

void DinoAi::setSpeed(float speed) {
  if (agent) agent->speed = speed;
}

void DinoAi::aimAtPlayer() {
  if (agentOnMesh()) agent->SetDestination(Player->transform().position());
}

// Exactly 35 or 10 m, or no path while within 35 m, does nothing: the dinosaur keeps what it did.
void DinoAi::whileUnhurt(float d) {
  if (d > kSightRange) {
    wander();
  } else if (d > kBiteRange && d < kSightRange && hasPathLeft()) {
    chase();
  } else if (d < kBiteRange && hasPathLeft()) {
    aimAtPlayer();
    setSpeed(0.0f);
    PlayAnim("shoot", 0.1f);
    Bite();
  }
}

// Hurt, the dinosaur hunts the player from any distance.
void DinoAi::whileHurt(float d) {
  if (!hasPathLeft()) return;
  if (d > kBiteRange) {
    chase();
  } else if (d < kBiteRange) {
    PlayAnim("shoot", 0.1f);
    aimAtPlayer();
    setSpeed(0.0f);
    Bite();
  }
}

void DinoAi::wander() {
  if (timethink <= 0) {
    timethink = eng::Random::Range(200, 400);
    index = eng::Random::Range(0, creatures::kWaypointCount);
    targetPosition = index < static_cast<int>(Targets.size()) ? Targets[index] : nullptr;
    return;
  }
  timethink -= 1;
  // A missing waypoint cannot be measured: the dinosaur stalls until it picks another.
  if (!targetPosition) return;
  distance = glm::distance(targetPosition->transform().position(), transform().position());
  if (distance < 2.0f && hasPathLeft()) {
    PlayAnim("idle", 0.5f);
    setSpeed(0.0f);
    if (agentOnMesh()) {
      eng::Debug::LogError("on nav mesh");
      agent->SetDestination(transform().position());
    }
  } else {
    PlayAnim("walk", 0.5f);
    setSpeed(kWalkSpeed);
    if (agentOnMesh()) agent->SetDestination(targetPosition->transform().position());
  }
}

// Breaking from a walk into a run, the dinosaur roars; running on after a bite, it does not.
void DinoAi::chase() {
  if (agent && agent->speed > 0.0f && agent->speed != kRunSpeed) eng::AudioSource::PlayOn(*gameObject(), wild::clip(wild::dinoRoar));
  aimAtPlayer();
  PlayAnim("run", 1.0f);
  setSpeed(kRunSpeed);
}

// The counter runs in every state, so the first bite after a pause comes at once.
void DinoAi::Bite() {
  transform().LookAt(Player->transform().position());
  if (fireCounter <= fireDelay) return;
  if (eng::PlayerPrefs::GetString(keys::SoundOn) == keys::True) {
    if (eng::AudioSource* source = gameObject()->GetComponent<eng::AudioSource>()) {
      source->PlayOneShot(Attacksound);
    } else {
      if (!warnedNoSource_) eng::Debug::LogError("DinoAi on " + gameObject()->name() + ": no AudioSource for the bite sound");
      warnedNoSource_ = true;
    }
  }
  if (auto* player = engine().FindObjectOfType<eng::kit::FPSPlayer>()) {
    player->hitPoints -= kBiteDamage;
    eng::kit::CombatEvents::announce(eng::kit::PlayerHurt{transform().position(), kBiteDamage});
  } else {
    if (!warnedNoVictim_) eng::Debug::LogError("DinoAi on " + gameObject()->name() + ": no FPSPlayer to bite");
    warnedNoVictim_ = true;
  }
  fireCounter = 0.0f;
}

void DinoAi::whileDead() {
  setSpeed(0.0f);
  PlayAnim("die", 0.1f);
  creatures::layDown(*gameObject());
  if (!togle) return;
  togle = false;
  creatures::reportDeathToLevel(engine(), kCoins, "DinoAi on " + gameObject()->name(), transform().position());
}
