// Draws the models that mesh and skinned-mesh renderers show: each model's meshes uploaded once,
// every (mesh piece, level of detail) drawn as one instanced draw for all renderers showing it,
// skins bent on the GPU from a texture of joint matrices (desktop GL 3.3 and GL ES 3.0 alike).
// Far renderers draw a coarser level; renderers wholly outside the view are not drawn.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Model.h"
#include "platform/transform.h"

namespace eng {
class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace eng

namespace eng::window {

// The scene's light as the scene drawer works it out, handed over once a frame.
struct ModelLighting {
  Vec3 ambient{0.2f};
  bool fog = false;
  Vec3 fogColor{0.5f};
  float fogDensity = 0.01f;
  std::vector<Vec4> position;  // w 0: directional, xyz its beam; w 1: point or spot at xyz
  std::vector<Vec3> color;
  std::vector<Vec4> spot;      // xyz beam, w cosine of the half angle; below -1: no cone
  std::vector<float> range;
};

// One camera's view: where it looks from and what it sees.
struct ModelSight {
  Mat4 viewProj{1.0f};
  Vec3 eye{0.0f};
  std::array<Vec4, 6> planes{};  // the view volume's sides, normals inward
  float pixelsPerMetre = 1.0f;   // at one metre from the eye
  bool viewMirrors = false;
  bool wireframe = false;
};

class ModelDrawer {
 public:
  ModelDrawer();
  ~ModelDrawer();
  ModelDrawer(const ModelDrawer&) = delete;
  ModelDrawer& operator=(const ModelDrawer&) = delete;

  // Compiles the shaders; false (logged) when the context cannot.
  bool init();
  // Frees the GL objects; the context must still be current.
  void shutdown();

  void setLighting(const ModelLighting& lighting);
  // Every renderer given that shows a model, seen by this camera. Leaves its own program bound.
  void draw(const Camera& camera, const std::vector<MeshRenderer*>& meshes, const std::vector<SkinnedMeshRenderer*>& skins,
            const ModelSight& sight);
  // Uploads the model's meshes and pictures now (the first draw does it otherwise).
  void upload(const Model& model);

  // Renderers drawn in the last draw call, and how many of them at each level of detail.
  int drawn() const { return drawn_; }
  const std::array<int, kModelDetails>& drawnAtDetail() const { return atDetail_; }

  struct Gl;

 private:
  std::unique_ptr<Gl> gl_;
  int drawn_ = 0;
  std::array<int, kModelDetails> atDetail_{};
};

// The level of detail for a model of `radius` metres that shows `pixelsPerMetre / distance`
// pixels a metre: the finest while it is large on the screen.
int modelDetailFor(float radius, float pixelsPerMetre, float distance);

}  // namespace eng::window
