// The sky: gradient, disc and stars, per pixel from the view direction.
#include "platform/window/SkyDrawer.h"

#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/window/GlProgram.h"

namespace eng::window {

namespace {

// One triangle covering the view; each corner carries its direction into the world, which blends
// linearly across the screen (the view's rotation only, so every corner lies at the same depth).
const char* kSkyVertex = DINO_GLSL_HEADER R"(uniform mat4 uInverse;
out vec3 vDir;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverse * vec4(corner, 1.0, 1.0);
  vDir = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The gradient climbs quickly from the horizon: at up 0.1 it is already about 28% zenith, while
// below the horizon the dark band is complete at up -0.2. The disc appears where the cosine s to
// the light passes uDisc. Stars are drawn only in moon mode: the direction is cut into cells of a
// 170-unit grid, and a cell whose hash exceeds 0.9955, about one in 220, holds one star. Its
// centre strays at most 0.15 from the cell's middle and its radius is 0.22, so it stays inside its
// cell and is never cut off at an edge.
const char* kSkyFragment = DINO_GLSL_HEADER R"(in vec3 vDir;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uBelow;
uniform vec3 uToward;
uniform vec3 uLight;
uniform float uDisc;   // cosine of the disc's angular radius
uniform int uMoon;
uniform float uStars;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 d = normalize(vDir);
  float up = d.y;
  vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.55)) : mix(uHorizon, uBelow, clamp(-up * 5.0, 0.0, 1.0));
  float s = dot(d, uToward);
  if (uMoon == 0) {
    float glow = max(s, 0.0);
    sky += uLight * (0.08 * pow(glow, 6.0) + 0.35 * pow(glow, 300.0));
    sky = mix(sky, vec3(1.0, 0.97, 0.86), smoothstep(uDisc - 0.00004, uDisc + 0.00004, s));
  } else {
    if (uStars > 0.0 && up > 0.0) {
      vec3 q = d * 170.0;
      vec3 cell = floor(q);
      float h = hash(cell);
      if (h > 0.9955) {
        vec3 at = cell + 0.5 + 0.3 * (vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3)) - 0.5);
        float spot = 1.0 - smoothstep(0.08, 0.22, length(q - at));
        float bright = (0.45 + 0.55 * (h - 0.9955) / 0.0045) * smoothstep(0.0, 0.3, up);
        sky += vec3(0.85, 0.9, 1.0) * spot * bright * uStars;
      }
    }
    float halo = max(s, 0.0);
    sky += vec3(0.25, 0.3, 0.4) * (0.5 * pow(halo, 60.0) + 0.2 * pow(halo, 8.0));
    // The disc with darker seas on it, in a fixed pattern across its face.
    float inDisc = smoothstep(uDisc - 0.00003, uDisc + 0.00003, s);
    vec3 face = d - uToward * s;
    float seas = hash(floor(face * 900.0)) * 0.12 + 0.1 * step(0.5, fract(face.x * 310.0 + face.y * 170.0));
    sky = mix(sky, vec3(0.92, 0.93, 0.88) - seas, inDisc);
  }
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace

// Zero marks an object that was never made; the GL context must still be current when this runs.
SkyDrawer::~SkyDrawer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// When linking fails program_ stays zero, which turns draw() into a no-op, so a caller may carry
// on without a sky.
bool SkyDrawer::init() {
  program_ = linkProgram(kSkyVertex, kSkyFragment, "sky");
  if (!program_) return false;
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  uInverse_ = loc("uInverse"), uHorizon_ = loc("uHorizon"), uZenith_ = loc("uZenith"), uBelow_ = loc("uBelow");
  uToward_ = loc("uToward"), uLight_ = loc("uLight"), uDisc_ = loc("uDisc"), uMoon_ = loc("uMoon"), uStars_ = loc("uStars");
  // This vertex array stays empty because the shader builds its corners from gl_VertexID, but core
  // profiles still refuse to draw without one bound.
  glGenVertexArrays(1, &vao_);
  return true;
}

// Sets fixed GL state instead of saving the caller's: afterwards depth writing and blending are
// on, the depth test is GL_LESS and culling is off, whatever they were before.
void SkyDrawer::draw(const SkySettings& sky, const Mat4& view, const Mat4& proj, const Vec3& towardLight,
                     const Vec3& lightColor) {
  if (!program_) return;
  // Keeping only the rotation stops the sky from shifting as the camera moves; the inverse then
  // turns each screen corner back into a world direction.
  Mat4 turn = Mat4(glm::mat3(view));
  const Mat4 inverse = glm::inverse(proj * turn);
  const Vec3 horizon(sky.horizon), zenith(sky.zenith);
  // A horizon channel of 0.5 and a zenith of 0.2 give 0.376, a dimmed horizon with a trace of the
  // zenith.
  const Vec3 below = horizon * 0.72f + zenith * 0.08f;
  // Natural sizes: the sun a little under a degree and a half across, the moon a little over.
  const float radius = glm::radians((sky.moon ? 1.5f : 1.25f) * std::max(sky.discSize, 0.0f));
  glUseProgram(program_);
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(uHorizon_, 1, glm::value_ptr(horizon));
  glUniform3fv(uZenith_, 1, glm::value_ptr(zenith));
  glUniform3fv(uBelow_, 1, glm::value_ptr(below));
  glUniform3fv(uToward_, 1, glm::value_ptr(towardLight));
  glUniform3fv(uLight_, 1, glm::value_ptr(lightColor));
  // The shader compares cosines, so a radius of 1.25 degrees is sent as about 0.99976. Without a
  // light direction it gets 2, which no dot product of unit vectors can reach, so no disc appears.
  glUniform1f(uDisc_, glm::length(towardLight) > 0.5f ? std::cos(radius) : 2.0f);
  glUniform1i(uMoon_, sky.moon ? 1 : 0);
  glUniform1f(uStars_, sky.stars);
  // At the far plane, behind everything drawn: only the pixels nothing covers take the sky.
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1.0, the same as a buffer cleared to the default, so GL_LESS would
  // reject it even where nothing was drawn.
  glDepthFunc(GL_LEQUAL);
  // The sky only tests depth and leaves the stored values as the scene wrote them.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  // The corners (-1,-1), (3,-1) and (-1,3) reach beyond the screen, so a single triangle covers it
  // with no diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
}

}  // namespace eng::window
