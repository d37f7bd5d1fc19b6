// The hunting ground and the player.
#include "content/hunting/HuntGround.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/hunting/HuntProps.h"
#include "content/hunting/HuntingGame.h"
#include "hunt/LevelGround.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/HuntSounds.h"
#include "content/hunting/WeaponsInHand.h"
#include "creatures/CamAndWeapAnims.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/EffectBank.h"
#include "platform/audio/Footsteps.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PlayerWalker.h"
#include "shell/LookSettings.h"
#include "weapons/TouchControls.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/Vegetation.h"
#include "platform/render/Camera.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;

// The scene's shape with every level's start and prey area cleared and joined by a path.
eng::TerrainShape shapeWithLevels(const SceneDescription& d) {
  // A copy, so the clearings and paths added here don't pile up in the shared description.
  eng::TerrainShape shape = d.terrain;
  for (const LevelSpot& spot : d.levels) {
    shape.clearings.push_back({spot.start, 9.0f});
    // The margin of 8 m takes in the waypoint ring, which runs 4 m outside the prey radius.
    shape.clearings.push_back({spot.preyCentre, spot.preyRadius + 8.0f});
    shape.paths.push_back({{spot.start, spot.preyCentre}, 7.0f, true});
  }
  return shape;
}

// Where no props may be scattered. Round the prey this reaches 8 m beyond the terrain's own
// clearing: for a prey radius of 30 the ground is cleared to 38 and the props are kept out to 46.
std::vector<eng::TerrainDisc> levelClearings(const SceneDescription& d) {
  std::vector<eng::TerrainDisc> clear;
  for (const LevelSpot& spot : d.levels) {
    clear.push_back({spot.start, 8.0f});
    clear.push_back({spot.preyCentre, spot.preyRadius + 16.0f});
  }
  return clear;
}

// The terrain and props of a scene, made on its first load and kept.
struct MadeGround {
  std::shared_ptr<const eng::Heightfield> field;
  std::vector<eng::PropInstance> props;
  std::vector<eng::Vec3> solids;  // (x, z, radius) of each solid prop
};

// The prop's box after scaling, or zero for a kind outside the table; callers take a size that
// isn't positive on every axis as a prop to walk through.
eng::Vec3 obstacleSize(const eng::PropInstance& p) {
  const auto& kinds = huntProps();
  if (p.kind < 0 || p.kind >= static_cast<int>(kinds.size())) return eng::Vec3(0.0f);
  return kinds[static_cast<std::size_t>(p.kind)].obstacle * p.scale;
}

// The cache is keyed by the description's address, so a scene must hand in the same object each
// time to find its ground again. Map entries don't move when others are added, so the reference
// returned, and the pointer to `solids` that HuntGround keeps, stay good after further scenes
// load.
const MadeGround& madeGround(const SceneDescription& d) {
  static std::map<const SceneDescription*, MadeGround> made;
  auto found = made.find(&d);
  if (found != made.end()) return found->second;
  MadeGround m;
  m.field = std::make_shared<const eng::Heightfield>(eng::Heightfield::generate(shapeWithLevels(d)));
  std::vector<eng::ScatterRule> rules;
  for (const VegetationRule& r : d.vegetation) rules.push_back(r.rule);
  m.props = eng::scatterProps(*m.field, rules, d.vegetationSeed, levelClearings(d));
  for (const eng::PropInstance& p : m.props) {
    const eng::Vec3 size = obstacleSize(p);
    // The radius is half the footprint's diagonal, so the circle holds the box at any yaw: a 3 by
    // 4 m footprint gives 2.5 m.
    if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)
      m.solids.emplace_back(p.position.x, p.position.z, 0.5f * std::hypot(size.x, size.z));
  }
  return made.emplace(&d, std::move(m)).first->second;
}

// Drawing, collision and navigation are all fed from the one field, so what is seen, stood on and
// walked agree. g.field must be set before the call.
void terrainObject(eng::Engine& e, const HuntGround& g) {
  eng::GameObject* ground = object(e, "Ground");
  auto* terrain = ground->AddComponent<eng::Terrain>();
  terrain->field = g.field;
  terrain->look = g.description->ground;
  const eng::Heightfield& f = *g.field;
  // This shared pointer points at the heights but shares ownership of the whole field: nothing is
  // copied, and the field lives as long as the collider holds it.
  ground->AddComponent<eng::TerrainCollider>()->setGrid(
      std::shared_ptr<const std::vector<float>>(g.field, &f.heights()), f.columns(), f.rows(), f.spacing(), f.origin());
  auto* surface = ground->AddComponent<eng::NavMeshSurface>();
  surface->shape = eng::NavSurfaceShape::Mesh;
  eng::TerrainTriangles walkable = f.walkableTriangles(1);
  surface->vertices = std::move(walkable.vertices);
  surface->indices = std::move(walkable.indices);
}

