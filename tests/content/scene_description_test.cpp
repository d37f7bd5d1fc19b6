// The scene descriptions under assets/scenes/: every broken file is refused naming its file and
// field; the game's own files read clean; and on each scene's terrain every level's start, prey
// and waypoints stand on walkable ground, with a path from each prey to the player.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/hunting/HuntGround.h"
#include "content/hunting/HuntProps.h"
#include "content/hunting/SceneDescription.h"
#include "content_support.h"
#include "platform/engine.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace {

using Json = nlohmann::json;

// Checks what the scene reader accepts, how it refuses a broken file, what stands in for a scene
// without one, and whether the game's own scenes can be walked. The reader tests start from one
// small valid JSON scene and break it one edit at a time. The walking test builds each scene's
// ground in an engine, bakes it through bakedGround, and asks Walkable whether starts, prey and
// waypoints lie on the mesh and are connected.
Json smallestScene() {
  // light, sky and fog are empty and the second level's prey has no radius, so reading this also
  // exercises defaults: that radius comes out as 25. The scene reads without an error, so an
  // edited copy has just its edit wrong.
  return Json::parse(R"({
    "terrain": {"seed": 3, "size": 520, "paths": [{"points": [[0, 0], [50, 50]], "width": 4}]},
    "water": {"level": 0, "lakes": [{"centre": [100, 100], "radius": 20}]},
    "ground": {"grass": [0.3, 0.5, 0.2]},
    "vegetation": {"seed": 1, "rules": [{"kind": "tree_palm", "count": 10}]},
    "light": {}, "sky": {}, "fog": {},
    "levels": [{"start": [0, -60], "prey": {"centre": [0, 0], "radius": 20}},
               {"start": [60, -60], "prey": {"centre": [60, 0]}}]
  })");
}

struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  const char* error;  // after "assets/scenes/test.json: "
};

// An accepted text gives a marker instead of an empty error, so a case that should have been
// refused fails with a readable message.
std::string parsedError(const std::string& text) {
  std::string error;
  const auto d = content::parseSceneDescription("assets/scenes/test.json", text, error);
  return d ? std::string("<read without an error>") : error;
}

}  // namespace

TEST(SceneDescription, TheSmallestSceneReads) {
  std::string error;
  const auto d = content::parseSceneDescription("assets/scenes/test.json", smallestScene().dump(), error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->terrain.seed, 3u);
  EXPECT_TRUE(d->terrain.hasWater);
  ASSERT_EQ(d->levels.size(), 2u);
  EXPECT_FLOAT_EQ(d->levels[1].preyRadius, 25.0f);
  ASSERT_EQ(d->vegetation.size(), 1u);
  EXPECT_EQ(d->vegetation[0].rule.kind, content::propIndex("tree_palm"));
}

