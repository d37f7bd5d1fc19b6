// The frame's lights, shadow and fog, gathered once and handed to every 3D shader.
#include "platform/window/SceneLighting.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace eng::window {

namespace {
// Passed as the range of each glow entry. The corner shader fades by the square of what is left of
// the range, so a surface 3 m away gets (1 - 3/6)^2 = 0.25 of the glow.
constexpr float kGlowRange = 6.0f;  // metres a renderer's glow reaches
// exp(-(density * distance)^2) is 5% when density * distance is this.
constexpr float kFogAtEdge = 1.73f;
}  // namespace

// The sun is returned apart from the rest so that a shadow can darken it alone; with uSunIndex at
// -1 no light matches and it all lands in rest. The arrays hold 8 entries, so kMaxCornerLights
// must not exceed that. The normal n has to be unit length for the dot product to be a cosine.
const char* const kLightingVertexGlsl = R"(
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w 0: directional, xyz its beam; w 1: a point at xyz
uniform vec3 uLightColor[8];  // colour times intensity
uniform float uLightRange[8];
uniform int uSunIndex;
void cornerLight(vec3 world, vec3 n, out vec3 rest, out vec3 sun) {
  rest = uAmbient;
  sun = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float fade = 1.0;
    if (uLightPos[i].w == 0.0) {
      l = -uLightPos[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - world;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      fade = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
      fade *= fade;
    }
    vec3 lit = uLightColor[i] * max(dot(n, l), 0.0) * fade;
    if (i == uSunIndex) sun += lit;
    else rest += lit;
  }
}
)";

// sunShadow yields 1 for fully lit, also for points outside the map. It uses p.xyz without
// dividing by w, so uShadowMatrix must be affine and map straight into 0..1. In fogged the exp
// term is the share of the surface's own colour that survives: 1 at the eye, falling towards pure
// fog colour.
const char* const kLightingFragmentGlsl = R"(
uniform int uSpotCount;
uniform vec4 uSpotPos[2];    // xyz position, w range
uniform vec3 uSpotBeam[2];
uniform vec3 uSpotColor[2];
uniform vec2 uSpotCone[2];   // cosines of the cone's edge and of its full-light core
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uShadowOn;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
vec3 spotLight(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 d = uSpotPos[i].xyz - world;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float along = dot(-l, uSpotBeam[i]);
    float cone = smoothstep(uSpotCone[i].x, uSpotCone[i].y, along);
    float reach = clamp(1.0 - (dist * dist) / (uSpotPos[i].w * uSpotPos[i].w), 0.0, 1.0);
    // Faces turned a little away still take some light: the beam is wide and the ground rough.
    float facing = clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0);
    sum += uSpotColor[i] * cone * reach * facing;
  }
  return sum;
}
float sunShadow(vec3 world) {
  if (uShadowOn == 0) return 1.0;
  vec4 p = uShadowMatrix * vec4(world, 1.0);
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One look-up: the map's linear filter compares the four nearest texels and blends them, which
  // softens the edge by a texel.
  return texture(uShadowMap, p.xyz);
}
vec3 fogged(vec3 rgb, vec3 world) {
  if (uFog == 0) return rgb;
  float d = uFogDensity * length(uEye - world);
  return mix(uFogColor, rgb, clamp(exp(-d * d), 0.0, 1.0));
}
)";

// Scene lights are taken before glowing renderers, so they get the limited corner slots first. The
// shadow texture, matrix and texel are not set here, yet apply reads them, so a shadow needs them
// filled in between the two calls.
FrameLighting gatherLighting(Engine& engine, const std::vector<MeshRenderer*>& meshes) {
  FrameLighting f;
  const RenderSettings& settings = RenderSettings::of(engine);
  f.ambient = Vec3(settings.ambientLight);
  for (Light* light : engine.live<Light>()) {
    if (!light->enabled()) continue;
    const Vec3 color = Vec3(light->color) * std::max(light->intensity, 0.0f);
    const Vec3 beam = light->transform().forward();
    if (light->type == LightType::Spot) {
      // Skips rather than stops, since lights later in the list may still fit among the corner
      // lights.
      if (static_cast<int>(f.spots.size()) == kMaxSpotLights) continue;
      // spotAngle is the full cone, so 60 degrees gives a half angle of 30: cosOuter is 0.866 and
      // cosInner, at 18 degrees, 0.951. The clamp keeps the two apart, because smoothstep is
      // undefined when its edges meet.
      const float half = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
      // The floor on range keeps the shader from dividing by zero.
      f.spots.push_back({light->transform().position(), glm::normalize(beam), color, std::max(light->range, 0.01f),
                         std::cos(half), std::cos(half * 0.6f)});
      continue;
    }
    if (static_cast<int>(f.corners.size()) == kMaxCornerLights) continue;
    if (light->type == LightType::Directional) {
      // The first enabled directional light that gets a slot becomes the sun. Its index is the
      // size before the push, so this must run first.
      if (f.sunIndex < 0) f.sunIndex = static_cast<int>(f.corners.size());
      f.corners.push_back({Vec4(beam, 0.0f), color, 1.0f});
    } else {
      f.corners.push_back({Vec4(light->transform().position(), 1.0f), color, std::max(light->range, 0.01f)});
    }
  }
  // The showroom's strip lights light the car through their renderers' glow.
  for (MeshRenderer* r : meshes) {
    if (static_cast<int>(f.corners.size()) == kMaxCornerLights) break;
    const Vec3 glow(r->emissiveLight);
    // A black glow would use up a slot and add no light.
    if (!r->enabled() || glm::length(glow) <= 0.0f) continue;
    f.corners.push_back({Vec4(r->transform().position(), 1.0f), glow, kGlowRange});
  }
  f.fog = settings.fog;
  f.fogColor = Vec3(settings.fogColor);
  f.fogDensity = settings.fogDensity;
  // Under a sky, scenery fades into the horizon before the draw distance cuts it.
  if (settings.sky.enabled && settings.drawDistance > 0.0f) {
    // A scene with its own fog keeps its colour.
    if (!f.fog) f.fogColor = Vec3(settings.sky.horizon);
    f.fog = true;
    // The denser fog wins. With a draw distance of 200 the minimum is 1.73 / 200 = 0.00865: a
    // scene density of 0.005 is raised to it, while 0.02 stays.
    f.fogDensity = std::max(settings.fog ? f.fogDensity : 0.0f, kFogAtEdge / settings.drawDistance);
  }
  return f;
}

