// Moving road segments from behind the player to the far end of the road.
#include "vehicle/RoadPooling.h"

#include "platform/game_object.h"

void RoadPooling::Update() { AnimateObjects(); }

void RoadPooling::Initializing() {}

void RoadPooling::AnimateObjects() {
  eng::GameObject* target = player.get();
  if (!target) return;
  const float playerZ = target->transform().position().z;
  for (const auto& ref : road) {
    eng::GameObject* segment = ref.get();
    if (!segment) continue;
    eng::Vec3 p = segment->transform().position();
    if (playerZ - p.z > distance) segment->transform().setPosition(eng::Vec3(p.x, p.y, p.z + kRoadSetLength));
  }
}
