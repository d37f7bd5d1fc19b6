// The model pass: uploads, culling, levels of detail, joint matrices and instanced draws.
#include "platform/window/ModelDrawer.h"

#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace eng::window {

namespace {

// Joint matrices live in a float texture, three texels (the rows of a 3 x 4 matrix) each; a row of
// the texture holds 256 matrices.
constexpr int kJointTexels = 768;
// The vertex shader has the 768 written into it, so both must change together. As 768 divides by
// three, no matrix is split over two rows: matrix 256 starts at texel 0 of row 1.
constexpr int kMatricesPerRow = kJointTexels / 3;

// Light per corner as the shape pass does it; skinned corners are bent by up to four joints
// first. The picture, when a material has one, is read per pixel.
const char* kModelVertexShader = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in vec4 iModel0;
layout(location = 7) in vec4 iModel1;
layout(location = 8) in vec4 iModel2;
layout(location = 9) in vec4 iModel3;
layout(location = 10) in vec3 iNormal0;
layout(location = 11) in vec3 iNormal1;
layout(location = 12) in vec3 iNormal2;
layout(location = 13) in vec4 iColor;
layout(location = 14) in vec4 iEmission;  // w: the first of this instance's joint matrices
uniform mat4 uViewProj;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform float uLightRange[8];
uniform int uSkinned;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform highp sampler2D uJoints;
uniform int uSunIndex;  // the light the sun's shadow map darkens; -1: none
out vec4 vLit;
out vec3 vSunLit;
out vec3 vGlow;
out vec2 vUv;
out vec3 vWorld;
mat4 joint(int i) {
  int t = i * 3;
  ivec2 at = ivec2(t % 768, t / 768);
  vec4 r0 = texelFetch(uJoints, at, 0);
  vec4 r1 = texelFetch(uJoints, at + ivec2(1, 0), 0);
  vec4 r2 = texelFetch(uJoints, at + ivec2(2, 0), 0);
  return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
              vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
  vec4 local = vec4(aPos, 1.0);
  vec3 normal = aNormal;
  if (uSkinned != 0) {
    int base = int(iEmission.w + 0.5);
    // Near (4) every joint of the corner bends it; further off (2) its two heaviest, and far off
    // (1) the heaviest alone: the weights come heaviest first.
    mat4 skin = joint(base + int(aJoints.x));
    if (uSkinned == 4)
      skin = aWeights.x * skin + aWeights.y * joint(base + int(aJoints.y)) + aWeights.z * joint(base + int(aJoints.z)) +
             aWeights.w * joint(base + int(aJoints.w));
    else if (uSkinned == 2)
      skin = (aWeights.x * skin + aWeights.y * joint(base + int(aJoints.y))) / max(aWeights.x + aWeights.y, 1e-4);
    local = skin * local;
    normal = mat3(skin) * normal;
  }
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * local;
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * normal);
  vec3 toEye = uCameraPos - world.xyz;
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
  vec3 sunLight = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float fade = 1.0;
    if (uLightPos[i].w == 0.0) {
      l = -uLightPos[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - world.xyz;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      fade = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
      fade *= fade;
      if (uLightSpot[i].w >= -1.0 && dot(-l, uLightSpot[i].xyz) < uLightSpot[i].w) fade = 0.0;
    }
    vec3 lit = uLightColor[i] * max(dot(n, l), 0.0) * fade;
    if (i == uSunIndex) sunLight += lit;
    else light += lit;
  }
  vec4 color = aColor * uBaseColor * iColor;
  vLit = vec4(color.rgb * light, color.a);
  // The renderer's glow (a creature's by night) keeps some of the model's shape: fuller on faces
  // turned up, and in the shades of its own colours.
  vGlow = uEmissive + iEmission.xyz * (0.75 + 0.25 * n.y) * (0.5 + 0.5 * aColor.rgb / max(max(aColor.r, aColor.g), max(aColor.b, 0.2)));
  vUv = aUv;
  vWorld = world.xyz;
  vSunLit = (aColor * uBaseColor * iColor).rgb * sunLight;
  gl_Position = uViewProj * world;
}
)";

