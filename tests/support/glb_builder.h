// Small glTF binary files made in test code: boxes on nodes, a skinned creature with the game's
// bone names and clips, and the bytes of a .glb around any JSON and binary chunk.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_glb {

using json = nlohmann::json;

class GlbBuilder {
 public:
  GlbBuilder() {
    doc_["asset"] = {{"version", "2.0"}};
    doc_["buffers"] = json::array();
    doc_["bufferViews"] = json::array();
    doc_["accessors"] = json::array();
  }

  json& doc() { return doc_; }

  // An accessor over `values` floats, `width` to an element ("SCALAR", "VEC2", "VEC3", "VEC4", "MAT4").
  int floats(const std::vector<float>& values, int width, bool bounds = false) {
    static const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
    const int view = addView(values.data(), values.size() * 4);
    json a = {{"bufferView", view}, {"componentType", 5126}, {"count", values.size() / static_cast<std::size_t>(width)},
              {"type", width == 16 ? "MAT4" : types[width]}};
    if (bounds) {
      std::vector<float> lo(static_cast<std::size_t>(width), 1e30f), hi(static_cast<std::size_t>(width), -1e30f);
      for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t c = i % static_cast<std::size_t>(width);
        lo[c] = std::min(lo[c], values[i]);
        hi[c] = std::max(hi[c], values[i]);
      }
      a["min"] = lo;
      a["max"] = hi;
    }
    doc_["accessors"].push_back(a);
    return static_cast<int>(doc_["accessors"].size()) - 1;
  }

  int indices(const std::vector<std::uint16_t>& values) {
    const int view = addView(values.data(), values.size() * 2);
    doc_["accessors"].push_back({{"bufferView", view}, {"componentType", 5123}, {"count", values.size()}, {"type", "SCALAR"}});
    return static_cast<int>(doc_["accessors"].size()) - 1;
  }

  int joints(const std::vector<std::uint8_t>& values) {
    const int view = addView(values.data(), values.size());
    doc_["accessors"].push_back({{"bufferView", view}, {"componentType", 5121}, {"count", values.size() / 4}, {"type", "VEC4"}});
    return static_cast<int>(doc_["accessors"].size()) - 1;
  }

  int node(json n) {
    doc_["nodes"].push_back(std::move(n));
    return static_cast<int>(doc_["nodes"].size()) - 1;
  }

  std::vector<std::uint8_t> bytes() const {
    json d = doc_;
    d["buffers"] = json::array({{{"byteLength", bin_.size()}}});
    return glb(d.dump(), bin_);
  }

  // The container around a JSON text and a binary chunk, each padded to four bytes.
  static std::vector<std::uint8_t> glb(std::string text, std::vector<std::uint8_t> bin) {
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    auto word = [&](std::uint32_t w) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    };
    const std::uint32_t total = static_cast<std::uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size()));
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    word(2);
    word(total);
    word(static_cast<std::uint32_t>(text.size()));
    word(0x4E4F534Au);
    out.insert(out.end(), text.begin(), text.end());
    if (!bin.empty()) {
      word(static_cast<std::uint32_t>(bin.size()));
      word(0x004E4942u);
      out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
  }

 private:
  int addView(const void* data, std::size_t size) {
    while (bin_.size() % 4) bin_.push_back(0);
    const std::size_t offset = bin_.size();
    bin_.resize(offset + size);
    std::memcpy(bin_.data() + offset, data, size);
    doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    return static_cast<int>(doc_["bufferViews"].size()) - 1;
  }

  json doc_;
  std::vector<std::uint8_t> bin_;
};

// A box's 24 corners (flat normals) and 36 corner numbers, centred on `at` with half sides `half`.
inline void addBox(std::vector<float>& pos, std::vector<float>& nrm, std::vector<std::uint16_t>& idx, const float at[3],
                   const float half[3]) {
  // Each face: its normal and two axes across it with u x v = n, so the corners below turn
  // counter-clockwise seen from outside.
  const float faces[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& f : faces) {
    const auto base = static_cast<std::uint16_t>(pos.size() / 3);
    for (const auto& sg : signs)
      for (int c = 0; c < 3; ++c) {
        pos.push_back(at[c] + half[c] * (f[0][c] + sg[0] * f[1][c] + sg[1] * f[2][c]));
        nrm.push_back(f[0][c]);
      }
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<std::uint16_t>(base + k));
  }
}

