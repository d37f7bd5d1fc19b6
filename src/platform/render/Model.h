// A model made in an art tool and read from a glTF binary file (.glb): meshes with their
// materials, the node tree they hang on, skins (up to kMaxJoints joints, four a corner) and
// animation clips. A model is loaded once and shared by every renderer that shows it; it never
// changes after loading, so a pose lives with the renderer (ModelPose) rather than in the model.
// Loading mirrors it across x into the game's frame (x right of +z forward), so its right side
// shows on the right.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/transform.h"

namespace eng {

inline constexpr int kMaxJoints = 64;
// Levels of detail of every mesh: 0 as modelled, then about 1/2, 1/4 and, for far off, 1/20 of
// its triangles.
inline constexpr int kModelDetails = 4;

struct ModelVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec4 color{1.0f};        // the file's vertex colour, white when it has none
  Vec2 uv{0.0f};
  Vec4 joints{0.0f};       // indices into the skin's joint list
  Vec4 weights{0.0f};      // sum 1 on a skinned mesh, all 0 on a rigid one; heaviest first
};

struct ModelTexture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
};

struct ModelMaterial {
  std::string name;
  Vec4 baseColor{1.0f};
  Vec3 emissive{0.0f};
  int texture = -1;  // base colour picture, an index into Model::textures
  bool doubleSided = false;
};

// One piece of a mesh in one material. Every level of detail indexes the same corners.
struct ModelPrimitive {
  int material = -1;  // -1: plain white
  std::vector<ModelVertex> vertices;
  std::array<std::vector<std::uint32_t>, kModelDetails> indices;
  bool skinned = false;  // its corners carry joints and weights
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct NodeTransform {
  Vec3 translation{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  Mat4 matrix() const;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  NodeTransform rest;
  int mesh = -1;
  int skin = -1;
};

struct ModelSkin {
  std::vector<int> joints;          // node indices, at most kMaxJoints
  std::vector<Mat4> inverseBind;    // one a joint
  // Per joint, the box round the corners it moves most, in the joint's own turned frame in the
  // model's units (empty boxes,
  // min above max, for joints that move none): where a collider on the bone should be.
  std::vector<Vec3> boundsMin, boundsMax;
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class ChannelInterpolation { Linear, Step };

struct ModelChannel {
  int node = 0;
  ChannelPath path = ChannelPath::Translation;
  ChannelInterpolation interpolation = ChannelInterpolation::Linear;
  std::vector<float> times;   // seconds, never decreasing
  std::vector<Vec4> values;   // xyz, or a quaternion's xyzw
};

struct ModelClip {
  std::string name;
  float length = 0.0f;  // seconds: the last key of any channel
  std::vector<ModelChannel> channels;
};

// A mesh drawn by a node: rigid with the node's placement, or skinned by its skin's joints.
struct ModelDraw {
  int node = 0;
  int mesh = 0;
  int skin = -1;
};

// Node placements within the model, one per node (parents before children in Model::order).
using ModelPose = std::vector<NodeTransform>;

class Model {
 public:
  std::string path;  // as it was asked for
  std::uint64_t id = 0;  // unique for each loaded model, so a drawer can tell them apart
  std::vector<ModelNode> nodes;
  std::vector<int> order;  // every node, each after its parent
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelTexture> textures;
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;
  std::vector<ModelDraw> draws;
  // The rest pose's bounds in model space, and the sphere round them.
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  Vec3 centre{0.0f};
  float radius = 0.0f;

  int findNode(std::string_view name) const;  // -1 when none
  // The first skin's joint number of the named node, -1 when it is none of its joints.
  int findJoint(std::string_view name) const;
  // The clip by its name, or by the name with a "_<digits>" ending left off ("walk_01" finds a
  // clip "walk"); none when the model has no such clip.
  const ModelClip* clip(std::string_view name) const;
  std::size_t triangles(int detail = 0) const;

  ModelPose restPose() const;
  // Overwrites the nodes the clip moves with their values at `time` (clamped to the clip).
  void sample(const ModelClip& clip, float time, ModelPose& pose) const;
  // Each node's matrix within the model.
  void nodeMatrices(const ModelPose& pose, std::vector<Mat4>& out) const;
  // The skin's joint matrices for node matrices from nodeMatrices (skinned corners are given in
  // the model's space).
  void jointMatrices(int skin, const std::vector<Mat4>& nodeMatrices, std::vector<Mat4>& out) const;
};

using ModelRef = std::shared_ptr<const Model>;

// `into` becomes `share` of the way from itself to `other`, node by node (rotations slerped).
void blendPose(ModelPose& into, const ModelPose& other, float share);

// What loading a file gave: the model, or why there is none.
struct ModelLoad {
  ModelRef model;
  std::string error;  // "<file>: <what is wrong>", empty when loaded
};

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxModelBytes = 32u << 20;

// Reads a .glb file (a path as given, or relative to the asset folder, see assetPath).
ModelLoad loadModelFile(const std::string& path);
// Reads a .glb file's bytes; `name` names it in the error.
ModelLoad loadModelBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name);

// Every model by path, loaded on first use and kept for the run. A file that does not load logs
// one error line (the first time it is asked for) and gives none: its renderer draws a box.
class Models {
 public:
  static ModelRef get(const std::string& path);
  // Forgets every model (tests, and a drawer's re-upload after its context was lost).
  static void clear();
};

}  // namespace eng
