// The sun's depth picture and its depth-only shader.
#include "platform/window/ShadowMap.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log.h"
#include "platform/window/GlProgram.h"

namespace eng::window {

namespace {

// The model matrix arrives as four per-instance columns, at locations 3 to 6, so one draw call can
// place many copies of a shape. Any buffer layout drawn with this program has to match those
// locations.
const char* kDepthVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0)); }
)";

// Nothing is written here: the rasteriser stores the depth by itself, and the target has no colour
// to fill.
const char* kDepthFragment = DINO_GLSL_HEADER R"(void main() {}
)";

// Comparison mode makes a lookup return how far the given depth passes the test instead of the
// stored depth, and linear filtering lets the hardware blend neighbouring results, which softens
// shadow edges. The minifying filter has to be set because the default one expects mipmaps, which
// this texture does not have.
GLuint depthTexture(int size, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

}  // namespace

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  if (fallback_) glDeleteTextures(1, &fallback_);
  if (program_) glDeleteProgram(program_);
}

// The fallback comes first, so litEverywhere() has a texture even when a later step fails.
bool ShadowMap::init(int size) {
  // All bits set reads as depth 1.0, the farthest, so any reference depth up to 1 passes the
  // less-or-equal test and counts as lit.
  const GLuint far = 0xFFFFFFFFu;
  fallback_ = depthTexture(1, &far);
  program_ = linkProgram(kDepthVertex, kDepthFragment, "shadow");
  if (!program_) return false;
  viewProj_ = glGetUniformLocation(program_, "uViewProj");
  size_ = size;
  depth_ = depthTexture(size, nullptr);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Clearing fbo_ is what makes ready() answer false; the texture and program stay until the
  // destructor.
  if (!complete) {
    Debug::LogError("Window: no depth target for the sun's shadows; drawing without them");
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    return false;
  }
  return true;
}

Mat4 ShadowMap::begin(const Vec3& centre, const Vec3& beam, float radius) {
  const Vec3 dir = glm::length(beam) > 1e-6f ? glm::normalize(beam) : Vec3(0, -1, 0);
  // A beam within about 18 degrees of vertical takes z as its up vector, since lookAt breaks down
  // when up and the view direction are parallel.
  const Vec3 up = std::abs(dir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const float depth = radius * 2.0f + 60.0f;  // tall trees and cliffs beyond the area still cast
  // The eye stands half the depth back, so centre lies mid-range: radius 30 gives depth 120 and
  // covers 60 either side.
  const Mat4 view = glm::lookAt(centre - dir * (depth * 0.5f), centre, up);
  // Snapped to whole texels, so the shadows' edges do not crawl as the player walks.
  Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth);
  const Vec4 origin = proj * view * Vec4(0, 0, 0, 1);
  const float half = static_cast<float>(size_) * 0.5f;
  const Vec2 snapped(std::round(origin.x * half) / half, std::round(origin.y * half) / half);
  // One texel is 1/half wide in clip space. With size 1024, an origin at 0.3 becomes 153.6, rounds
  // to 154 and lands on 0.30078, so everything shifts by 0.00078. Depth is left alone.
  proj = glm::translate(Mat4(1.0f), Vec3(snapped.x - origin.x, snapped.y - origin.y, 0.0f)) * proj;
  GLint drawing = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
  previous_ = static_cast<GLuint>(drawing);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  // Scissoring and a closed depth mask would both limit the clear below, leaving old depths
  // behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes stored depths slightly away from the sun, more on steep slopes, so lit surfaces do not
  // shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  return proj * view;
}

// begin() saves the target but not the viewport, so the size passed here must suit the target
// being restored.
void ShadowMap::end(int width, int height) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, previous_);
  glViewport(0, 0, width, height);
}

// Halves and shifts each axis, so -1 becomes 0, 0 becomes 0.5 and 1 stays 1; depth is remapped
// too, to match what the texture stores.
Mat4 ShadowMap::textureMatrix(const Mat4& sunViewProj) {
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  return bias * sunViewProj;
}

// Only the level part of forward counts, so looking up or down does not move the area; looking
// straight up or down centres it on the eye. A reach of 50 puts the centre 27.5 ahead with radius
// 30, covering from 2.5 behind the eye to 57.5 ahead.
ShadowArea shadowAreaFor(const Vec3& eye, const Vec3& forward, float reach) {
  Vec3 ahead(forward.x, 0.0f, forward.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0.0f);
  return {eye + ahead * (reach * 0.55f), reach * 0.6f};
}

}  // namespace eng::window
