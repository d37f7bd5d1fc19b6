// The terrain's collider: rays meet the ground where the heightfield (and so the drawing) has it,
// the player walks up and down its slopes, and a broken grid is refused without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Heightfield.h"

using namespace eng;

namespace {

std::shared_ptr<const Heightfield> hills() {
  TerrainShape shape;
  shape.seed = 17;
  shape.size = 300.0f;
  shape.hillHeight = 18.0f;
  shape.hillScale = 90.0f;
  shape.hasWater = true;
  shape.waterLevel = 0.0f;
  shape.rivers.push_back({{Vec2(-150.0f, 20.0f), Vec2(150.0f, -10.0f)}, 10.0f});
  shape.paths.push_back({{Vec2(0.0f, -150.0f), Vec2(0.0f, 150.0f)}, 4.0f});
  return std::make_shared<const Heightfield>(Heightfield::generate(shape));
}

GameObject* ground(Engine& e, const std::shared_ptr<const Heightfield>& f) {
  GameObject* go = e.CreateObject("Ground");
  go->AddComponent<TerrainCollider>()->setGrid(std::shared_ptr<const std::vector<float>>(f, &f->heights()), f->columns(),
                                               f->rows(), f->spacing(), f->origin());
  return go;
}

}  // namespace

// Points on grid corners, on cell edges and inside both triangles of a cell, over hills, the river
// bed and the path.
TEST(TerrainCollider, RaysDownMeetTheGroundAtTheHeightfieldsHeight) {
  Engine engine;
  const auto field = hills();
  engine.Build([&](Engine& e) { ground(e, field); });
  engine.Frame();
  const float s = field->spacing();
  const std::vector<Vec2> points{{0.0f, 0.0f},        {s * 0.25f, s * 0.25f},  {s * 0.75f, s * 0.75f}, {s * 0.5f, 0.0f},
                                 {-61.3f, 17.9f},     {88.1f, -42.6f},         {-120.7f, 110.3f},      {0.4f, 3.0f},
                                 {140.0f, -140.0f},   {-149.0f, -149.0f},      {33.3f, 44.4f},         {-7.77f, 91.1f}};
  for (const Vec2& p : points) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(p.x, 300.0f, p.y), Vec3(0, -1, 0), hit, 1000.0f)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, field->heightAt(p.x, p.y), 0.02f) << "at " << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.x, p.x, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.0f);
  }
}

// A level ray just above the ground runs into the first hill in its way, where the height
// function rises above the ray.
TEST(TerrainCollider, ALevelRayStopsAtTheFirstRiseInItsWay) {
  Engine engine;
  const auto field = hills();
  engine.Build([&](Engine& e) { ground(e, field); });
  engine.Frame();
  const float y = field->heightAt(-100.0f, -60.0f) + 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(-100.0f, y, -60.0f), Vec3(1, 0, 0), hit, 400.0f));
  float firstRise = -100.0f;
  while (firstRise < 150.0f && field->heightAt(firstRise, -60.0f) < y) firstRise += 0.05f;
  EXPECT_NEAR(hit.point.x, firstRise, 0.1f);
}

// A 20 degree ramp of heights: the player walks up it and down again, standing on it all the way.
TEST(TerrainCollider, APlayerWalksUpASlopeAndDownAgain) {
  Engine engine;
  constexpr int kPoints = 81;
  auto heights = std::make_shared<std::vector<float>>();
  const float rise = std::tan(20.0f * 3.14159265f / 180.0f);
  for (int j = 0; j < kPoints; ++j)
    for (int i = 0; i < kPoints; ++i) heights->push_back(std::max(0.0f, static_cast<float>(i - 30)) * rise);
  CharacterController* player = nullptr;
  engine.Build([&](Engine& e) {
    e.CreateObject("Ground")->AddComponent<TerrainCollider>()->setGrid(heights, kPoints, kPoints, 1.0f, Vec2(-40.0f));
    GameObject* go = e.CreateObject("Player");
    go->transform().setPosition(Vec3(-20.0f, 1.2f, 0.0f));
    player = go->AddComponent<CharacterController>();
  });
  auto walk = [&](float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      player->SimpleMove(Vec3(speed, 0.0f, 0.0f));
      engine.Frame();
    }
  };
  walk(0.0f, 30);
  const float groundY = player->transform().position().y;
  walk(4.0f, 600);  // uphill: 0.02 s a frame by default
  const Vec3 up = player->transform().position();
  EXPECT_GT(up.x, 5.0f);
  const float rampHeight = std::max(0.0f, up.x + 40.0f - 30.0f) * rise;
  EXPECT_GT(up.y, groundY + 3.0f);
  EXPECT_NEAR(up.y - groundY, rampHeight, 0.6f);
  EXPECT_TRUE(player->isGrounded());
  walk(-4.0f, 600);
  EXPECT_LT(player->transform().position().x, -5.0f);
  EXPECT_NEAR(player->transform().position().y, groundY, 0.1f);
}

TEST(TerrainCollider, ABrokenGridIsRefusedWithAnErrorAndNothingToHit) {
  Engine engine;
  Debug::clear();
  auto heights = std::make_shared<std::vector<float>>(10, 1.0f);
  engine.Build([&](Engine& e) {
    e.CreateObject("Ground")->AddComponent<TerrainCollider>()->setGrid(heights, 8, 8, 1.0f, Vec2(0.0f));
  });
  engine.Frame();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(2.0f, 10.0f, 2.0f), Vec3(0, -1, 0), hit, 100.0f));
  EXPECT_TRUE(Debug::contains("TerrainCollider on 'Ground': the height grid is not 8 by 8 points; it collides with nothing",
                              true));
}
