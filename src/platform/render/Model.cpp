// Looking things up in a model, sampling its clips into poses, and the cache of loaded models.
#include "platform/render/Model.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log.h"

namespace eng {

// Scale acts first, then rotation, then translation, because the rightmost factor reaches the
// vector first. nodeMatrices relies on this order when it multiplies the result under the parent's
// matrix.
Mat4 NodeTransform::matrix() const {
  return glm::translate(Mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

int Model::findNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result is a place in the first skin's joint list, not a node index: with joints {3, 7, 9},
// the name of node 7 gives 1. Joint numbers in ModelVertex count the same way.
int Model::findJoint(std::string_view name) const {
  const int node = findNode(name);
  if (node < 0 || skins.empty()) return -1;
  const std::vector<int>& joints = skins.front().joints;
  for (std::size_t j = 0; j < joints.size(); ++j)
    if (joints[j] == node) return static_cast<int>(j);
  return -1;
}

namespace {

// "walk_01" -> "walk"; a name without such an ending stays as it is.
std::string_view withoutNumber(std::string_view name) {
  const std::size_t cut = name.rfind('_');
  // Both "walk" and "walk_" come back whole. The caller takes an unchanged name to mean there is
  // no second name to try.
  if (cut == std::string_view::npos || cut + 1 == name.size()) return name;
  for (std::size_t i = cut + 1; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
  return name.substr(0, cut);
}

}  // namespace

// An exact match wins over the shortened name, and the first of several equal names is taken. The
// pointer points into `clips`, so it is good only while the model is alive.
const ModelClip* Model::clip(std::string_view name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return &c;
  const std::string_view shorter = withoutNumber(name);
  if (shorter == name) return nullptr;
  for (const ModelClip& c : clips)
    if (c.name == shorter) return &c;
  return nullptr;
}

std::size_t Model::triangles(int detail) const {
  // A detail outside the range takes the nearest level, so 9 counts level 3 and -1 counts level 0.
  const auto d = static_cast<std::size_t>(std::clamp(detail, 0, kModelDetails - 1));
  std::size_t count = 0;
  for (const ModelDraw& draw : draws)
    for (const ModelPrimitive& p : meshes[static_cast<std::size_t>(draw.mesh)].primitives) count += p.indices[d].size() / 3;
  return count;
}

ModelPose Model::restPose() const {
  ModelPose pose(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) pose[i] = nodes[i].rest;
  return pose;
}

namespace {

// The two keys either side of `time` and the share of the way from the first to the second.
struct KeySpan {
  std::size_t from = 0, to = 0;
  float share = 0.0f;
};

// Times before the first key or after the last hold that key with share 0. With keys at 0, 0.5 and
// 1.5, time 0.75 gives from 1, to 2 and share 0.25.
KeySpan spanAt(const std::vector<float>& times, float time) {
  KeySpan span;
  if (times.empty() || time <= times.front()) return span;
  if (time >= times.back()) {
    span.from = span.to = times.size() - 1;
    return span;
  }
  // The returns above leave a time strictly between the first and last key, so `next` is at least
  // 1 and at most the last index. Where keys share a time, the search passes all of them and the
  // last one counts.
  const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  span.from = next - 1;
  span.to = next;
  const float gap = times[span.to] - times[span.from];
  span.share = gap > 0.0f ? (time - times[span.from]) / gap : 0.0f;
  return span;
}

Quat quatOf(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

Quat normalised(const Quat& q) {
  const float len = glm::length(q);
  return len > 1e-8f ? q / len : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void Model::sample(const ModelClip& c, float time, ModelPose& pose) const {
  // A pose of the wrong size starts again from rest. One of the right size is kept, so nodes the
  // clip does not move hold whatever the caller had there.
  if (pose.size() != nodes.size()) pose = restPose();
  for (const ModelChannel& ch : c.channels) {
    if (ch.node < 0 || static_cast<std::size_t>(ch.node) >= pose.size() || ch.values.size() < ch.times.size() ||
        ch.times.empty())
      continue;
    const KeySpan span = spanAt(ch.times, time);
    const bool step = ch.interpolation == ChannelInterpolation::Step;
    // Share 0 holds the earlier key until the next one is reached.
    const float share = step ? 0.0f : span.share;
    const Vec4& a = ch.values[span.from];
    const Vec4& b = ch.values[span.to];
    NodeTransform& t = pose[static_cast<std::size_t>(ch.node)];
    switch (ch.path) {
      case ChannelPath::Translation: t.translation = glm::mix(Vec3(a), Vec3(b), share); break;
      case ChannelPath::Scale: t.scale = glm::mix(Vec3(a), Vec3(b), share); break;
      case ChannelPath::Rotation: t.rotation = normalised(glm::slerp(normalised(quatOf(a)), normalised(quatOf(b)), share)); break;
    }
  }
}

void Model::nodeMatrices(const ModelPose& pose, std::vector<Mat4>& out) const {
  out.resize(nodes.size());
  // Going by `order` means the parent's entry in `out` is already this pose's matrix when a child
  // multiplies by it; index order would not promise that.
  for (int i : order) {
    const auto n = static_cast<std::size_t>(i);
    const Mat4 local = n < pose.size() ? pose[n].matrix() : nodes[n].rest.matrix();
    const int parent = nodes[n].parent;
    out[n] = parent >= 0 ? out[static_cast<std::size_t>(parent)] * local : local;
  }
}

// The inverse bind matrix takes a corner from its rest place into the joint's frame, and the node
// matrix takes it on to the posed place. A skin index out of range leaves `out` empty.
void Model::jointMatrices(int skin, const std::vector<Mat4>& matrices, std::vector<Mat4>& out) const {
  out.clear();
  if (skin < 0 || static_cast<std::size_t>(skin) >= skins.size()) return;
  const ModelSkin& s = skins[static_cast<std::size_t>(skin)];
  out.resize(s.joints.size(), Mat4(1.0f));
  for (std::size_t j = 0; j < s.joints.size(); ++j) {
    const auto node = static_cast<std::size_t>(s.joints[j]);
    if (node < matrices.size()) out[j] = matrices[node] * s.inverseBind[j];
  }
}

void blendPose(ModelPose& into, const ModelPose& other, float share) {
  if (share <= 0.0f) return;
  // Poses of different length blend only over the nodes both have; the rest of `into` is
  // untouched.
  const std::size_t n = std::min(into.size(), other.size());
  if (share >= 1.0f) {
    std::copy(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(n), into.begin());
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    into[i].translation = glm::mix(into[i].translation, other[i].translation, share);
    into[i].scale = glm::mix(into[i].scale, other[i].scale, share);
    into[i].rotation = normalised(glm::slerp(into[i].rotation, other[i].rotation, share));
  }
}

// ---- the cache --------------------------------------------------------------------------------

namespace {

struct ModelCache {
  std::mutex lock;
  std::map<std::string, ModelRef, std::less<>> byPath;  // none for a file that did not load
};

ModelCache& cache() {
  static ModelCache c;
  return c;
}

}  // namespace

// The lock is let go while the file loads, so a slow load does not hold up lookups of other
// models. Two threads may then load the same path at once; emplace keeps the first entry and both
// return it. A failed load stores an empty reference, so the file is not tried again until
// clear().
ModelRef Models::get(const std::string& path) {
  ModelCache& c = cache();
  {
    std::lock_guard<std::mutex> hold(c.lock);
    auto it = c.byPath.find(path);
    if (it != c.byPath.end()) return it->second;
  }
  ModelLoad load = loadModelFile(path);
  if (!load.error.empty()) Debug::LogError("Model: " + load.error + "; a box is drawn in its place");
  std::lock_guard<std::mutex> hold(c.lock);
  return c.byPath.emplace(path, load.model).first->second;
}

void Models::clear() {
  ModelCache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  // Only the cache's own references go. A model still held through a ModelRef elsewhere lives on,
  // and the next get() loads a separate copy with a new id.
  c.byPath.clear();
}

}  // namespace eng
