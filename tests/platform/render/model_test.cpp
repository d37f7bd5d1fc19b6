// Models from glTF binary files: what loads, what is refused and why, clip sampling, levels of
// detail, the cache, and the renderers' placeholder for a file that does not load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/glb_builder.h"
#include "support/temp_dir.h"

using namespace eng;
using testing_glb::GlbBuilder;
using testing_glb::json;

namespace {

// Binary mode keeps newline bytes from being translated on some platforms, which would shift the
// chunk lengths. The folder must already exist, as the stream does not create one.
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The fixed name matters: the refusal tests expect each error to begin with "test.glb: ".
ModelLoad loadBytes(const std::vector<std::uint8_t>& bytes) { return loadModelBytes(bytes.data(), bytes.size(), "test.glb"); }

// The creature's file with its JSON changed by `edit`.
std::vector<std::uint8_t> editedCreature(const std::function<void(json&)>& edit) {
  const std::vector<std::uint8_t> bytes = testing_glb::creatureModel();
  // A 12-byte file header comes first, then the JSON chunk's length in bytes 12 to 15, lowest byte
  // first, and its type, so the text starts at byte 20. The top byte is widened to unsigned before
  // the shift so that it cannot run into the sign bit of an int.
  const std::uint32_t jsonLength = bytes[12] | bytes[13] << 8 | bytes[14] << 16 | static_cast<std::uint32_t>(bytes[15]) << 24;
  json doc = json::parse(std::string(bytes.begin() + 20, bytes.begin() + 20 + jsonLength));
  edit(doc);
  // The 8 bytes skipped after the JSON are the length and type of the binary chunk. Its data is
  // carried over unchanged, so an edit can make the JSON disagree with it, while glb() packs the
  // new text into a file again.
  const std::vector<std::uint8_t> bin(bytes.begin() + 20 + jsonLength + 8, bytes.end());
  return GlbBuilder::glb(doc.dump(), bin);
}

// Error lines holding `part`.
int errorsWith(const std::string& part) {
  // Counts what the log holds now, so a test that expects an exact number calls Debug::clear()
  // first.
  int n = 0;
  for (const LogLine& l : Debug::lines())
    if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(ModelTest, ACreatureLoadsWithItsBonesSkinAndClips) {
  const ModelLoad load = loadBytes(testing_glb::creatureModel());
  ASSERT_TRUE(load.error.empty()) << load.error;
  const Model& m = *load.model;
  // findNode gives an index, where 0 is a valid node, and -1 for a name the model lacks.
  EXPECT_GE(m.findNode("head"), 0);
  EXPECT_GE(m.findNode("tail_1"), 0);
  EXPECT_EQ(m.findNode("wing"), -1);
  ASSERT_EQ(m.skins.size(), 1u);
  EXPECT_EQ(m.skins[0].joints.size(), testing_glb::creatureBones().size());
  for (const char* clip : {"idle", "walk", "run", "shoot", "hit", "die"}) EXPECT_NE(m.clip(clip), nullptr) << clip;
  EXPECT_NE(m.clip("walk_01"), nullptr);  // the game's numbered names find the file's clips
  EXPECT_EQ(m.clip("fly"), nullptr);
  EXPECT_FLOAT_EQ(m.clip("run")->length, 0.6f);
  ASSERT_EQ(m.draws.size(), 1u);
  EXPECT_TRUE(m.meshes[0].primitives[0].skinned);
  // Twelve triangles for each bone, as many as a box has, at level 0, the full detail.
  EXPECT_EQ(m.triangles(0), 12u * testing_glb::creatureBones().size());
  EXPECT_NEAR(m.boundsMin.y, 0.0f, 1e-4f);  // the feet on the ground
  EXPECT_GT(m.radius, 0.5f);
}

TEST(ModelTest, LevelsOfDetailHaveFewerTrianglesAndValidCorners) {
  // A finely cut plane: 32 x 32 squares.
  GlbBuilder b;
  std::vector<float> pos, nrm;
  std::vector<std::uint16_t> idx;
  const int n = 33;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // The waves are at most 0.1 high against squares one unit wide, so the ground is nearly flat
      // and can lose many triangles with little change in shape.
      pos.insert(pos.end(), {static_cast<float>(x), 0.1f * std::sin(x * 0.5f) * std::cos(z * 0.4f), static_cast<float>(z)});
      nrm.insert(nrm.end(), {0, 1, 0});
    }
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // Corners are numbered row by row, 33 to a row: the square at x 1, z 2 has a = 67 and uses
      // 67, 100, 68 and 68, 100, 101. This order makes both triangles face up, like the normals.
      // The highest number, 1088, fits in 16 bits.
      const auto a = static_cast<std::uint16_t>(z * n + x);
      idx.insert(idx.end(), {a, static_cast<std::uint16_t>(a + n), static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1),
                             static_cast<std::uint16_t>(a + n), static_cast<std::uint16_t>(a + n + 1)});
    }
  // Each call returns the accessor number by which the JSON below refers to that data.
  const int p = b.floats(pos, 3, true), nn = b.floats(nrm, 3), i = b.indices(idx);
  b.doc()["meshes"] = json::array({{{"primitives", json::array({{{"attributes", {{"POSITION", p}, {"NORMAL", nn}}}, {"indices", i}}})}}});
  b.node({{"name", "ground"}, {"mesh", 0}});
  const ModelLoad load = loadBytes(b.bytes());
  ASSERT_TRUE(load.error.empty()) << load.error;
  const ModelPrimitive& prim = load.model->meshes[0].primitives[0];
  // Full detail keeps 32 * 32 squares of 6 corner numbers, 6144 in all, so the next level must
  // stay below 4608.
  const std::size_t full = prim.indices[0].size();
  EXPECT_EQ(full, idx.size());
  EXPECT_LT(prim.indices[1].size(), full * 3 / 4);
  EXPECT_LT(prim.indices[2].size(), prim.indices[1].size());
  EXPECT_LT(prim.indices[3].size(), prim.indices[2].size());
  EXPECT_GT(prim.indices[3].size(), 0u);
  // The levels are separate corner lists over one shared vertex array, so each number must fit
  // that array and each list must hold whole triangles. The ASSERT stops at the first bad number
  // instead of reporting thousands.
  for (const auto& level : prim.indices) {
    EXPECT_EQ(level.size() % 3, 0u);
    for (std::uint32_t v : level) ASSERT_LT(v, prim.vertices.size());
  }
}

