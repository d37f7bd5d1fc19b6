// The sky dome behind the scene: a gradient from the horizon colour up to the zenith, below the
// horizon a darker band, the sun's disc and glow (or the moon's disc) where the scene's first
// directional light comes from, and stars by night. Drawn as one triangle at the far plane after
// the solid scene, so only the pixels the scene left empty take it.
#pragma once

#include "platform/render/RenderSettings.h"
#include "platform/transform.h"
#include "platform/window/GlApi.h"

namespace eng::window {

class SkyDrawer {
 public:
  SkyDrawer() = default;
  ~SkyDrawer();
  SkyDrawer(const SkyDrawer&) = delete;
  SkyDrawer& operator=(const SkyDrawer&) = delete;

  bool init();
  // view: the camera's view matrix; proj its projection. towardLight: unit, from the eye toward
  // the sun or moon (zero: no disc). lightColor: the light's colour times intensity.
  void draw(const SkySettings& sky, const Mat4& view, const Mat4& proj, const Vec3& towardLight, const Vec3& lightColor);

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint uInverse_ = -1, uHorizon_ = -1, uZenith_ = -1, uBelow_ = -1, uToward_ = -1, uLight_ = -1, uDisc_ = -1,
        uMoon_ = -1, uStars_ = -1;
};

}  // namespace eng::window
