// Blob shadows: one quad a shadow, all in one draw.
#include "platform/window/BlobShadowDrawer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/window/GlProgram.h"
#include "platform/render/BlobShadow.h"

namespace eng::window {

namespace {

// Darkness fades over the last 20 metres, so blobs do not pop in at the limit: at 80 metres half
// is left.
constexpr float kFarthest = 90.0f;   // metres; farther blobs are not drawn
constexpr float kLift = 0.04f;       // metres above the object's origin, over the ground

// aLocal carries the corner's place in the quad, -1 to 1, in xy and the blob's darkness in z.
const char* kBlobVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aLocal;
uniform mat4 uViewProj;
out vec3 vLocal;
void main() {
  vLocal = aLocal;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Full darkness up to a quarter of the way out, half at 0.625 and none from 1.0, so the quad's
// corners stay clear and the blob looks round.
const char* kBlobFragment = DINO_GLSL_HEADER R"(in vec3 vLocal;
out vec4 fragColor;
void main() {
  float r = length(vLocal.xy);
  float a = vLocal.z * (1.0 - smoothstep(0.25, 1.0, r));
  fragColor = vec4(0.0, 0.0, 0.02, a);
}
)";

}  // namespace

// The GL context must still be current here. The tests cover an init() that never ran or failed.
BlobShadowDrawer::~BlobShadowDrawer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool BlobShadowDrawer::init() {
  program_ = linkProgram(kBlobVertex, kBlobFragment, "blob shadow");
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers the attribute layout and the buffer bound at each pointer call, so
  // the buffer must be bound before them.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  // The local values follow the position within Corner, hence the offset of one Vec3.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(sizeof(Vec3)));
  glBindVertexArray(0);
  return true;
}

// Returns the number of blobs drawn, zero when init() failed. Blending and the depth test are used
// as the caller left them.
int BlobShadowDrawer::draw(Engine& engine, const Mat4& viewProj, const Vec3& eye, LayerMask cullingMask) {
  if (!program_) return 0;
  corners_.clear();
  for (BlobShadow* blob : engine.live<BlobShadow>()) {
    if (!blob->enabled() || (cullingMask & maskOfLayer(blob->gameObject()->layer())) == 0) continue;
    const Vec3 at = blob->transform().position() + Vec3(0.0f, kLift, 0.0f);
    const float distance = glm::length(at - eye);
    if (distance > kFarthest || blob->radius <= 0.0f) continue;
    const float dark = std::clamp(blob->darkness, 0.0f, 1.0f) * std::clamp((kFarthest - distance) / 20.0f, 0.0f, 1.0f);
    // Lengthwise along the object's heading: a creature's shadow is longer than it is wide.
    Vec3 along = blob->transform().forward();
    along.y = 0.0f;
    // An object facing straight up or down has no heading on the ground, and normalizing a zero
    // vector would give NaN, so the z axis stands in.
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : Vec3(0, 0, 1);
    const Vec3 side(along.z, 0.0f, -along.x);
    // Half extents: a radius of 1 gives a quad 2.6 long and 2 wide.
    const Vec3 a = along * (blob->radius * 1.3f), s = side * blob->radius;
    const Corner c00{at - a - s, {-1, -1, dark}}, c10{at - a + s, {1, -1, dark}}, c01{at + a - s, {-1, 1, dark}},
        c11{at + a + s, {1, 1, dark}};
    // Two triangles sharing the diagonal from c00 to c11.
    corners_.insert(corners_.end(), {c00, c10, c11, c00, c11, c01});
  }
  if (corners_.empty()) return 0;
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // Blobs are tested against depth but do not write it, so overlapping ones do not cut into each
  // other. Writing is restored below because later draws and depth clears need it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads towards the viewer in depth, which with kLift keeps them from
  // flickering against the ground.
  glPolygonOffset(-2.0f, -4.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return static_cast<int>(corners_.size() / 6);
}

}  // namespace eng::window