TEST(ModelTest, ClipsSampleLinearlyWithSlerpedRotationsAndClampAtTheEnds) {
  const ModelLoad load = loadBytes(testing_glb::creatureModel());
  ASSERT_TRUE(load.model);
  const Model& m = *load.model;
  const int neck = m.findNode("neck");
  // sample() writes into a pose the caller supplies; starting from the rest pose gives it an entry
  // for each node, indexed by findNode's result.
  ModelPose pose = m.restPose();
  const ModelClip& run = *m.clip("run");
  m.sample(run, 0.15f, pose);  // a quarter: half way to the 45 degree nod
  EXPECT_NEAR(glm::degrees(glm::angle(pose[static_cast<std::size_t>(neck)].rotation)), 22.5f, 0.1f);
  m.sample(run, 0.3f, pose);
  EXPECT_NEAR(glm::degrees(glm::angle(pose[static_cast<std::size_t>(neck)].rotation)), 45.0f, 0.1f);
  m.sample(run, 5.0f, pose);  // past the end: the last key
  // Time is clamped, not wrapped. Wrapped into the 0.6 second clip, 5.0 would land at 0.2 and give
  // a nod of 30 degrees, so a caller that wants a loop has to wrap the time itself.
  EXPECT_NEAR(glm::degrees(glm::angle(pose[static_cast<std::size_t>(neck)].rotation)), 0.0f, 0.1f);
  // The die clip holds the root on its side at the end.
  m.sample(*m.clip("die"), 1.0f, pose);
  EXPECT_NEAR(glm::degrees(glm::angle(pose[static_cast<std::size_t>(m.findNode("root"))].rotation)), 90.0f, 0.1f);
}

TEST(ModelTest, StepKeysHoldUntilTheNext) {
  // Animation 5 is the die clip, and its first sampler turns the root. Only the interpolation
  // changes; keys and values stay as they were.
  const auto bytes = editedCreature([](json& d) { d["animations"][5]["samplers"][0]["interpolation"] = "STEP"; });
  const ModelLoad load = loadBytes(bytes);
  ASSERT_TRUE(load.model) << load.error;
  ModelPose pose = load.model->restPose();
  const auto root = static_cast<std::size_t>(load.model->findNode("root"));
  // A key of 45 degrees lies between the two sampled times. Linear sampling would already be at
  // about 44 degrees here, while a step still holds the first key.
  load.model->sample(*load.model->clip("die"), 0.49f, pose);
  EXPECT_NEAR(glm::angle(pose[root].rotation), 0.0f, 1e-3f);
  load.model->sample(*load.model->clip("die"), 0.51f, pose);
  EXPECT_NEAR(glm::degrees(glm::angle(pose[root].rotation)), 45.0f, 0.1f);
}