TEST(SceneDescription, ABrokenFileNamesItsFileAndField) {
  // Positions in the expected text count from 0, so levels[1] is the second level. A size of 100
  // falls below 500, and a start at 900 is farther out than the terrain's whole 520.
  const std::vector<BrokenCase> cases{
      {"no terrain", [](Json& j) { j.erase("terrain"); }, "terrain: missing"},
      {"terrain a list", [](Json& j) { j["terrain"] = Json::array(); }, "terrain: expected an object"},
      {"size in words", [](Json& j) { j["terrain"]["size"] = "big"; }, "terrain.size: expected a number"},
      {"too small a map", [](Json& j) { j["terrain"]["size"] = 100; }, "terrain.size: 100 is outside 500 to 2000"},
      {"seed not whole", [](Json& j) { j["terrain"]["seed"] = 1.5; }, "terrain.seed: expected a whole number"},
      {"octaves too many", [](Json& j) { j["terrain"]["octaves"] = 40; }, "terrain.octaves: expected 1 to 8"},
      {"a path of one point", [](Json& j) { j["terrain"]["paths"][0]["points"] = Json::parse("[[1, 2]]"); },
       "terrain.paths[0].points: expected at least two points"},
      {"a path without width", [](Json& j) { j["terrain"]["paths"][0].erase("width"); }, "terrain.paths[0].width: missing"},
      {"water without level", [](Json& j) { j["water"].erase("level"); }, "water.level: missing"},
      {"a lake point of three", [](Json& j) { j["water"]["lakes"][0]["centre"] = Json::parse("[1, 2, 3]"); },
       "water.lakes[0].centre: expected [x, z]"},
      {"a colour of two", [](Json& j) { j["ground"]["grass"] = Json::parse("[1, 0]"); },
       "ground.grass: expected a colour [r, g, b] or [r, g, b, a]"},
      {"a colour too bright", [](Json& j) { j["ground"]["grass"] = Json::parse("[2, 0, 0]"); },
       "ground.grass: 2 is outside 0 to 1"},
      {"an unknown prop", [](Json& j) { j["vegetation"]["rules"][0]["kind"] = "cactus"; },
       "vegetation.rules[0].kind: no prop is called \"cactus\""},
      {"a rule not an object", [](Json& j) { j["vegetation"]["rules"][0] = 7; }, "vegetation.rules[0]: expected an object"},
      {"no levels", [](Json& j) { j.erase("levels"); }, "levels: missing"},
      {"an empty level list", [](Json& j) { j["levels"] = Json::array(); }, "levels: expected at least one level"},
      {"a start of one number", [](Json& j) { j["levels"][0]["start"] = Json::parse("[1]"); }, "levels[0].start: expected [x, z]"},
      {"a level without prey", [](Json& j) { j["levels"][1].erase("prey"); }, "levels[1].prey: missing"},
      {"a start off the map", [](Json& j) { j["levels"][1]["start"] = Json::parse("[900, 0]"); },
       "levels[1].start: lies off the terrain"},
      {"light a number", [](Json& j) { j["light"] = 3; }, "light: expected an object"},
  };
  for (const BrokenCase& c : cases) {
    Json j = smallestScene();
    c.breakIt(j);
    EXPECT_EQ(parsedError(j.dump()), std::string("assets/scenes/test.json: ") + c.error) << c.what;
  }
  // Cut-off text cannot come from editing a Json value, whose dump is valid JSON, so it is passed
  // as a string.
  EXPECT_EQ(parsedError("{\"terrain\": "), "assets/scenes/test.json: not valid JSON");
  EXPECT_EQ(parsedError("[1, 2]"), "assets/scenes/test.json: expected an object at the top");
}

TEST(SceneDescription, AMissingSceneFallsBackToAMeadowWithOneErrorLine) {
  eng::Debug::clear();
  const content::SceneDescription& d = content::sceneDescription("no_such_scene", 4);
  EXPECT_EQ(d.levels.size(), 4u);
  EXPECT_FALSE(d.terrain.hasWater);
  // Comparing the whole list also rules out a second error line.
  EXPECT_EQ(content_test::errorLines(),
            std::vector<std::string>{"assets/scenes/no_such_scene.json: missing; the scene stands on a plain meadow"});
}

struct SceneCase {
  const char* name;
  int levels;
  bool firstInSight;  // level 1's first prey stand in front of the start (the jungles)
};
const std::vector<SceneCase> kScenes{
    {"jungle", 15, true}, {"jungle_night", 15, true}, {"mountain", 15, false}, {"arena", 1, false}};