// The solid props stand in the world as boxes: the player and the creatures go round them, and
// the name tags' sight stops at them.
void solidProps(eng::Engine& e, eng::GameObject* scenery, const std::vector<eng::PropInstance>& props) {
  int n = 0;
  for (const eng::PropInstance& p : props) {
    const eng::Vec3 size = obstacleSize(p);
    // The same test as in madeGround, so each box here has its circle in `solids`. Skipped props
    // don't use up a number in the names.
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) continue;
    eng::GameObject* o = object(e, "Prop" + std::to_string(++n), scenery, p.position);
    o->transform().setLocalEulerAngles(eng::Vec3(0.0f, p.yaw, 0.0f));
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->size = size;
    // The box is centred on its middle while the prop's position is at its foot, so it is raised
    // by half its height: a 4 m box covers 0 to 4 m above the foot.
    box->center = eng::Vec3(0.0f, size.y * 0.5f, 0.0f);
    auto* block = o->AddComponent<eng::NavMeshObstacle>();
    block->size = size;
    block->center = box->center;
  }
}

// Room for a creature: dry, gentle, and a body's width clear of every solid prop. Gentle means
// under about 18 degrees all round: the navigation mesh takes a rise of more than its climb
// (0.4 m) across a metre for a ledge.
bool goodGround(const eng::Heightfield& f, const std::vector<eng::Vec3>* solids, float x, float z) {
  if (!f.inside(x, z, 60.0f) || f.underWater(x, z, 1.0f)) return false;
  // The spot itself is held to a stricter slope than the ring round it, 0.045 against 0.05.
  if (f.slopeAt(x, z) >= 0.045f) return false;
  // Sixteen samples, eight directions 45 degrees apart at two distances, catch a bank or a shore
  // beside a spot that is itself level and dry.
  for (int k = 0; k < 8; ++k)
    for (const float r : {1.5f, 2.5f}) {
      const float a = 0.25f * kPi * static_cast<float>(k);
      if (f.slopeAt(x + r * std::cos(a), z + r * std::sin(a)) >= 0.05f || f.underWater(x + r * std::cos(a), z + r * std::sin(a), 0.8f))
        return false;
    }
  // In a solid, y holds the world's z and z holds the radius. A prop of radius 2.5 keeps the spot
  // at least 4.1 m from its centre. Without a list this check is skipped.
  if (solids)
    for (const eng::Vec3& s : *solids)
      if (std::hypot(s.x - x, s.y - z) < s.z + 1.6f) return false;
  return true;
}

}  // namespace

// Levels below 1 give the first spot. With three spots, level 2 gives index 1 and level 5 gives
// index 2. The description must hold at least one level.
const LevelSpot& HuntGround::spot(int level) const {
  const auto& levels = description->levels;
  const int i = std::clamp(level - 1, 0, static_cast<int>(levels.size()) - 1);
  return levels[static_cast<std::size_t>(i)];
}

// Searches outwards in rings 1.5 m apart and takes the first good point, so the result is nearest
// to within a ring. Ring 0 is the point itself, ring 2 has 12 points 3 m out, and the last, ring
// 39, lies 58.5 m out.
eng::Vec3 HuntGround::groundPoint(eng::Vec2 xz) const {
  const eng::Heightfield& f = *field;
  for (int ring = 0; ring < 40; ++ring) {
    // Ring 0 would otherwise have no points, and the asked point would never be tried.
    const int around = std::max(1, ring * 6);
    for (int k = 0; k < around; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(around);
      const float x = xz.x + 1.5f * static_cast<float>(ring) * std::cos(a), z = xz.y + 1.5f * static_cast<float>(ring) * std::sin(a);
      if (goodGround(f, solids, x, z)) return eng::Vec3(x, f.heightAt(x, z), z);
    }
  }
  // With no good ground in reach the asked point comes back as it is, at ground height, so callers
  // get a point in every case but can't count on it being dry or gentle.
  return eng::Vec3(xz.x, f.heightAt(xz.x, xz.y), xz.y);
}