// The sun's light arrives apart from the rest, so the shadow map darkens it alone; points outside
// the map count as sunlit. The glow is added after the picture, which therefore does not tint it.
// Fog keeps exp(-d * d) of the colour: density 0.02 at 50 m gives d = 1, so about 37 % stays.
const char* kModelFragmentShader = DINO_GLSL_HEADER R"(in vec4 vLit;
in vec3 vGlow;
in vec2 vUv;
in vec3 vWorld;
in vec3 vSunLit;
uniform int uShadowOn;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uTextured;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  vec4 lit = vLit;
  float sun = 1.0;
  if (uShadowOn != 0) {
    vec4 p = uShadowMatrix * vec4(vWorld, 1.0);
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) sun = texture(uShadowMap, p.xyz);
  }
  lit.rgb += vSunLit * sun;
  if (uTextured != 0) lit *= texture(uPicture, vUv);
  vec3 rgb = lit.rgb + vGlow;
  if (uFog != 0) {
    float d = uFogDensity * length(uCameraPos - vWorld);
    rgb = mix(uFogColor, rgb, clamp(exp(-d * d), 0.0, 1.0));
  }
  fragColor = vec4(rgb, lit.a);
}
)";

// Copied byte for byte into the instance buffer. bindInstances describes these fields to
// attributes 6 to 14 of the vertex shader, so a field changed here must be changed in both.
struct Instance {
  Mat4 model;
  glm::mat3 normal;
  Vec4 color;
  Vec4 emission;  // w: first joint matrix
};

// One mesh piece on the GPU: its corners, and every level's corner numbers one after another.
struct GpuPrimitive {
  // The vertex array remembers the attribute layout and the index buffer, so flush binds nothing
  // else to draw a piece.
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::array<GLsizei, kModelDetails> count{};
  std::array<std::size_t, kModelDetails> offset{};  // bytes into the index buffer
  // Points into the Model itself, which must stay in place while queueRenderer uses this entry.
  const ModelPrimitive* source = nullptr;
};

struct GpuModel {
  std::weak_ptr<const Model> alive;  // unset for models uploaded by reference only
  std::vector<std::vector<GpuPrimitive>> meshes;  // per model mesh
  std::vector<GLuint> textures;
};

// A queued draw: one renderer's one mesh piece at one level.
struct Queued {
  // Points into the models map. Map entries do not move when others are added, so uploads made
  // while the queue fills leave it valid; releasing a model would not.
  const GpuPrimitive* primitive;
  const ModelMaterial* material;
  GLuint texture;
  int detail;
  bool mirrored;
  bool skinned;
  Instance instance;
};

// How many of a skinned corner's joints bend it at a level of detail.
int jointsBendingAt(int detail) {
  // The vertex shader gets this number as uSkinned and tests for 4 and 2; another non-zero value
  // bends by the first joint alone.
  if (detail == 0) return 4;
  return detail == kModelDetails - 1 ? 1 : 2;
}

bool seenBy(const Camera& camera, const Component& c) { return (camera.cullingMask & maskOfLayer(c.gameObject()->layer())) != 0; }