// Needs a linked program, and must run before apply or setEye. Names the program doesn't use come
// back as -1.
void LightingUniforms::locate(GLuint program) {
  auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
  ambient_ = loc("uAmbient"), count_ = loc("uLightCount"), pos_ = loc("uLightPos"), color_ = loc("uLightColor");
  range_ = loc("uLightRange"), sun_ = loc("uSunIndex");
  spotCount_ = loc("uSpotCount"), spotPos_ = loc("uSpotPos"), spotBeam_ = loc("uSpotBeam"), spotColor_ = loc("uSpotColor");
  spotCone_ = loc("uSpotCone");
  fog_ = loc("uFog"), fogColor_ = loc("uFogColor"), fogDensity_ = loc("uFogDensity"), eye_ = loc("uEye");
  shadowOn_ = loc("uShadowOn"), shadowMap_ = loc("uShadowMap"), shadowMatrix_ = loc("uShadowMatrix");
  shadowTexel_ = loc("uShadowTexel");
}

// glUniform calls act on the program in use, so the one given to locate must be current.
void LightingUniforms::apply(const FrameLighting& f, GLuint fallbackShadow) const {
  glUniform3fv(ambient_, 1, glm::value_ptr(f.ambient));
  glUniform1i(count_, static_cast<GLint>(f.corners.size()));
  for (std::size_t i = 0; i < f.corners.size(); ++i) {
    const GLint k = static_cast<GLint>(i);
    // GL ignores location -1, but -1 + k would hit another uniform: with k = 1 it is location 0.
    // Hence the checks on array uniforms only.
    if (pos_ >= 0) glUniform4fv(pos_ + k, 1, glm::value_ptr(f.corners[i].position));
    if (color_ >= 0) glUniform3fv(color_ + k, 1, glm::value_ptr(f.corners[i].color));
    if (range_ >= 0) glUniform1f(range_ + k, f.corners[i].range);
  }
  // Without a shadow map the sun is lit like any other corner light.
  glUniform1i(sun_, f.shadowTexture ? f.sunIndex : -1);
  glUniform1i(spotCount_, static_cast<GLint>(f.spots.size()));
  for (std::size_t i = 0; i < f.spots.size(); ++i) {
    const GLint k = static_cast<GLint>(i);
    const SpotLight& s = f.spots[i];
    if (spotPos_ >= 0) glUniform4f(spotPos_ + k, s.position.x, s.position.y, s.position.z, s.range);
    if (spotBeam_ >= 0) glUniform3fv(spotBeam_ + k, 1, glm::value_ptr(s.beam));
    if (spotColor_ >= 0) glUniform3fv(spotColor_ + k, 1, glm::value_ptr(s.color));
    if (spotCone_ >= 0) glUniform2f(spotCone_ + k, s.cosOuter, s.cosInner);
  }
  glUniform1i(fog_, f.fog ? 1 : 0);
  glUniform3fv(fogColor_, 1, glm::value_ptr(f.fogColor));
  glUniform1f(fogDensity_, f.fogDensity);
  glUniform1i(shadowOn_, f.shadowTexture ? 1 : 0);
  glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
  glUniform1f(shadowTexel_, f.shadowTexel);
  glUniform1i(shadowMap_, kShadowTextureUnit);
  glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
  // The fallback keeps a texture on the shadow sampler's unit even when shadows are off.
  glBindTexture(GL_TEXTURE_2D, f.shadowTexture ? f.shadowTexture : fallbackShadow);
  // Back to unit 0, so that later texture binds don't replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
}

// The eye is not part of FrameLighting, so it must be set separately for each viewpoint, with the
// program in use.
void LightingUniforms::setEye(const Vec3& eye) const { glUniform3fv(eye_, 1, glm::value_ptr(eye)); }

}  // namespace eng::window
