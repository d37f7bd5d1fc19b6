// The sun's shadow map: a depth picture of the area round the camera seen along the sun's beam.
// begin() binds it as the target and gives the sun's view-projection; a drawer then draws whatever
// casts shadows with depthProgram() (or its own depth-only shader) and calls end(). The lighting
// reads it through FrameLighting's shadowTexture and shadowMatrix.
#pragma once

#include "platform/transform.h"
#include "platform/window/GlApi.h"

namespace eng::window {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // size: pixels each way. False (logged) when the context has no depth target to give.
  bool init(int size);
  bool ready() const { return fbo_ != 0; }
  // The square `radius` metres round `centre`, lit along `beam` (unit, pointing where light goes).
  // Binds the target, clears it and returns the sun's view-projection matrix.
  Mat4 begin(const Vec3& centre, const Vec3& beam, float radius);
  // Back to the target bound before begin(); viewport (w, h).
  void end(int width, int height);
  GLuint texture() const { return depth_; }
  // A 1x1 depth texture that reads as lit everywhere: bound when there is no map this frame.
  GLuint litEverywhere() const { return fallback_; }
  float texel() const { return 1.0f / static_cast<float>(size_ > 0 ? size_ : 1); }
  // From the world into the map's [0,1] coordinates and depth, for the given view-projection.
  static Mat4 textureMatrix(const Mat4& sunViewProj);

  // Depth only, the instanced shape layout of the scene drawer (locations 0 and 3..6).
  GLuint depthProgram() const { return program_; }
  GLint depthViewProj() const { return viewProj_; }

 private:
  GLuint fbo_ = 0, depth_ = 0, fallback_ = 0, program_ = 0;
  GLuint previous_ = 0;  // the target drawn to before begin()
  GLint viewProj_ = -1;
  int size_ = 0;
};

// Where the map goes: the middle of the area in front of the eye that the shadows cover, and that
// area's radius.
struct ShadowArea {
  Vec3 centre;
  float radius;
};
ShadowArea shadowAreaFor(const Vec3& eye, const Vec3& forward, float reach);

}  // namespace eng::window