eng::Vec3 HuntGround::playerStart(int level) const {
  return groundPoint(spot(level).start) + eng::Vec3(0.0f, kStartHeight, 0.0f);
}

// The arguments of atan2 are x then z, so yaw 0 looks along +z and 90 along +x. The angle is taken
// from the described start, not from the point groundPoint may have moved the player to.
float HuntGround::playerYaw(int level) const {
  const LevelSpot& s = spot(level);
  const eng::Vec2 way = s.preyCentre - s.start;
  return glm::degrees(std::atan2(way.x, way.y));
}

std::vector<eng::Vec3> HuntGround::waypoints(int level) const {
  const LevelSpot& s = spot(level);
  std::vector<eng::Vec3> out;
  for (int i = 0; i < kWaypoints; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kWaypoints);
    // Twenty points 18 degrees apart, 4 m outside the prey radius; groundPoint may then shift each
    // one off the circle.
    const float r = s.preyRadius + 4.0f;
    out.push_back(groundPoint(s.preyCentre + eng::Vec2(r * std::cos(a), r * std::sin(a))));
  }
  return out;
}

std::vector<eng::Vec3> HuntGround::preyPlaces(int level, int count, bool firstInSight) const {
  const LevelSpot& s = spot(level);
  std::vector<eng::Vec3> out;
  // The tiny offset keeps normalize from dividing by zero when the start and the prey centre
  // coincide; `ahead` is then +z.
  const eng::Vec2 ahead = glm::normalize(s.preyCentre - s.start + eng::Vec2(0.0f, 1e-4f));
  // `ahead` turned a quarter to the right: (0, 1) gives (1, 0).
  const eng::Vec2 side(ahead.y, -ahead.x);
  for (int i = 0; i < count; ++i) {
    eng::Vec2 at;
    // This tests the level asked for, not the clamped spot, so a later level that falls back on
    // the same spot doesn't get these two places. With 10 m to the side they are about 43 m from
    // the start, before groundPoint adjusts them.
    if (firstInSight && level == 1 && i < 2) {
      // Near enough to be seen, far enough not to notice the player (an unhurt dinosaur chases
      // inside 35 m, a deer runs inside 30 m).
      at = s.start + ahead * 42.0f + side * (i == 0 ? 10.0f : -10.0f);
    } else {
      // The turn of 0.4 radians per level keeps levels that share a spot from repeating the same
      // places.
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(std::max(count, 1)) + 0.4f * static_cast<float>(level);
      // Distances cycle through 0.45, 0.63 and 0.81 of the prey radius, so neighbours in angle
      // don't stand on one circle: for a radius of 30, 13.5, 18.9 and 24.3 m.
      const float r = s.preyRadius * (0.45f + 0.18f * static_cast<float>(i % 3));
      at = s.preyCentre + eng::Vec2(r * std::cos(a), r * std::sin(a));
    }
    out.push_back(groundPoint(at));
  }
  return out;
}

// The field and the solids must be in `g` before the waypoints are asked for, because groundPoint
// reads both. The result holds pointers into the kept ground and is cheap to copy.
HuntGround buildGround(eng::Engine& e, const std::string& scene, int levels) {
  HuntGround g;
  g.description = &sceneDescription(scene, levels);
  const MadeGround& made = madeGround(*g.description);
  g.field = made.field;
  g.solids = &made.solids;
  terrainObject(e, g);
  eng::GameObject* scenery = object(e, "Scenery");
  auto* vegetation = scenery->AddComponent<eng::Vegetation>();
  vegetation->kinds = huntProps();
  vegetation->instances = made.props;
  vegetation->markChanged();
  solidProps(e, scenery, made.props);
  const std::vector<eng::Vec3> ring = g.waypoints(1);
  for (int i = 0; i < kWaypoints; ++i) object(e, "Waypoint" + std::to_string(i + 1), nullptr, ring[static_cast<std::size_t>(i)]);
  return g;
}

::LevelGround* addLevelGround(eng::GameObject* group, const HuntGround& ground, int level) {
  auto* spot = group->AddComponent<::LevelGround>();
  // The places are worked out now and stored as plain values, so the component needs no access to
  // the HuntGround later.
  spot->playerStart = ground.playerStart(level);
  spot->playerYaw = ground.playerYaw(level);
  spot->waypoints = ground.waypoints(level);
  return spot;
}