TEST(ModelTest, BlendingPosesMixesTranslationsAndRotations) {
  ModelPose a(1), b(1);
  b[0].translation = Vec3(2, 0, 0);
  b[0].rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  // The mix is written into the first pose. With weight 0.5 the x of 0 and 2 gives 1, and the
  // turns of 0 and 90 degrees give 45.
  blendPose(a, b, 0.5f);
  EXPECT_NEAR(a[0].translation.x, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::degrees(glm::angle(a[0].rotation)), 45.0f, 0.01f);
}

TEST(ModelTest, JointMatricesAreIdentityAtRest) {
  const ModelLoad load = loadBytes(testing_glb::creatureModel());
  ASSERT_TRUE(load.model);
  std::vector<Mat4> nodes, joints;
  // The order is fixed: nodeMatrices() turns a pose into a matrix per node, and jointMatrices()
  // builds the matrices of skin 0 from those. At rest a joint's inverse bind matrix cancels its
  // node matrix, so the skin stays where it was modelled.
  load.model->nodeMatrices(load.model->restPose(), nodes);
  load.model->jointMatrices(0, nodes, joints);
  ASSERT_EQ(joints.size(), testing_glb::creatureBones().size());
  for (const Mat4& j : joints)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(j[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

// Each broken file: the error names the file and what is wrong, and no model comes back.
struct BrokenFile {
  // Also becomes the test's name suffix, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  // A function and not the bytes themselves, so that a file, above all the oversized one, is built
  // only when its case runs.
  std::function<std::vector<std::uint8_t>()> bytes;
  // A part of the error text, not the whole of it, so the wording around it may change.
  const char* says;
};

class ModelRefusalTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(ModelRefusalTest, NamesTheFileAndWhatIsWrong) {
  const BrokenFile& c = GetParam();
  const ModelLoad load = loadBytes(c.bytes());
  EXPECT_EQ(load.model, nullptr);
  // rfind from position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(load.error.rfind("test.glb: ", 0), 0u) << load.error;
  EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
  // The error must fit on one log line, even when it passes on a parser's complaint.
  EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
}

// Cuts off the second half but leaves the lengths written in the header, which now promise more
// bytes than there are.
std::vector<std::uint8_t> truncated() {
  std::vector<std::uint8_t> b = testing_glb::creatureModel();
  b.resize(b.size() / 2);
  return b;
}

// The order of the loader's checks shows in the expected texts: the oversized file is all zeros,
// yet must be refused for its size and not as "not a glTF binary". The cases built with
// editedCreature() start from a file that loads, so the refusal comes from the edit alone.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, ModelRefusalTest,
    ::testing::Values(
        BrokenFile{"empty", [] { return std::vector<std::uint8_t>{}; }, "truncated"},
        BrokenFile{"truncated", truncated, "truncated"},
        BrokenFile{"not_glb", [] { return std::vector<std::uint8_t>(64, 'x'); }, "not a glTF binary"},
        BrokenFile{"oversized", [] { return std::vector<std::uint8_t>(kMaxModelBytes + 1, 0); }, "too large"},
        BrokenFile{"bad_json", [] { return GlbBuilder::glb("{\"asset\": {\"version\": \"2.0\"", {}); }, "JSON"},
        BrokenFile{"json_not_object", [] { return GlbBuilder::glb("[1, 2, 3]", {}); }, "JSON"},
        BrokenFile{"bad_accessor_index",
                   [] { return editedCreature([](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99; }); },
                   "accessor"},
        BrokenFile{"accessor_past_buffer", [] { return editedCreature([](json& d) { d["accessors"][0]["count"] = 100000; }); },
                   "past the end"},
        BrokenFile{"bad_corner_number",
                   [] {
                     // The four accessors shrink together to 3 entries, leaving only corners 0 to
                     // 2, while the untouched index list still asks for higher ones.
                     return editedCreature([](json& d) {
                       for (int a : {0, 1, 3, 4}) d["accessors"][a]["count"] = 3;
                     });
                   },
                   "corner number"},
        BrokenFile{"too_many_joints",
                   [] {
                     return editedCreature([](json& d) {
                       // All 70 entries name node 0, which exists, so it is the count that is
                       // refused and not a bad index.
                       std::vector<int> joints(70, 0);
                       d["skins"][0]["joints"] = joints;
                     });
                   },
                   "at most 64"},
        BrokenFile{"node_loop", [] { return editedCreature([](json& d) { d["nodes"][3]["children"] = {1}; }); }, "more than one place"},
        BrokenFile{"bad_node_mesh", [] { return editedCreature([](json& d) { d["nodes"][7]["mesh"] = 5; }); }, "bad mesh index"},
        BrokenFile{"keys_backwards",
                   [] {
                     // The key times now point at the vertex positions: the accessor exists, so
                     // the refusal has to come from checking the clip, and it must name that clip.
                     return editedCreature([](json& d) { d["animations"][0]["samplers"][0]["input"] = d["meshes"][0]["primitives"][0]["attributes"]["POSITION"]; });
                   },
                   "clip \"idle\""}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST(ModelTest, AMissingFileIsNamed) {
  const ModelLoad load = loadModelFile("/nowhere/raptor.glb");
  EXPECT_EQ(load.model, nullptr);
  EXPECT_NE(load.error.find("/nowhere/raptor.glb: missing"), std::string::npos) << load.error;
}

TEST(ModelTest, TheCacheSharesOneModelAndLogsABrokenFileOnce) {
  testsupport::TempDir dir("models");
  writeBytes(dir.path() / "rock.glb", testing_glb::rigidModel());
  writeBytes(dir.path() / "broken.glb", truncated());
  // The model cache and the log are static and outlive a test, so both are emptied to make the
  // counts below start from nothing.
  Models::clear();
  Debug::clear();
  const ModelRef a = Models::get((dir.path() / "rock.glb").string());
  const ModelRef b = Models::get((dir.path() / "rock.glb").string());
  ASSERT_NE(a, nullptr);
  // Equal references mean one shared model, not two loads with the same content.
  EXPECT_EQ(a, b);
  EXPECT_EQ(Models::get((dir.path() / "broken.glb").string()), nullptr);
  // The failure is remembered too: the second request returns null again without another error
  // line.
  EXPECT_EQ(Models::get((dir.path() / "broken.glb").string()), nullptr);
  EXPECT_EQ(errorsWith("broken.glb: truncated"), 1);
  // Drops the entries for files in the temporary folder, which no later test should find in the
  // cache.
  Models::clear();
}

TEST(ModelTest, ARendererWhoseModelDoesNotLoadKeepsItsBox) {
  testsupport::TempDir dir("models");
  writeBytes(dir.path() / "statue.glb", GlbBuilder::glb("{oops", {}));
  Engine engine;
  MeshRenderer* mesh = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
  Debug::clear();
  engine.Build([&](Engine& e) {
    mesh = e.CreateObject("Statue")->AddComponent<MeshRenderer>();
    skin = e.CreateObject("Raptor")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(mesh->setModel((dir.path() / "statue.glb").string()));
    // This file is never written, so the two renderers cover both kinds of failure: a file that is
    // broken and one that is absent.
    EXPECT_FALSE(skin->setModel((dir.path() / "missing.glb").string()));
  });
  // Drawing a frame must cope with renderers that have no model, and must not log the failures
  // again; the counts below stay at 1.
  engine.Frame();
  EXPECT_EQ(mesh->model(), nullptr);
  EXPECT_EQ(mesh->shape, PrimitiveShape::Box);
  EXPECT_EQ(skin->model(), nullptr);
  EXPECT_EQ(errorsWith("statue.glb: bad JSON chunk"), 1);
  EXPECT_EQ(errorsWith("missing.glb: missing"), 1);
  Models::clear();
}

// Kept inputs for the loader's fuzz target: DINO_MODEL_SEED_DIR=fuzz/corpus/model writes them.
TEST(ModelTest, WritesFuzzSeedsWhenAsked) {
  const char* dir = std::getenv("DINO_MODEL_SEED_DIR");
  // Skipped in ordinary runs; when the variable is set, its folder must already exist.
  if (!dir) GTEST_SKIP() << "DINO_MODEL_SEED_DIR not set";
  writeBytes(std::filesystem::path(dir) / "creature.glb", testing_glb::creatureModel());
  writeBytes(std::filesystem::path(dir) / "rigid.glb", testing_glb::rigidModel());
  writeBytes(std::filesystem::path(dir) / "half.glb", truncated());
}

// Every model file the game ships: it loads, names its bones as the game expects, and each of
// its clips moves at least one node in its first half.
TEST(CommittedModels, EveryFileLoadsAndItsClipsPlay) {
  const std::filesystem::path folder = std::filesystem::path(assetFolder()) / "models";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no models at " << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".glb") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const ModelLoad load = loadModelFile(entry.path().string());
    // ASSERT ends the whole test at the first file that does not load, since nothing after it
    // could use the model.
    ASSERT_TRUE(load.model) << load.error;
    const Model& m = *load.model;
    EXPECT_FALSE(m.draws.empty()) << name;
    EXPECT_GT(m.triangles(0), 0u) << name;
    // Equal counts are allowed, as a simple model may have nothing left to drop.
    EXPECT_LE(m.triangles(kModelDetails - 1), m.triangles(0)) << name;
    for (const ModelClip& clip : m.clips) {
      EXPECT_GT(clip.length, 0.0f) << name << " " << clip.name;
      std::vector<Mat4> start, middle;
      ModelPose pose = m.restPose();
      m.sample(clip, 0.0f, pose);
      m.nodeMatrices(pose, start);
      bool moved = false;
      // Several moments are tried because a looping clip can be back at its starting pose at the
      // end, or pass through it half way.
      for (float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
        m.sample(clip, clip.length * share, pose);
        m.nodeMatrices(pose, middle);
        // Column 3 of a node's matrix is its position and column 0 its x axis, so both shifts and
        // turns are noticed. Testing !moved in the loop keeps a later node or sample from
        // overwriting a movement already found.
        for (std::size_t n = 0; n < start.size() && !moved; ++n)
          moved = glm::length(Vec3(middle[n][3]) - Vec3(start[n][3])) > 1e-3f ||
                  glm::length(Vec3(middle[n][0]) - Vec3(start[n][0])) > 1e-3f;
      }
      EXPECT_TRUE(moved) << name << " clip " << clip.name << " moves nothing";
    }
  }
  // A models folder that exists but holds no .glb file fails here, unlike a missing folder, which
  // skips the test.
  EXPECT_GT(files, 0);
}

// The hunted creatures: each has the game's clips and the bones its colliders follow.
TEST(CommittedModels, CreaturesHaveTheGamesClipsAndBones) {
  struct Creature {
    const char* file;
    std::vector<const char*> bones;
  };
  // The bone lists differ by body: only the dinosaur must have a jaw, and the deer has four upper
  // legs in place of two.
  const Creature creatures[] = {
      {"models/dinosaur.glb", {"root", "torso", "neck", "head", "jaw", "tail_1", "leg_l_upper", "leg_l_lower", "leg_r_upper", "leg_r_lower"}},
      {"models/raptor.glb", {"root", "torso", "neck", "head", "tail_1", "leg_l_upper", "leg_r_upper"}},
      {"models/deer.glb", {"root", "torso", "neck", "head", "leg_fl_upper", "leg_fr_upper", "leg_bl_upper", "leg_br_upper"}},
  };
  for (const Creature& c : creatures) {
    // A creature whose file is absent is passed over. The check resolves the name with
    // assetPath(), while the loader gets the relative name and has to find the asset folder
    // itself.
    if (!std::filesystem::exists(assetPath(c.file))) continue;
    const ModelLoad load = loadModelFile(c.file);
    ASSERT_TRUE(load.model) << load.error;
    for (const char* clip : {"idle", "walk", "run", "hit", "die"}) EXPECT_NE(load.model->clip(clip), nullptr) << c.file << " " << clip;
    for (const char* bone : c.bones) EXPECT_GE(load.model->findNode(bone), 0) << c.file << " " << bone;
    ASSERT_FALSE(load.model->skins.empty()) << c.file;
    EXPECT_LE(load.model->skins[0].joints.size(), static_cast<std::size_t>(kMaxJoints));
    EXPECT_GE(load.model->triangles(0), 1500u) << c.file;
  }
}