bool inView(const ModelSight& sight, const Vec3& centre, float radius) {
  // The planes face inward and need unit normals, as the distance is compared with a radius. A
  // sphere wholly behind one plane is out. One near a corner of the view may pass unseen, which
  // costs a draw but loses nothing.
  for (const Vec4& p : sight.planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace

// By the model's reach on the screen: the software renderer's time goes on corners, and a level
// with a quarter of the triangles looks the same once its edges are a few pixels long.
int modelDetailFor(float radius, float pixelsPerMetre, float distance) {
  // A radius of 1 at 10 m with 800 pixels per metre gives 80 pixels, so level 2. The floor on the
  // distance avoids a division by zero.
  const float pixels = radius * pixelsPerMetre / std::max(distance, 1e-3f);
  if (pixels > 260.0f) return 0;
  if (pixels > 130.0f) return 1;
  if (pixels > 60.0f) return 2;
  return 3;
}

// The GL objects and the working lists of one drawer. queueRenderer fills queue and jointTexels,
// uploadJoints sends the matrices to the texture, and flush draws and empties both. The lists are
// members so that their memory is reused from one draw to the next.
struct ModelDrawer::Gl {
  GLuint program = 0;
  GLuint instances = 0;
  GLuint joints = 0;  // the joint matrix texture
  // Rows the texture has room for, not rows in use; it only grows.
  int jointRows = 0;
  GLuint white = 0;   // a 1 x 1 picture for untextured draws
  // Keyed by Model::id, so two different models must not share an id.
  std::map<std::uint64_t, GpuModel> models;
  std::vector<Queued> queue;
  std::vector<Instance> batch;
  std::vector<Vec4> jointTexels;
  std::vector<Mat4> nodeScratch, jointScratch;
  int frames = 0;
  GLint uViewProj = -1, uAmbient = -1, uCameraPos = -1, uLightCount = -1, uLightPos = -1, uLightColor = -1, uLightSpot = -1,
        uLightRange = -1, uSkinned = -1, uBaseColor = -1, uEmissive = -1, uJoints = -1, uFog = -1, uFogColor = -1,
        uFogDensity = -1, uTextured = -1, uPicture = -1, uSunIndex = -1, uShadowOn = -1, uShadowMap = -1,
        uShadowMatrix = -1;

  // Deletes GL objects, so the context must still be current when this runs.
  ~Gl() {
    for (auto& entry : models) release(entry.second);
    if (instances) glDeleteBuffers(1, &instances);
    if (joints) glDeleteTextures(1, &joints);
    if (white) glDeleteTextures(1, &white);
    if (program) glDeleteProgram(program);
  }

  // Frees the GPU side only; taking the entry out of the map is left to the caller.
  static void release(GpuModel& m) {
    for (auto& mesh : m.meshes)
      for (GpuPrimitive& p : mesh) {
        glDeleteBuffers(1, &p.vbo);
        glDeleteBuffers(1, &p.ebo);
        glDeleteVertexArrays(1, &p.vao);
      }
    if (!m.textures.empty()) glDeleteTextures(static_cast<GLsizei>(m.textures.size()), m.textures.data());
    m.meshes.clear();
    m.textures.clear();
  }

  bool build() {
    program = linkProgram(kModelVertexShader, kModelFragmentShader, "model");
    if (!program) return false;
    // A uniform the shader compiler dropped gives -1, and setting location -1 does nothing.
    auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
    uViewProj = loc("uViewProj"), uAmbient = loc("uAmbient"), uCameraPos = loc("uCameraPos"), uLightCount = loc("uLightCount");
    uLightPos = loc("uLightPos"), uLightColor = loc("uLightColor"), uLightSpot = loc("uLightSpot"), uLightRange = loc("uLightRange");
    uSkinned = loc("uSkinned"), uBaseColor = loc("uBaseColor"), uEmissive = loc("uEmissive"), uJoints = loc("uJoints");
    uFog = loc("uFog"), uFogColor = loc("uFogColor"), uFogDensity = loc("uFogDensity"), uTextured = loc("uTextured");
    uPicture = loc("uPicture");
    uSunIndex = loc("uSunIndex"), uShadowOn = loc("uShadowOn"), uShadowMap = loc("uShadowMap"), uShadowMatrix = loc("uShadowMatrix");
    glUseProgram(program);
    // Texture units are part of the program's state, so setting them once is enough: pictures on
    // unit 0, joint matrices on unit 1.
    glUniform1i(uJoints, 1);
    glUniform1i(uPicture, 0);
    glGenBuffers(1, &instances);
    glGenTextures(1, &joints);
    glBindTexture(GL_TEXTURE_2D, joints);
    // The default minifying filter wants mipmaps, which this texture lacks, and 32-bit float
    // texels cannot be filtered everywhere. Without nearest filtering the texture could count as
    // incomplete and the matrices would not be readable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    // The shader does not sample it when uTextured is 0; it keeps a complete texture bound to the
    // picture's unit for those draws.
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
  }

  // Writes into the vertex array bound at the time, so the caller must have bound one. The array
  // records which buffer to read, and flush can refill that buffer for each run without describing
  // the inputs again.
  void bindInstances() const {
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto input = [&](GLuint location, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      // Divisor 1 moves this input on once per instance instead of once per corner.
      glVertexAttribDivisor(location, 1);
    };
    // A matrix input takes one location per column: column 2 of the model matrix is location 8, 32
    // bytes into the field.
    for (GLuint c = 0; c < 4; ++c) input(6 + c, 4, offsetof(Instance, model) + c * sizeof(Vec4));
    for (GLuint c = 0; c < 3; ++c) input(10 + c, 3, offsetof(Instance, normal) + c * sizeof(Vec3));
    input(13, 4, offsetof(Instance, color));
    input(14, 4, offsetof(Instance, emission));
  }

  GpuPrimitive uploadPrimitive(const ModelPrimitive& p) const {
    GpuPrimitive g;
    g.source = &p;
    std::vector<std::uint32_t> all;
    // The levels share one set of corners and lie end to end in one index buffer. With 300 and 120
    // indices in the first two, level 1 starts at byte 1200 and level 2 at byte 1680.
    for (int d = 0; d < kModelDetails; ++d) {
      g.offset[static_cast<std::size_t>(d)] = all.size() * sizeof(std::uint32_t);
      g.count[static_cast<std::size_t>(d)] = static_cast<GLsizei>(p.indices[static_cast<std::size_t>(d)].size());
      all.insert(all.end(), p.indices[static_cast<std::size_t>(d)].begin(), p.indices[static_cast<std::size_t>(d)].end());
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(ModelVertex)), p.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    auto input = [&](GLuint location, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    input(0, 3, offsetof(ModelVertex, position));
    input(1, 3, offsetof(ModelVertex, normal));
    input(2, 4, offsetof(ModelVertex, color));
    input(3, 2, offsetof(ModelVertex, uv));
    input(4, 4, offsetof(ModelVertex, joints));
    input(5, 4, offsetof(ModelVertex, weights));
    // The index buffer binding belongs to the bound vertex array, so it is made before the array
    // is unbound and is not undone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(), GL_STATIC_DRAW);
    bindInstances();
    glBindVertexArray(0);
    return g;
  }

  // Uploads a model on first use and finds it by id afterwards. The reference stays valid while
  // other models are added. alive is left unset here; draw ties the entry to its owner.
  GpuModel& gpuOf(const Model& m) {
    auto it = models.find(m.id);
    if (it != models.end()) return it->second;
    GpuModel g;
    for (const ModelTexture& t : m.textures) {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      g.textures.push_back(tex);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const ModelMesh& mesh : m.meshes) {
      std::vector<GpuPrimitive> pieces;
      for (const ModelPrimitive& p : mesh.primitives)
        if (!p.indices[0].empty()) pieces.push_back(uploadPrimitive(p));
      // Pushed even when no piece had triangles, so that the list keeps the model's own mesh
      // numbers.
      g.meshes.push_back(std::move(pieces));
    }
    return models.emplace(m.id, std::move(g)).first->second;
  }

  // Models no renderer holds any more go from the GPU too (checked now and then).
  void forgetUnused() {
    // Counts calls of draw, so several cameras reach the 300 sooner. An entry made by upload and
    // not yet drawn has no owner, counts as expired and goes too; the next use uploads it again.
    if (++frames % 300 != 0) return;
    for (auto it = models.begin(); it != models.end();) {
      if (it->second.alive.expired()) {
        release(it->second);
        it = models.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The renderer's joint matrices go to the texture's list; the first one's number comes back.
  int addJoints(const Model& model, int skin, const ModelView& view) {
    // A pose that does not match the model's node count, an empty one for example, is replaced by
    // the rest pose.
    if (view.pose.size() == model.nodes.size()) {
      model.jointMatrices(skin, view.pose, jointScratch);
    } else {
      model.nodeMatrices(model.restPose(), nodeScratch);
      model.jointMatrices(skin, nodeScratch, jointScratch);
    }
    // Counted in matrices, not texels: with six texels in the list, the next matrix is number 2.
    const int first = static_cast<int>(jointTexels.size() / 3);
    for (const Mat4& m : jointScratch) {
      // GLM stores columns, so m[c][r] over c gathers row r. The fourth row, 0 0 0 1, is left out,
      // and the shader's joint() puts it back.
      for (int r = 0; r < 3; ++r) jointTexels.push_back(Vec4(m[0][r], m[1][r], m[2][r], m[3][r]));
    }
    return first;
  }

  void queueRenderer(const Model& model, const ModelView& view, const Mat4& world, const Vec4& tint, const Vec3& glow,
                     bool fullDetail, const ModelSight& sight, std::array<int, kModelDetails>& atDetail, int& drawn) {
    // The longest axis decides, so the sphere still encloses a model stretched unevenly.
    const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    // A posed model reaches a little further than at rest (a tail swings, a body falls).
    const Vec3 centre(world * Vec4(model.centre, 1.0f));
    // A radius of 2 at scale 1.5 becomes 3.76.
    const float radius = model.radius * scale * 1.25f + 0.01f;
    if (!inView(sight, centre, radius)) return;
    const float distance = glm::length(centre - sight.eye);
    // Detail goes by the unpadded radius but by the distance to the near side of the padded
    // sphere: a centre 10 m off with a padded radius of 3.76 counts as 6.24 m. The 0.5 m floor
    // covers an eye inside the sphere.
    const int detail =
        fullDetail ? 0 : modelDetailFor(model.radius * scale, sight.pixelsPerMetre, std::max(distance - radius, 0.5f));
    // Counts renderers, not mesh pieces or draw calls.
    ++atDetail[static_cast<std::size_t>(detail)];
    ++drawn;
    GpuModel& gpu = gpuOf(model);
    // A renderer's skins, each listed once (a model has one or two).
    std::array<std::pair<int, int>, 4> jointsOfSkin{};
    std::size_t skinsListed = 0;
    for (const ModelDraw& d : model.draws) {
      const auto mesh = static_cast<std::size_t>(d.mesh);
      // A negative mesh number turns into a huge one in the cast, so this check drops it too.
      if (mesh >= gpu.meshes.size()) continue;
      int firstJoint = 0;
      const bool skinned = d.skin >= 0;
      if (skinned) {
        std::size_t k = 0;
        while (k < skinsListed && jointsOfSkin[k].first != d.skin) ++k;
        if (k == skinsListed) {
          firstJoint = addJoints(model, d.skin, view);
          // A fifth skin finds no room in the list. Its matrices are then added again for each
          // draw that uses it, which takes more texels but gives the same picture.
          if (skinsListed < jointsOfSkin.size()) jointsOfSkin[skinsListed++] = {d.skin, firstJoint};
        } else {
          firstJoint = jointsOfSkin[k].second;
        }
      }
      // Joint matrices are built from the node matrices, so a skinned mesh takes the renderer's
      // place alone; its node's matrix on top would move it twice.
      const Mat4 place = skinned ? world : world * view.nodeMatrix(d.node);
      const glm::mat3 linear(place);
      // A negative determinant means the matrix mirrors, as a scale of (-1, 1, 1) does, and turns
      // the winding of the triangles round.
      const bool mirrored = glm::determinant(linear) < 0.0f;
      // The inverse transpose keeps normals square to their surface under uneven scale: stretching
      // x by 2 halves the normal's x. The shader normalizes the result. The joint number travels
      // as a float and is rounded back there.
      const Instance instance{place, glm::transpose(glm::inverse(linear)), tint, Vec4(glow, static_cast<float>(firstJoint))};
      for (const GpuPrimitive& p : gpu.meshes[mesh]) {
        const int m = p.source->material;
        // A material number out of range gives null, which flush draws as plain white without glow
        // of its own.
        const ModelMaterial* material = m >= 0 && static_cast<std::size_t>(m) < model.materials.size() ? &model.materials[static_cast<std::size_t>(m)] : nullptr;
        GLuint texture = 0;
        if (material && material->texture >= 0 && static_cast<std::size_t>(material->texture) < gpu.textures.size())
          texture = gpu.textures[static_cast<std::size_t>(material->texture)];
        // A piece without skin data inside a skinned mesh is queued as unskinned, so the shader
        // does not read joints for it.
        queue.push_back({&p, material, texture, detail, mirrored, skinned && p.source->skinned, instance});
      }
    }
  }

  void uploadJoints() {
    if (jointTexels.empty()) return;
    const int matrices = static_cast<int>(jointTexels.size() / 3);
    // Rounded up to whole rows: 300 matrices take 2.
    const int rows = (matrices + kMatricesPerRow - 1) / kMatricesPerRow;
    // The upload below reads full rows, so the list is padded to match: 900 texels become 1536.
    jointTexels.resize(static_cast<std::size_t>(rows) * kJointTexels, Vec4(0.0f));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, joints);
    if (rows > jointRows) {
      // At least doubling keeps reallocations rare as a scene fills. New storage starts without
      // the old contents, which does no harm because the rows in use are written right after.
      jointRows = std::max(rows, jointRows * 2);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kJointTexels, jointRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kJointTexels, rows, GL_RGBA, GL_FLOAT, jointTexels.data());
    glActiveTexture(GL_TEXTURE0);
  }

  // The queue sorted by piece, level, winding and skinning; each run is one instanced draw.
  void flush(const ModelSight& sight) {
    // The order itself means nothing; it puts equal draws side by side for the loop below.
    // Material and texture need no place in the key, as both follow from the piece.
    std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
      if (a.primitive != b.primitive) return a.primitive < b.primitive;
      if (a.detail != b.detail) return a.detail < b.detail;
      if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
      return a.skinned < b.skinned;
    });
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, joints);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t start = 0; start < queue.size();) {
      // The first of a run stands for all of it in everything but the instance data. The queue
      // must not change inside this loop, since q refers into it.
      const Queued& q = queue[start];
      std::size_t end = start;
      batch.clear();
      while (end < queue.size() && queue[end].primitive == q.primitive && queue[end].detail == q.detail &&
             queue[end].mirrored == q.mirrored && queue[end].skinned == q.skinned)
        batch.push_back(queue[end++].instance);
      const bool doubleSided = q.material && q.material->doubleSided;
      // Wireframe and double-sided materials need their back faces, so nothing is culled for them.
      if (!sight.wireframe && !doubleSided) {
        glEnable(GL_CULL_FACE);
        // Two mirrorings cancel out: a mirrored model in a mirroring view is counter-clockwise
        // again.
        glFrontFace((q.mirrored != sight.viewMirrors) ? GL_CW : GL_CCW);
      } else {
        glDisable(GL_CULL_FACE);
      }
      const Vec4 base = q.material ? q.material->baseColor : Vec4(1.0f);
      const Vec3 emissive = q.material ? q.material->emissive : Vec3(0.0f);
      glUniform4fv(uBaseColor, 1, glm::value_ptr(base));
      glUniform3fv(uEmissive, 1, glm::value_ptr(emissive));
      glUniform1i(uSkinned, q.skinned ? jointsBendingAt(q.detail) : 0);
      glUniform1i(uTextured, q.texture ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, q.texture ? q.texture : white);
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      // Giving the buffer new storage for each run lets the driver keep the old contents for a
      // draw still under way instead of waiting for it.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
      glBindVertexArray(q.primitive->vao);
      const auto d = static_cast<std::size_t>(q.detail);
      // The offset is in bytes into the bound index buffer, passed as a pointer as OpenGL wants
      // it. A level without indices has count 0 and draws nothing.
      glDrawElementsInstanced(GL_TRIANGLES, q.primitive->count[d], GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(q.primitive->offset[d]), static_cast<GLsizei>(batch.size()));
      start = end;
    }
    // Emptied before the next draw, whose forgetUnused may release the pieces these entries point
    // to.
    queue.clear();
    jointTexels.clear();
    // Culling was switched per run, so it is turned off here whatever the last run left.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
  }
};

ModelDrawer::ModelDrawer() = default;
// Defined here because the owning pointer can only destroy Gl where the struct is complete.
ModelDrawer::~ModelDrawer() = default;

bool ModelDrawer::init() {
  // Built aside and kept only on success. On failure its destructor frees what was made, and gl_
  // stays as it was.
  auto gl = std::make_unique<Gl>();
  if (!gl->build()) return false;
  gl_ = std::move(gl);
  return true;
}

// Frees the GL objects at a chosen moment, while the context still exists. Afterwards setLighting,
// upload and draw do nothing until init succeeds again.
void ModelDrawer::shutdown() { gl_.reset(); }

void ModelDrawer::setLighting(const ModelLighting& l) {
  if (!gl_) return;
  Gl& g = *gl_;
  glUseProgram(g.program);
  glUniform3fv(g.uAmbient, 1, glm::value_ptr(l.ambient));
  glUniform1i(g.uFog, l.fog ? 1 : 0);
  glUniform3fv(g.uFogColor, 1, glm::value_ptr(l.fogColor));
  glUniform1f(g.uFogDensity, l.fogDensity);
  // The shortest list decides, so no light is read past the end of one, and 8 is the size of the
  // shader's arrays: ten lights in each list send the first eight.
  const std::size_t count = std::min({l.position.size(), l.color.size(), l.spot.size(), l.range.size(), std::size_t{8}});
  glUniform1i(g.uLightCount, static_cast<GLint>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const GLint k = static_cast<GLint>(i);
    glUniform4fv(g.uLightPos + k, 1, glm::value_ptr(l.position[i]));
    glUniform3fv(g.uLightColor + k, 1, glm::value_ptr(l.color[i]));
    glUniform4fv(g.uLightSpot + k, 1, glm::value_ptr(l.spot[i]));
    glUniform1f(g.uLightRange + k, l.range[i]);
  }
  // The sun's shadow map, on texture unit 3 (the models' own pictures use 0 and 1).
  const bool shadowed = l.shadowTexture != 0 && l.sunIndex >= 0;
  // With -1 no light matches in the shader's loop, so the sun is added to the others and reaches
  // the model unshadowed.
  glUniform1i(g.uSunIndex, shadowed ? l.sunIndex : -1);
  glUniform1i(g.uShadowOn, shadowed ? 1 : 0);
  glUniformMatrix4fv(g.uShadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
  // Until this is set the shadow sampler sits on unit 0 with the picture's. OpenGL refuses to draw
  // with two sampler types on one unit, so setLighting must come before the first draw.
  glUniform1i(g.uShadowMap, 3);
  glActiveTexture(GL_TEXTURE3);
  // Without a shadow the sampler still gets a texture to point at, though uShadowOn keeps the
  // shader from reading it.
  glBindTexture(GL_TEXTURE_2D, shadowed ? l.shadowTexture : l.litEverywhere);
  glActiveTexture(GL_TEXTURE0);
}

void ModelDrawer::upload(const Model& model) {
  // Uploading ahead spares the first draw of this model the work. The entry gets its owner when a
  // renderer draws it.
  if (gl_) gl_->gpuOf(model);
}

namespace {

Vec3 glowOf(Renderer& r) {
  const MaterialRef& m = r.sharedMaterial();
  // The fourth component is dropped, since that place in the instance carries the joint number. No
  // material means no glow.
  return m ? Vec3(m->emissionColor) : Vec3(0.0f);
}

}  // namespace

void ModelDrawer::draw(const Camera& camera, const std::vector<MeshRenderer*>& meshes, const std::vector<SkinnedMeshRenderer*>& skins,
                       const ModelSight& sight) {
  // Reset before the early returns, so the figures are those of this call even when nothing is
  // drawn.
  drawn_ = 0;
  atDetail_ = {};
  if (!gl_) return;
  Gl& g = *gl_;
  // Must run before the queue fills, as queued entries point into the models it may release.
  g.forgetUnused();
  auto take = [&](Renderer& r, ModelView& view, const Vec4& color) {
    if (!view.model || !r.enabled() || !seenBy(camera, r)) return;
    GpuModel& gpu = g.gpuOf(*view.model);
    // Ties an entry without a living owner to the model this renderer holds, so that forgetUnused
    // keeps it as long as the model lives.
    if (gpu.alive.expired()) gpu.alive = view.model;
    g.queueRenderer(*view.model, view, r.transform().localToWorld(), color, glowOf(r), r.fullDetail, sight, atDetail_,
                    drawn_);
  };
  for (MeshRenderer* m : meshes) take(*m, m->view, m->color);
  for (SkinnedMeshRenderer* s : skins) take(*s, s->view, s->color);
  if (g.queue.empty()) return;
  // Uniforms go to the program in use. The values from setLighting stay in it, so one call can
  // serve several draws.
  glUseProgram(g.program);
  glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, glm::value_ptr(sight.viewProj));
  glUniform3fv(g.uCameraPos, 1, glm::value_ptr(sight.eye));
  // The matrices must be in the texture before flush draws with them and empties their list.
  g.uploadJoints();
  g.flush(sight);
}

}  // namespace eng::window
