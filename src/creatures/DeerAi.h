// A deer: wanders between the twenty waypoints, runs from waypoint to waypoint when the player
// comes within 30 m or has hit it, never attacks, and dies at the second hit, paying 50 coins once.
#pragma once

#include <vector>

#include "platform/animation/Animation.h"
#include "platform/component.h"
#include "platform/kit/HittableCreature.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object.h"
#include "platform/resources.h"

class DeerAi : public eng::Component, public eng::kit::HittableCreature {
  ENG_COMPONENT(DeerAi)
 public:
  eng::Ref<eng::NavMeshAgent> agent;
  eng::AudioClipRef Attacksound;
  std::vector<eng::Ref<eng::GameObject>> Targets;  // Waypoint1 .. Waypoint20, empty where missing
  float Speed = 1.0f;
  eng::Ref<eng::GameObject> targetPosition;
  eng::Ref<eng::GameObject> Player;
  float PlayerDistance = 0.0f;  // metres, this frame
  int timethink = 0;            // frames left before a new waypoint
  bool run = false;
  // Set in the scene; the clip player is looked up on its object or below at every use.
  eng::Ref<eng::Animation> anim;
  int index = 0;
  float distance = 0.0f;        // metres to the chosen waypoint
  float attacktime = 15.0f;
  int BulletHit = 1;            // 1 unhurt, 2 hurt, 3 or more dead
  eng::Prefab BloodSpawn;
  eng::Ref<eng::GameObject> Blood;
  float fireCounter = 0.0f;
  float fireDelay = 2.11f;
  bool togle = true;            // the death has not been reported yet

  void Start() override;
  void Update() override;

  void TakeWeaponHit() override { BulletHit += 1; }
  void TakeExplosion() override { BulletHit = 4; }

 private:
  void chooseWaypoint();
  void crossFade(const char* clip, float fadeLength);
  void setSpeed(float speed);
  void goTo(const eng::Vec3& destination);
  void runToWaypoint(float speed);
  void wander();
  void whileDead();

  bool warnedNoPlayer_ = false;
};
