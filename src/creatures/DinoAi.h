// A hunted dinosaur: wanders between the twenty waypoints, chases the player inside 35 m, bites
// inside 10 m, and dies at the third weapon hit (or in any explosion), paying 40 coins once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/component.h"
#include "platform/kit/HittableCreature.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object.h"
#include "platform/resources.h"

class DinoAi : public eng::Component, public eng::kit::HittableCreature {
  ENG_COMPONENT(DinoAi)
 public:
  std::map<std::string, std::string> animNames;  // short name -> full clip name
  eng::Ref<eng::NavMeshAgent> agent;
  eng::Ref<eng::Animation> anim;
  eng::AudioClipRef Attacksound;
  std::vector<eng::Ref<eng::GameObject>> Targets;  // Waypoint1 .. Waypoint20, empty where missing
  float Speed = 1.0f;
  eng::Ref<eng::GameObject> targetPosition;
  eng::Ref<eng::GameObject> Player;
  float PlayerDistance = 0.0f;  // metres, this frame
  int timethink = 0;            // frames left before a new waypoint
  bool run = false;
  int index = 0;
  float distance = 0.0f;        // metres to the chosen waypoint
  float attacktime = 15.0f;
  int BulletHit = 1;            // 1 unhurt, 2 or 3 hurt, 4 or more dead
  eng::Prefab BloodSpawn;
  eng::Ref<eng::GameObject> Blood;
  float fireCounter = 0.0f;     // seconds since the last bite
  float fireDelay = 2.11f;      // seconds between two bites
  bool togle = true;            // the death has not been reported yet

  void Start() override;
  void Update() override;

  void PlayAnim(const std::string& stateName, float fadeLength);

  void TakeWeaponHit() override { BulletHit += 1; }
  void TakeExplosion() override { BulletHit = 4; }

 private:
  void findWaypoints();
  void mapClipNames();
  bool hasPathLeft();
  bool agentOnMesh();
  void setSpeed(float speed);
  void aimAtPlayer();
  void whileUnhurt(float d);
  void whileHurt(float d);
  void wander();
  void chase();
  void Bite();
  void whileDead();
  void reportDeath();

  bool warnedNoPlayer_ = false;
  bool warnedNoSource_ = false;
  bool warnedNoVictim_ = false;
};
