// The soft blob shadows of the medium and low presets: a dark disc on the ground under each object
// carrying a BlobShadow, fading toward its rim and with distance. Drawn after the solid scene,
// blended over the ground, writing no depth.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/transform.h"
#include "platform/window/GlApi.h"

namespace eng::window {

class BlobShadowDrawer {
 public:
  BlobShadowDrawer() = default;
  ~BlobShadowDrawer();
  BlobShadowDrawer(const BlobShadowDrawer&) = delete;
  BlobShadowDrawer& operator=(const BlobShadowDrawer&) = delete;

  bool init();
  // Draws the blobs this camera sees; returns how many.
  int draw(Engine& engine, const Mat4& viewProj, const Vec3& eye, LayerMask cullingMask);

 private:
  struct Corner {
    Vec3 position;
    Vec3 local;  // x, y across the disc in -1..1; z its darkness
  };
  std::vector<Corner> corners_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uViewProj_ = -1;
};

}  // namespace eng::window