TEST(SceneDescription, TheGamesOwnScenesReadCleanAndEachLevelStartsElsewhere) {
  for (const SceneCase& s : kScenes) {
    std::string error;
    const auto d = content::parseSceneDescription(s.name, content::builtInSceneFile(s.name), error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(static_cast<int>(d->levels.size()), s.levels) << s.name;
    // Each pair is compared once: 15 levels make 15 x 14 / 2 = 105 pairs, and the arena's single
    // level makes none.
    for (std::size_t a = 0; a < d->levels.size(); ++a)
      for (std::size_t b = a + 1; b < d->levels.size(); ++b)
        EXPECT_GT(glm::length(d->levels[a].start - d->levels[b].start), 40.0f) << s.name << " levels " << a + 1 << ", " << b + 1;
  }
}

namespace {

// The navigation mesh the scene's ground gives, baked as the navigation world bakes it.
eng::NavMeshHandle bakedGround(eng::Engine& engine) {
  // Triangles of the surfaces found go into one world-space list and obstacles are added as
  // footprints, so a single bake sees the ground together with what blocks it.
  eng::NavMeshInput input;
  for (eng::NavMeshSurface* s : engine.FindObjectsOfType<eng::NavMeshSurface>()) {
    const std::vector<eng::Vec3> t = s->worldTriangles();
    input.triangles.insert(input.triangles.end(), t.begin(), t.end());
  }
  for (eng::NavMeshObstacle* o : engine.FindObjectsOfType<eng::NavMeshObstacle>()) input.obstacles.push_back(o->footprint());
  eng::NavMeshBakeResult baked = eng::NavMeshBaker::bake(input, eng::NavMeshBuildSettings{});
  EXPECT_TRUE(baked.error.empty()) << baked.error;
  // A member of a local is not moved on return by itself, hence the explicit move. The caller
  // checks the handle before using it.
  return std::move(baked.mesh);
}

// Asks Detour about points and connections. The query is borrowed: whoever fills this in creates
// and frees it, and the mesh has to outlive its use.
struct Walkable {
  dtNavMeshQuery* query;
  dtQueryFilter filter;
  // The mesh's polygon under the point, when the point lies on it (within half a metre across).
  dtPolyRef under(const eng::Vec3& p, eng::Vec3& onMesh) const {
    // reach is a half-extent, so the search box spans 0.6 to each side and 2.5 up and down, which
    // tolerates a height somewhat off the mesh.
    const float at[3] = {p.x, p.y, p.z}, reach[3] = {0.6f, 2.5f, 0.6f};
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    // Detour can report success with a zero reference when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query->findNearestPoly(at, reach, &filter, &ref, nearest)) || !ref) return 0;
    onMesh = eng::Vec3(nearest[0], nearest[1], nearest[2]);
    // The box has corners beyond 0.6: an offset of 0.5 on both axes is 0.71 away and is turned
    // down here. Height is not counted.
    return glm::length(eng::Vec2(onMesh.x - p.x, onMesh.z - p.z)) < 0.6f ? ref : 0;
  }
  bool joined(dtPolyRef from, const eng::Vec3& a, dtPolyRef to, const eng::Vec3& b) const {
    dtPolyRef path[4096];
    int count = 0;
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    const dtStatus status = query->findPath(from, to, pa, pb, &filter, path, &count, 4096);
    // When the goal cannot be reached, findPath still succeeds and gives a partial path towards
    // it. The partial flag and the last polygon are therefore tested along with the status.
    return dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && path[count - 1] == to;
  }
};

}  // namespace

TEST(SceneDescription, EveryLevelsStartPreyAndWaypointsStandOnWalkableGroundJoinedToThePlayer) {
  for (const SceneCase& s : kScenes) {
    eng::Engine engine;
    content::HuntGround ground;
    engine.Build([&](eng::Engine& e) { ground = content::buildGround(e, s.name, s.levels); });
    eng::NavMeshHandle mesh = bakedGround(engine);
    ASSERT_TRUE(mesh) << s.name;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(mesh.get(), 4096)));
    Walkable walk{query, {}};
    for (int level = 1; level <= s.levels; ++level) {
      const std::string where = std::string(s.name) + " level " + std::to_string(level);
      eng::Vec3 startOnMesh(0.0f);
      // playerStart lies kStartHeight above the ground; taking that off brings the point back to
      // the level of the mesh.
      const dtPolyRef start = walk.under(ground.playerStart(level) - eng::Vec3(0.0f, content::kStartHeight, 0.0f), startOnMesh);
      ASSERT_NE(start, 0u) << where << ": the player's start";
      // The level's prey counts: the jungle's levels grow to 16 prey; the mountain's hold 5 to 8.
      for (const eng::Vec3& prey : ground.preyPlaces(level, 16, s.firstInSight)) {
        eng::Vec3 onMesh(0.0f);
        const dtPolyRef poly = walk.under(prey, onMesh);
        ASSERT_NE(poly, 0u) << where << ": a prey at " << prey.x << ", " << prey.z;
        EXPECT_TRUE(walk.joined(poly, onMesh, start, startOnMesh)) << where << ": the prey at " << prey.x << ", " << prey.z;
      }
      for (const eng::Vec3& w : ground.waypoints(level)) {
        eng::Vec3 onMesh(0.0f);
        const dtPolyRef poly = walk.under(w, onMesh);
        EXPECT_NE(poly, 0u) << where << ": the waypoint at " << w.x << ", " << w.z;
        // findPath needs a valid polygon, so the path is asked for only after a hit; EXPECT above
        // lets the remaining waypoints be checked.
        if (poly) {
          EXPECT_TRUE(walk.joined(poly, onMesh, start, startOnMesh)) << where << ": the waypoint at " << w.x << ", " << w.z;
        }
      }
    }
    // Freed before the mesh handle goes out of scope, as the query still points to the mesh.
    dtFreeNavMeshQuery(query);
  }
}
