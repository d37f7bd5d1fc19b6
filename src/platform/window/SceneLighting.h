// The light of a frame as every 3D shader of the window sees it: the ambient, the lights worked out
// per corner (directional, point, the renderers' glow), the spot lights worked out per pixel (a
// flashlight's cone is sharper than a terrain's corners are close), the sun's shadow map and the
// fog that fades distant scenery into the sky's horizon colour.
//
// A drawer's shaders paste kLightingVertexGlsl / kLightingFragmentGlsl after DINO_GLSL_HEADER and
// call cornerLight() in the vertex stage and spotLight(), sunShadow() and fogged() per pixel;
// LightingUniforms finds and fills their uniforms.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/window/GlApi.h"

namespace eng {
class MeshRenderer;
}

namespace eng::window {

inline constexpr int kMaxCornerLights = 8;
inline constexpr int kMaxSpotLights = 2;

struct CornerLight {
  Vec4 position;  // w 0: directional, xyz its beam; w 1: a point at xyz
  Vec3 color;     // colour times intensity
  float range = 1.0f;
};

struct SpotLight {
  Vec3 position;
  Vec3 beam;  // unit
  Vec3 color;
  float range = 10.0f;
  float cosOuter = 0.9f;  // the cone's edge
  float cosInner = 0.95f;  // full light inside
};

struct FrameLighting {
  Vec3 ambient{0.2f};
  std::vector<CornerLight> corners;
  int sunIndex = -1;  // the corner light the shadow map darkens (the first directional one)
  std::vector<SpotLight> spots;
  bool fog = false;
  Vec3 fogColor{0.5f};
  float fogDensity = 0.0f;
  // The sun's shadow map: its texture (a depth texture with comparison on) and the matrix from the
  // world into its [0,1] coordinates; 0 when there is none this frame.
  GLuint shadowTexture = 0;
  Mat4 shadowMatrix{1.0f};
  float shadowTexel = 1.0f / 1024.0f;
};

// The scene's lights, the renderers' glow, the ambient and fog, from the engine's state. The fog
// grows at least thick enough to hide scenery at the draw distance.
FrameLighting gatherLighting(Engine& engine, const std::vector<MeshRenderer*>& meshes);

// Uniform declarations and the function
//   void cornerLight(vec3 world, vec3 n, out vec3 rest, out vec3 sun)
// giving the light at a corner apart from the spots: the sun's share apart, for the shadow.
extern const char* const kLightingVertexGlsl;
// Uniform declarations and the functions
//   vec3 spotLight(vec3 world, vec3 n)   the spot lights' light at a pixel
//   float sunShadow(vec3 world)          1 in the sun, down to 0 in its shadow
//   vec3 fogged(vec3 rgb, vec3 world)    the colour seen through the fog from the eye
extern const char* const kLightingFragmentGlsl;

// Texture unit the shadow map is bound to.
inline constexpr int kShadowTextureUnit = 3;

class LightingUniforms {
 public:
  void locate(GLuint program);
  // The program must be in use. eye: the camera's position for the fog.
  void apply(const FrameLighting& lighting, GLuint fallbackShadow) const;
  void setEye(const Vec3& eye) const;

 private:
  GLint ambient_ = -1, count_ = -1, pos_ = -1, color_ = -1, range_ = -1, sun_ = -1;
  GLint spotCount_ = -1, spotPos_ = -1, spotBeam_ = -1, spotColor_ = -1, spotCone_ = -1;
  GLint fog_ = -1, fogColor_ = -1, fogDensity_ = -1, eye_ = -1;
  GLint shadowOn_ = -1, shadowMap_ = -1, shadowMatrix_ = -1, shadowTexel_ = -1;
};

}  // namespace eng::window