// A rigid model: a 1 m box on node "body", and a child node "muzzle" that its clip "fire" pushes
// 0.2 m back along z and returns in 0.2 s.
inline std::vector<std::uint8_t> rigidModel() {
  GlbBuilder b;
  std::vector<float> pos, nrm;
  std::vector<std::uint16_t> idx;
  const float at[3] = {0, 0.5f, 0}, half[3] = {0.5f, 0.5f, 0.5f};
  addBox(pos, nrm, idx, at, half);
  const int p = b.floats(pos, 3, true), n = b.floats(nrm, 3), i = b.indices(idx);
  b.doc()["materials"] = json::array({{{"name", "Stone"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5, 0.5, 1.0}}}}}});
  b.doc()["meshes"] = json::array({{{"name", "Box"}, {"primitives", json::array({{{"attributes", {{"POSITION", p}, {"NORMAL", n}}}, {"indices", i}, {"material", 0}}})}}});
  b.node({{"name", "body"}, {"mesh", 0}, {"children", {1}}});
  b.node({{"name", "muzzle"}, {"translation", {0, 0.5, 0.6}}});
  b.doc()["scenes"] = json::array({{{"nodes", {0}}}});
  const int times = b.floats({0.0f, 0.1f, 0.2f}, 1, true);
  const int moves = b.floats({0, 0.5f, 0.6f, 0, 0.5f, 0.4f, 0, 0.5f, 0.6f}, 3);
  b.doc()["animations"] = json::array({{{"name", "fire"},
                                         {"samplers", json::array({{{"input", times}, {"output", moves}, {"interpolation", "LINEAR"}}})},
                                         {"channels", json::array({{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}})}}});
  return b.bytes();
}

// The bones of the test creature: each a box hung from its parent, skinned wholly to it.
struct TestBone {
  const char* name;
  int parent;
  float offset[3];  // from the parent's joint
  float box[3];     // box centre from the joint
  float half[3];
};

inline const std::vector<TestBone>& creatureBones() {
  static const std::vector<TestBone> bones = {
      {"root", -1, {0, 0, 0}, {0, 0.05f, 0}, {0.05f, 0.05f, 0.05f}},
      {"torso", 0, {0, 1.0f, 0}, {0, 0, 0}, {0.3f, 0.3f, 0.6f}},
      {"neck", 1, {0, 0.2f, 0.6f}, {0, 0.2f, 0.1f}, {0.12f, 0.25f, 0.12f}},
      {"head", 2, {0, 0.45f, 0.1f}, {0, 0, 0.2f}, {0.15f, 0.15f, 0.3f}},
      {"tail_1", 1, {0, 0, -0.6f}, {0, 0, -0.4f}, {0.1f, 0.1f, 0.4f}},
      {"leg_l_upper", 1, {-0.2f, -0.1f, 0}, {0, -0.45f, 0}, {0.08f, 0.45f, 0.08f}},
      {"leg_r_upper", 1, {0.2f, -0.1f, 0}, {0, -0.45f, 0}, {0.08f, 0.45f, 0.08f}},
  };
  return bones;
}

