// The game's model files as the scenes use them: exactly the expected set under assets/models
// (one per Blender script under assets/src/models), each kind with its budget, its clips and the
// nodes the game looks up (a weapon's muzzle, a car's wheels, a creature's bones).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/hunting/WeaponsInHand.h"
#include "platform/assets.h"
#include "platform/render/Model.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

// Checks the model files on disk against lists of names, which drive all the tests but the one on
// weapon file names. The lists become paths that are compared with the folder in both directions,
// and the listed models are then loaded and checked for triangles, clips, named nodes and
// positions, each kind by its own rules. A file that does not load is reported once by the loader
// and then skipped, so it does not hide results for the rest. A new model needs its name in the
// right list as well as its file and script.
const std::vector<std::string> kCreatures = {"dinosaur", "raptor", "deer"};
// These are the game's weapon names, not file names, so they must go through weaponFile before
// they are used as a path.
const std::vector<std::string> kWeapons = {"gun_pistol", "gun_shotgun", "gun_rifle",   "gun_smg",      "gun_sniper",
                                           "gun_crossbow", "gun_minigun", "gun_launcher", "Knife", "Grenades"};
const std::vector<std::string> kProps = {"tree_broadleaf", "tree_palm", "tree_conifer", "bush", "fern",
                                         "grass_tuft",     "rock_1",    "rock_2",       "rock_3", "log"};
const std::vector<std::string> kCars = {"travis",  "rebel", "pd",   "sahin",         "chief",       "iceberg",    "monster",
                                        "medic",   "chopper", "bull", "tiger", "traffic_sedan", "traffic_van", "traffic_bus"};

std::string weaponFile(const std::string& kitName) { return content::modelFileFor(kitName); }

// The statue belongs to no list and is added by hand, so of the model checks only the folder and
// file size tests reach it.
std::set<std::string> expectedFiles() {
  std::set<std::string> out{"models/statue.glb"};
  for (const std::string& n : kCreatures) out.insert("models/" + n + ".glb");
  for (const std::string& n : kWeapons) out.insert(weaponFile(n));
  for (const std::string& n : kProps) out.insert("models/" + n + ".glb");
  for (const std::string& n : kCars) out.insert("models/car_" + n + ".glb");
  return out;
}

std::set<std::string> namesUnder(const fs::path& folder, const std::string& extension, const std::string& prefix) {
  std::set<std::string> out;
  if (!fs::exists(folder)) return out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) out.insert(prefix + entry.path().stem().string() + ".glb");
  return out;
}

// A failed load is recorded without ending the test and comes back as an empty reference, so
// callers must check the result before using it.
ModelRef load(const std::string& file) {
  ModelLoad l = loadModelFile(assetPath(file));
  EXPECT_TRUE(l.model) << file << ": " << l.error;
  return l.model;
}

bool hasClip(const Model& m, const std::string& name) {
  return std::any_of(m.clips.begin(), m.clips.end(), [&](const ModelClip& c) { return c.name == name; });
}

}  // namespace

TEST(ModelFiles, TheFolderHoldsExactlyTheModelsTheGameShows) {
  const std::set<std::string> expected = expectedFiles();
  const std::set<std::string> present = namesUnder(fs::path(assetPath("models")), ".glb", "models/");
  for (const std::string& f : expected) EXPECT_TRUE(present.count(f)) << f << " is missing";
  for (const std::string& f : present) EXPECT_TRUE(expected.count(f)) << f << " is not a model the game shows";
}

TEST(ModelFiles, EachModelHasItsBlenderScriptAndEachScriptItsModel) {
  const std::set<std::string> scripts = namesUnder(fs::path(assetPath("src/models")), ".py", "models/");
  const std::set<std::string> present = namesUnder(fs::path(assetPath("models")), ".glb", "models/");
  EXPECT_EQ(scripts, present);
}

TEST(ModelFiles, EachFileStaysSmall) {
  for (const std::string& f : expectedFiles()) {
    // Asking the size of a missing file would throw and end the loop. Its absence is already
    // reported by the folder test.
    if (!fs::exists(assetPath(f))) continue;
    // The limit is 307200 bytes, and a file of exactly that size fails.
    EXPECT_LT(fs::file_size(assetPath(f)), 300u * 1024u) << f;
  }
}