// Takes a player from buildPlayer, whose body already carries the walker that is looked up here.
void addTouchControls(eng::GameObject* hud, const HuntPlayer& player) {
  auto* controls = hud->AddComponent<TouchControls>();
  controls->panel = hud;
  controls->walker = player.body->GetComponent<eng::kit::PlayerWalker>();
  controls->weapons = player.weapons;
}

HuntPlayer buildPlayer(eng::Engine& e, eng::Vec3 at, float yaw) {
  HuntPlayer p;
  p.body = object(e, "Player", nullptr, at);
  p.body->transform().setLocalEulerAngles(eng::Vec3(0.0f, yaw, 0.0f));
  p.body->setTag("Player");
  p.body->AddComponent<eng::CharacterController>();
  p.hitPoints = p.body->AddComponent<eng::kit::FPSPlayer>();
  p.weapons = p.body->AddComponent<eng::kit::WeaponManager>();
  auto* walker = p.body->AddComponent<eng::kit::PlayerWalker>();
  p.body->AddComponent<eng::Footsteps>();
  p.body->AddComponent<LookSettings>()->walker = walker;
  // The view sits just in front of the body, so its rays leave the capsule at once.
  p.view = object(e, "Main Camera", p.body, eng::Vec3(0.0f, 0.6f, 0.6f));
  p.view->setTag("MainCamera");
  p.view->AddComponent<eng::Camera>();
  p.view->AddComponent<eng::AudioListener>();
  // The walker is made before the camera because LookSettings needs it, so its view is filled in
  // only now.
  walker->view = p.view;
  // The sway the view and the gun in hand take while walking, kept with the player.
  auto* sway = p.body->AddComponent<CamAndWeapAnims>();
  sway->camPosAnim = eng::Vec3(0.0f, 0.04f, 0.0f);
  sway->camAngleAnim = eng::Vec3(1.5f, 0.0f, 0.5f);
  sway->weapPosAnim = eng::Vec3(0.02f, 0.03f, 0.0f);
  sway->weapAngleAnim = eng::Vec3(2.0f, 1.0f, 0.0f);

  // The knife must go in first: it takes position 0, which puts room weapon 0 at position 1, as
  // HuntPlayer's roomWeapons promises.
  auto* knife = object(e, "Knife", p.view)->AddComponent<eng::kit::Weapon>();
  knife->meleeSwing = true;
  knife->range = 2.5f;
  knife->fireSound = eng::EffectBank::clip(eng::effects::knifeSwing);
  p.weapons->weaponOrder.emplace_back(knife);
  for (const WeaponEntry& entry : huntingWeapons()) {
    auto* gun = object(e, entry.nameKey, p.view, eng::Vec3(0.25f, -0.25f, 0.5f))->AddComponent<eng::kit::Weapon>();
    gun->bulletsPerClip = entry.clip;
    // The gun starts with a full clip, and the spare rounds come on top of it.
    gun->bulletsLeft = entry.clip;
    gun->ammo = entry.spare;
    gun->fireInterval = entry.interval;
    // Maps the damage bar to hit damage: 0 gives 20, 0.5 gives 60 and 1 gives 100.
    gun->damage = 20.0f + 80.0f * entry.damageBar;
    gun->fireSound = shotSoundOf(entry.nameKey);
    p.weapons->weaponOrder.emplace_back(gun);
    // Filled in the same loop as weaponOrder so both keep one order; the knife and the grenades
    // are left out of this list.
    p.roomWeapons.push_back(gun);
  }
  p.grenades = object(e, "Grenades", p.view)->AddComponent<eng::kit::Weapon>();
  p.grenades->throwsGrenades = true;
  p.grenades->bulletsPerClip = 1;
  p.grenades->bulletsLeft = 1;
  // One in hand and two in reserve make three grenades at the start.
  p.grenades->ammo = 2;
  p.grenades->fireSound = eng::EffectBank::clip(eng::effects::grenadeThrow);
  // Read before the grenades are added, so the size is the index they are about to take: with five
  // guns the knife is 0, the guns 1 to 5 and the grenades 6.
  p.weapons->grenadeIndex = static_cast<int>(p.weapons->weaponOrder.size());
  p.weapons->weaponOrder.emplace_back(p.grenades);
  // Comes last, as it is handed the player with the view and all the weapons in place.
  addWeaponsInHand(e, p);
  return p;
}

}  // namespace content