// A skinned creature facing +z: the bones above, and clips idle, walk, run, shoot, hit, die.
// "run" swings the legs and dips the head 0.3 m forward and down at its middle; "die" rolls the
// root onto its side (90 degrees about z) and holds there.
inline std::vector<std::uint8_t> creatureModel() {
  GlbBuilder b;
  const auto& bones = creatureBones();
  std::vector<float> pos, nrm, weights, inverse;
  std::vector<std::uint8_t> joints;
  std::vector<std::uint16_t> idx;
  std::vector<std::array<float, 3>> world(bones.size());
  for (std::size_t j = 0; j < bones.size(); ++j) {
    const TestBone& bone = bones[j];
    for (int c = 0; c < 3; ++c) world[j][static_cast<std::size_t>(c)] = bone.offset[c] + (bone.parent >= 0 ? world[static_cast<std::size_t>(bone.parent)][static_cast<std::size_t>(c)] : 0.0f);
    const float at[3] = {world[j][0] + bone.box[0], world[j][1] + bone.box[1], world[j][2] + bone.box[2]};
    const std::size_t before = pos.size() / 3;
    addBox(pos, nrm, idx, at, bone.half);
    for (std::size_t k = before; k < pos.size() / 3; ++k) {
      joints.insert(joints.end(), {static_cast<std::uint8_t>(j), 0, 0, 0});
      weights.insert(weights.end(), {1, 0, 0, 0});
    }
    // The inverse bind: back from the joint's place at rest.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -world[j][0], -world[j][1], -world[j][2], 1};
    inverse.insert(inverse.end(), m, m + 16);
  }
  const int p = b.floats(pos, 3, true), n = b.floats(nrm, 3), i = b.indices(idx), jt = b.joints(joints), w = b.floats(weights, 4),
            ib = b.floats(inverse, 16);
  b.doc()["materials"] = json::array({{{"name", "Skin"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.4, 0.1, 1.0}}}}}});
  b.doc()["meshes"] = json::array(
      {{{"name", "Body"},
        {"primitives", json::array({{{"attributes", {{"POSITION", p}, {"NORMAL", n}, {"JOINTS_0", jt}, {"WEIGHTS_0", w}}}, {"indices", i}, {"material", 0}}})}}});
  std::vector<int> jointNodes;
  for (std::size_t j = 0; j < bones.size(); ++j) {
    json node = {{"name", bones[j].name}, {"translation", {bones[j].offset[0], bones[j].offset[1], bones[j].offset[2]}}};
    std::vector<int> kids;
    for (std::size_t k = 0; k < bones.size(); ++k)
      if (bones[k].parent == static_cast<int>(j)) kids.push_back(static_cast<int>(k));
    if (!kids.empty()) node["children"] = kids;
    jointNodes.push_back(b.node(node));
  }
  const int bodyNode = b.node({{"name", "body_mesh"}, {"mesh", 0}, {"skin", 0}});
  b.doc()["skins"] = json::array({{{"joints", jointNodes}, {"inverseBindMatrices", ib}, {"skeleton", 0}}});
  b.doc()["scenes"] = json::array({{{"nodes", {0, bodyNode}}}});
  // Clips: rotations about x of a bone, three keys over the clip's length.
  const float s = 0.38268343f, c = 0.92387953f;  // sin and cos of 22.5 degrees
  json animations = json::array();
  auto clip = [&](const char* name, float length, std::vector<std::pair<int, std::vector<float>>> rotations) {
    json samplers = json::array(), channels = json::array();
    const int times = b.floats({0.0f, length * 0.5f, length}, 1, true);
    for (auto& [node, quats] : rotations) {
      const int values = b.floats(quats, 4);
      channels.push_back({{"sampler", samplers.size()}, {"target", {{"node", node}, {"path", "rotation"}}}});
      samplers.push_back({{"input", times}, {"output", values}, {"interpolation", "LINEAR"}});
    }
    animations.push_back({{"name", name}, {"samplers", samplers}, {"channels", channels}});
  };
  const std::vector<float> still = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  const std::vector<float> nod = {0, 0, 0, 1, s, 0, 0, c, 0, 0, 0, 1};       // 45 degrees down at the middle
  const std::vector<float> swingA = {s, 0, 0, c, -s, 0, 0, c, s, 0, 0, c};
  const std::vector<float> swingB = {-s, 0, 0, c, s, 0, 0, c, -s, 0, 0, c};
  clip("idle", 2.0f, {{2, still}});
  clip("walk", 1.0f, {{5, swingA}, {6, swingB}});
  clip("run", 0.6f, {{5, swingA}, {6, swingB}, {2, nod}});
  clip("shoot", 0.8f, {{3, nod}});
  clip("hit", 0.3f, {{1, nod}});
  const float r = 0.70710678f;
  clip("die", 1.0f, {{0, {0, 0, 0, 1, 0, 0, s, c, 0, 0, r, r}}});
  b.doc()["animations"] = animations;
  return b.bytes();
}

}  // namespace testing_glb