TEST(ModelFiles, CreaturesKeepTheirBudgetClipsAndBones) {
  for (const std::string& n : kCreatures) {
    ModelRef m = load("models/" + n + ".glb");
    if (!m) continue;
    EXPECT_GE(m->triangles(0), 1500u) << n;
    EXPECT_LE(m->triangles(0), 5000u) << n;
    for (const char* clip : {"idle", "walk", "run", "shoot", "hit", "die"}) EXPECT_TRUE(hasClip(*m, clip)) << n << " " << clip;
    // Every creature shares these five. The deer then adds eight leg bones, from leg_fl_upper to
    // leg_br_lower, while the two-legged ones add a jaw, a second tail bone, four leg bones and
    // two arms.
    std::vector<std::string> bones = {"root", "torso", "neck", "head", "tail_1"};
    if (n == "deer") {
      for (const char* leg : {"fl", "fr", "bl", "br"})
        for (const char* part : {"upper", "lower"}) bones.push_back(std::string("leg_") + leg + "_" + part);
    } else {
      bones.insert(bones.end(), {"jaw", "tail_2", "leg_l_upper", "leg_l_lower", "leg_r_upper", "leg_r_lower", "arm_l", "arm_r"});
    }
    // A node that is not found has a negative index, and index 0 is a valid node.
    for (const std::string& b : bones) EXPECT_GE(m->findNode(b), 0) << n << " " << b;
  }
}

TEST(ModelFiles, WeaponsCarryTheirArmsMuzzleAndClips) {
  for (const std::string& kit : kWeapons) {
    const std::string file = weaponFile(kit);
    ModelRef m = load(file);
    if (!m) continue;
    EXPECT_GE(m->triangles(0), 1000u) << file;
    EXPECT_LE(m->triangles(0), 4000u) << file;
    EXPECT_GE(m->findNode("muzzle"), 0) << file;
    EXPECT_GE(m->findNode("arm_r"), 0) << file;
    for (const char* clip : {"fire", "reload", "switch_in", "display"}) EXPECT_TRUE(hasClip(*m, clip)) << file << " " << clip;
    if (kit == "Knife") {
      EXPECT_TRUE(hasClip(*m, "swing"));
    }
    if (kit == "Grenades") {
      EXPECT_TRUE(hasClip(*m, "throw"));
    }
    // The muzzle lies ahead of the hand, as the hand's frame has it (+z forward).
    ModelPose pose = m->restPose();
    std::vector<Mat4> nodes;
    m->nodeMatrices(pose, nodes);
    const int muzzle = m->findNode("muzzle");
    // The muzzle check above does not stop the test, so the index is tested again: a negative one
    // cast to an unsigned size would read far outside the vector. Grenades need the node but not
    // its forward position.
    if (muzzle >= 0 && kit != "Grenades") {
      // Column 3 of a node's matrix is its translation, so this is how far the muzzle lies forward
      // at rest.
      EXPECT_GT(nodes[static_cast<std::size_t>(muzzle)][3].z, 0.1f) << file;
    }
  }
}

TEST(ModelFiles, WeaponFilesFollowTheKitNames) {
  EXPECT_EQ(weaponFile("gun_pistol"), "models/weapon_gun_pistol.glb");
  EXPECT_EQ(weaponFile("Knife"), "models/weapon_knife.glb");
  EXPECT_EQ(weaponFile("Grenades"), "models/weapon_grenade.glb");
  // Shows the general rule: lower case, underscores for spaces and a weapon_ prefix. Grenades is
  // the exception, since the rule alone would keep its final s.
  EXPECT_EQ(weaponFile("Big Gun"), "models/weapon_big_gun.glb");
}

TEST(ModelFiles, CarsHaveTheirFourWheelNodesOnTheAxles) {
  for (const std::string& n : kCars) {
    ModelRef m = load("models/car_" + n + ".glb");
    if (!m) continue;
    std::vector<Mat4> nodes;
    m->nodeMatrices(m->restPose(), nodes);
    for (const char* wheel : {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"}) {
      const int node = m->findNode(wheel);
      // This must stop the test, because the index is used on the next line.
      ASSERT_GE(node, 0) << n << " " << wheel;
      const Vec3 at(nodes[static_cast<std::size_t>(node)][3]);
      // After the six characters of "wheel_" come the axle and the side. For wheel_rl both flags
      // are false, so z and x must not be positive; for wheel_fr both must be.
      const bool front = wheel[6] == 'f', right = wheel[7] == 'r';
      EXPECT_EQ(at.z > 0.0f, front) << n << " " << wheel;
      EXPECT_EQ(at.x > 0.0f, right) << n << " " << wheel;
      EXPECT_GT(at.y, 0.1f) << n << " " << wheel << " stands on its tyre";
    }
  }
}

TEST(ModelFiles, SceneryStaysLowForTheForests) {
  for (const std::string& n : kProps) {
    ModelRef m = load("models/" + n + ".glb");
    if (!m) continue;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // tree_palm may have 800 triangles, grass_tuft 100 and rock_1 400.
    const std::size_t limit = n.rfind("tree_", 0) == 0 ? 800u : n == "grass_tuft" ? 100u : 400u;
    EXPECT_LE(m->triangles(0), limit) << n;
    EXPECT_NEAR(m->boundsMin.y, 0.0f, 0.5f) << n << " stands on the ground";
  }
}
