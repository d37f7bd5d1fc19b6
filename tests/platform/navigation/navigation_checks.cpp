// The checks: a walk round a rock, a chase whose target moves a little every frame (the path's end
// slides, the path is planned once), a target that jumps (planned afresh), a rock between the old
// end and the new (planned afresh), and a target off the ground (refused).
#include "navigation_checks.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"

namespace navcheck {

namespace {

using eng::Engine;
using eng::NavMeshAgent;
using eng::Vec2;
using eng::Vec3;

// Each check builds a small world in the engine it is given, steers one agent through it frame by
// frame, and returns an empty string on success or a text saying what went wrong. Besides where
// the agent ends up, the checks read the navigation world's counts of paths planned and of
// destination slides, which tell a fresh plan from a moved path end. Those counts are compared
// with fixed numbers, so each check needs an engine in which nothing has been planned yet. A
// destination is set first, then a frame is run, and only then are the counts read.
void addGround(Engine& e) {
  auto* s = e.CreateObject("Ground")->AddComponent<eng::NavMeshSurface>();
  // Centred on the origin, so the ground ends 20 m out on each side, and the positions used by the
  // checks must stay within that.
  s->size = Vec3(40.0f, 1.0f, 40.0f);
}

eng::NavMeshObstacle* addRock(Engine& e, Vec3 at, Vec3 size) {
  eng::GameObject* r = e.CreateObject("Rock");
  r->transform().setPosition(at);
  auto* o = r->AddComponent<eng::NavMeshObstacle>();
  o->size = size;
  return o;
}

NavMeshAgent* addAgent(Engine& e, Vec3 at) {
  eng::GameObject* d = e.CreateObject("Dino");
  d->transform().setPosition(at);
  return d->AddComponent<NavMeshAgent>();
}

// Height is left out, so a difference in y between the agent and its destination does not count as
// a miss.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

// Runs frames until the agent arrives (or the time is up).
void walkToTheEnd(Engine& e, NavMeshAgent& agent, int frames) {
  // A pending path keeps the loop going, so a distance of zero before planning is not taken for
  // arrival. The frame limit ends the loop when the agent never gets there, and the caller's
  // distance check then reports it.
  for (int i = 0; i < frames && (agent.pathPending() || agent.remainingDistance() > 0.0f); ++i) e.Frame();
}

std::string walksRoundARock(Engine& e) {
  NavMeshAgent* dino = nullptr;
  eng::NavMeshObstacle* rock = nullptr;
  e.Build([&](Engine& en) {
    addGround(en);
    rock = addRock(en, Vec3(0, 1, 0), Vec3(4, 2, 16));
    dino = addAgent(en, Vec3(-10, 0, 0));
  });
  const eng::ObstacleFootprint blocked = rock->footprint();
  if (!dino->SetDestination(Vec3(10, 0, 0))) return "the destination was refused";
  e.Frame();
  // Straight through would be 20 m. The rock covers x from -2 to 2 and z from -8 to 8, so the way
  // round its corners is at least 11.3 + 4 + 11.3 = 26.6 m, and 21 parts the two.
  if (dino->remainingDistance() < 21.0f) return "the path goes through the rock: " + number(dino->remainingDistance()) + " m";
  for (int i = 0; i < 60 * 30 && dino->remainingDistance() > 0.0f; ++i) {
    e.Frame();
    const Vec3 p = dino->transform().position();
    // Looked at after every frame, as the final position alone would not show a corner being cut.
    if (eng::footprintContains(blocked, Vec2(p.x, p.z))) return "walked through the rock";
  }
  const float off = flatDistance(dino->transform().position(), Vec3(10, 0, 0));
  if (off > 0.3f) return "stopped " + number(off) + " m from the destination";
  if (e.module<eng::NavigationWorld>().pathsPlanned() != 1) return "planned more than once";
  return "";
}

// A dinosaur chasing a player who walks on: the destination moves a few centimetres a frame.
std::string chasesAMovingTargetBySliding(Engine& e) {
  NavMeshAgent* dino = nullptr;
  e.Build([&](Engine& en) {
    addGround(en);
    dino = addAgent(en, Vec3(-12, 0, -6));
  });
  eng::NavigationWorld& world = e.module<eng::NavigationWorld>();
  Vec3 player(8, 0, -6);
  for (int frame = 0; frame < 160; ++frame) {
    // Set anew each frame before the player steps on, so the last destination is one step, 0.075
    // m, behind the player. The 0.2 m allowed further down covers that.
    if (!dino->SetDestination(player)) return "the chase's destination was refused";
    e.Frame();
    player.z += 0.075f;  // 4.5 m a second, 12 m in all
  }
  if (world.pathsPlanned() != 1)
    return "the chase planned " + std::to_string(world.pathsPlanned()) + " paths, not one (" +
           std::to_string(world.destinationSlides()) + " slides)";
  // Of the 160 calls the first plans the path, which leaves 159 that can slide its end. The limit
  // lets a few of them change nothing.
  if (world.destinationSlides() < 150) return "only " + std::to_string(world.destinationSlides()) + " slides";
  if (flatDistance(dino->destination(), player) > 0.2f) return "the destination stayed behind the player";
  walkToTheEnd(e, *dino, 60 * 20);
  const float off = flatDistance(dino->transform().position(), player);
  if (off > 0.3f) return "the chase ended " + number(off) + " m from the player";
  return "";
}

std::string aTargetThatJumpsIsPlannedAfresh(Engine& e) {
  NavMeshAgent* dino = nullptr;
  e.Build([&](Engine& en) {
    addGround(en);
    dino = addAgent(en, Vec3(-10, 0, 0));
  });
  eng::NavigationWorld& world = e.module<eng::NavigationWorld>();
  if (!dino->SetDestination(Vec3(10, 0, 0))) return "the first destination was refused";
  e.Frame();
  // The end moves 8 m at once while the agent has barely set off. This has to raise the count of
  // plans to two and leave the slides at zero.
  if (!dino->SetDestination(Vec3(10, 0, 8))) return "the second destination was refused";
  e.Frame();
  if (world.pathsPlanned() != 2 || world.destinationSlides() != 0)
    return std::to_string(world.pathsPlanned()) + " plans and " + std::to_string(world.destinationSlides()) +
           " slides, not two plans";
  walkToTheEnd(e, *dino, 60 * 20);
  const float off = flatDistance(dino->transform().position(), Vec3(10, 0, 8));
  return off > 0.3f ? "stopped " + number(off) + " m from the new destination" : "";
}

// The new end lies a short step from the old one, but across a rock: the ground does not lead
// there, so the path is planned again round the rock.
std::string aRockBetweenTheEndsIsPlannedRound(Engine& e) {
  NavMeshAgent* dino = nullptr;
  e.Build([&](Engine& en) {
    addGround(en);
    // The rock covers x from 5.7 to 6.3 and z from -6 to 6. The two ends, at x 4.8 and 7.2, are
    // only 2.4 m apart but each 0.9 m clear of a face, so both can be reached while the straight
    // step between them is blocked.
    addRock(en, Vec3(6, 1, 0), Vec3(0.6f, 2, 12));
    dino = addAgent(en, Vec3(-10, 0, 0));
  });
  eng::NavigationWorld& world = e.module<eng::NavigationWorld>();
  if (!dino->SetDestination(Vec3(4.8f, 0, 0))) return "the first destination was refused";
  e.Frame();
  if (!dino->SetDestination(Vec3(7.2f, 0, 0))) return "the destination behind the rock was refused";
  e.Frame();
  // Checked before the number of plans, so that a slide through the rock is reported as such.
  if (world.destinationSlides() != 0) return "the end slid through the rock";
  if (world.pathsPlanned() != 2) return std::to_string(world.pathsPlanned()) + " plans, not two";
  walkToTheEnd(e, *dino, 60 * 30);
  const float off = flatDistance(dino->transform().position(), Vec3(7.2f, 0, 0));
  return off > 0.3f ? "stopped " + number(off) + " m from the destination behind the rock" : "";
}

std::string aTargetOffTheGroundIsRefused(Engine& e) {
  NavMeshAgent* dino = nullptr;
  e.Build([&](Engine& en) {
    addGround(en);
    dino = addAgent(en, Vec3(0, 0, 0));
  });
  // The ground ends at x = 20, hence the 280 m. The call itself must return false, and no frame is
  // needed to find out.
  if (dino->SetDestination(Vec3(300, 0, 0))) return "a destination 280 m past the ground was taken";
  if (!dino->isOnNavMesh()) return "the agent is not on the mesh";
  // Gives the agent half a second's worth of frames at 60 a second in which a refused destination
  // could still wrongly set it moving.
  e.RunFrames(30);
  if (flatDistance(dino->transform().position(), Vec3(0)) > 0.05f) return "the agent moved without a destination";
  return "";
}

}  // namespace

const std::vector<Check>& checks() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. A new check has to be added here to be in the list.
  static const std::vector<Check> all{
      {"WalksRoundARockAndArrives", walksRoundARock},
      {"AChasedTargetSlidesThePathsEndInsteadOfPlanningAgain", chasesAMovingTargetBySliding},
      {"ATargetThatJumpsIsPlannedAfresh", aTargetThatJumpsIsPlannedAfresh},
      {"ARockBetweenTheOldEndAndTheNewIsPlannedRound", aRockBetweenTheEndsIsPlannedRound},
      {"ATargetOffTheGroundIsRefused", aTargetOffTheGroundIsRefused},
  };
  return all;
}

}  // namespace navcheck
