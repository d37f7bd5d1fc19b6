// The 3D pass: shapes, lights, fog, ribbons and wireframe, one camera after another.
#include "platform/window/SceneDrawer.h"

#include "platform/window/BlobShadowDrawer.h"
#include "platform/window/ModelDrawer.h"
#include "platform/window/PrimitiveMeshes.h"
#include "platform/window/SceneLighting.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyDrawer.h"
#include "platform/window/ViewVolume.h"
#include "platform/window/TerrainDrawer.h"

#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace eng::window {

namespace {

constexpr int kShadowMapSize = 1024;     // pixels each way
constexpr float kShadowReach = 70.0f;    // metres ahead of the eye the sun's shadows cover

// Light is worked out per corner and blended across each face: the software renderer spends its
// time per pixel, and the game's rounded shapes look the same either way. Fog stays per pixel, as
// the ground is one big square whose corners lie deep in the mist.
// FULL_LIGHT 0: every light per corner, as the day's medium and low presets draw; 1: the sun's
// share and the surface colour go on per pixel too, for the shadow map and the spot lights.
const char* kVertexBody = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTint;
// One shape of the batch: its placement, the matrix for its normals, colour and glow.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec3 iEmission;
uniform mat4 uViewProj;
uniform int uUnlit;
uniform vec3 uEye;
// The lit colour, worked out per corner: the colour and glow are the same over a face, so their
// product with the light blends across it as the light alone would.
out vec4 vShade;
out vec3 vWorld;
#if FULL_LIGHT
out vec3 vSun;
out vec3 vColor;
out vec3 vNormal;
#endif
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vec3 toEye = uEye - world.xyz;
  vec4 color = iColor * aTint;
  vShade = vec4(color.rgb + iEmission, color.a);
  vec3 n = vec3(0.0, 1.0, 0.0);
  vec3 sun = vec3(0.0);
  if (uUnlit == 0) {
    n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    // Both sides of a face take light: planes are seen from below too.
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 rest;
    cornerLight(world.xyz, n, rest, sun);
    vShade.rgb = color.rgb * rest + iEmission;
  }
#if FULL_LIGHT
  vSun = color.rgb * sun;
  vColor = color.rgb;
  vNormal = n;
#endif
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* kFragmentBody = R"(in vec4 vShade;
in vec3 vWorld;
#if FULL_LIGHT
in vec3 vSun;
in vec3 vColor;
in vec3 vNormal;
#endif
uniform int uUnlit;
out vec4 fragColor;
void main() {
  vec3 rgb = vShade.rgb;
#if FULL_LIGHT
  if (uUnlit == 0) {
    if (uShadowOn != 0) rgb += vSun * sunShadow(vWorld);
    if (uSpotCount > 0) rgb += vColor * spotLight(vWorld, normalize(vNormal));
  }
#endif
  fragColor = vec4(fogged(rgb, vWorld), vShade.a);
}
)";

// The two builds of the shape shaders and their uniforms.
struct ShapeProgram {
  GLuint id = 0;
  GLint uViewProj = -1, uUnlit = -1;
  LightingUniforms lighting;
};

struct RibbonVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 tint;
};

struct Mesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;  // indices
};

// Per-shape data of an instanced draw, laid out as the vertex shader's i* inputs.
struct Instance {
  Mat4 model;
  glm::mat3 normal;
  Vec4 color;
  Vec3 emission;
};

constexpr std::size_t kShapeKinds = 5;  // PrimitiveShape's values

// A batch holds the shapes of one mesh (kind and level of detail) whose placement keeps or turns
// their faces' winding (a mirrored scale turns it).
std::size_t batchOf(PrimitiveShape shape, int detail, bool mirrored) {
  return (static_cast<std::size_t>(shape) * kShapeDetails + static_cast<std::size_t>(detail)) * 2 + (mirrored ? 1 : 0);
}

Mat4 viewOf(const Camera& camera) {
  // The game looks along +z; GL looks along -z, hence the flip after the camera's inverse pose.
  const Mat4 pose = glm::translate(Mat4(1.0f), camera.transform().position()) * glm::mat4_cast(camera.transform().rotation());
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

bool sees(const Camera& camera, const Component& c) {
  return (camera.cullingMask & maskOfLayer(c.gameObject()->layer())) != 0;
}

}  // namespace

struct SceneDrawer::Gl {
  ShapeProgram plain, full;
  ShapeProgram* current = &plain;  // the build this frame draws with
  TerrainDrawer terrain;  // the ground, its vegetation and water
  std::array<Mesh, kShapeKinds * kShapeDetails> shapes;  // in PrimitiveShape order, finest first
  Mesh ribbon;
  std::vector<RibbonVertex> ribbonVertices;
  GLuint instances = 0;  // one buffer, refilled for each batch
  std::array<std::vector<Instance>, kShapeKinds * kShapeDetails * 2> batches;
  // Whether this camera's view turns windings, and whether faces turned away are skipped now.
  bool viewMirrors = false;
  bool skipBackFaces = false;
  int drawn = 0;
  SkyDrawer sky;
  ShadowMap shadows;
  BlobShadowDrawer blobs;
  ModelDrawer models;  // renderers that show a model

  ~Gl() {
    for (Mesh& m : shapes) release(m);
    release(ribbon);
    if (instances) glDeleteBuffers(1, &instances);
    if (plain.id) glDeleteProgram(plain.id);
    if (full.id) glDeleteProgram(full.id);
  }
  static void release(Mesh& m) {
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }

  static bool buildProgram(ShapeProgram& p, bool fullLight) {
    const std::string defines = std::string(DINO_GLSL_HEADER) + "#define FULL_LIGHT " + (fullLight ? "1" : "0") + "\n";
    const std::string vertex = defines + kLightingVertexGlsl + kVertexBody;
    const std::string fragment = defines + kLightingFragmentGlsl + kFragmentBody;
    p.id = linkProgram(vertex.c_str(), fragment.c_str(), "scene");
    if (!p.id) return false;
    p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
    p.uUnlit = glGetUniformLocation(p.id, "uUnlit");
    p.lighting.locate(p.id);
    return true;
  }

  static void layout(GLsizei stride, bool tinted) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(Vec3)));
    if (tinted) {
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(Vec3)));
    }
  }

  // The batch inputs of a shape's vertex array read the instance buffer, one entry per shape.
  void bindInstances() const {
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto input = [&](GLuint location, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c) input(3 + c, 4, offsetof(Instance, model) + c * sizeof(Vec4));
    for (GLuint c = 0; c < 3; ++c) input(7 + c, 3, offsetof(Instance, normal) + c * sizeof(Vec3));
    input(10, 4, offsetof(Instance, color));
    input(11, 3, offsetof(Instance, emission));
  }

  Mesh upload(const std::vector<ShapeVertex>& triangles) const {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices;
    shareCorners(triangles, vertices, indices);
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    layout(sizeof(ShapeVertex), false);
    bindInstances();
    m.count = static_cast<GLsizei>(indices.size());
    return m;
  }

  void queueShape(PrimitiveShape shape, int detail, const Mat4& model, const Vec4& color, const Vec3& emission) {
    const glm::mat3 linear(model);
    batches[batchOf(shape, detail, glm::determinant(linear) < 0.0f)].push_back(
        {model, glm::transpose(glm::inverse(linear)), color, emission});
  }

  // Every queued shape, one instanced draw per mesh and winding, in the order they were queued.
  // Closed shapes show only their faces turned to the eye when skipBackFaces is on; planes are
  // seen from both sides.
  void flushShapes() {
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    for (std::size_t b = 0; b < batches.size(); ++b) {
      std::vector<Instance>& batch = batches[b];
      if (batch.empty()) continue;
      const std::size_t mesh = b / 2;
      const bool closed = mesh / kShapeDetails != static_cast<std::size_t>(PrimitiveShape::Plane);
      if (skipBackFaces && closed) {
        glEnable(GL_CULL_FACE);
        // The meshes turn counter-clockwise seen from outside; each mirror on the way turns that.
        glFrontFace(((b % 2 == 1) != viewMirrors) ? GL_CW : GL_CCW);
      } else {
        glDisable(GL_CULL_FACE);
      }
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
      glBindVertexArray(shapes[mesh].vao);
      glDrawElementsInstanced(GL_TRIANGLES, shapes[mesh].count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.size()));
      drawn += static_cast<int>(batch.size());
      batch.clear();
    }
    glDisable(GL_CULL_FACE);
  }

  // Ribbons are drawn where they are, in one colour: the batch inputs take fixed values.
  static void placeOnce(const Vec4& color) {
    const Mat4 identity(1.0f);
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(3 + c, glm::value_ptr(identity[static_cast<int>(c)]));
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3f(7 + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f);
    glVertexAttrib4fv(10, glm::value_ptr(color));
    glVertexAttrib3f(11, 0.0f, 0.0f, 0.0f);
  }

  void addRibbonSegment(const Vec3& a, const Vec3& b, float width, const Vec4& tintA, const Vec4& tintB, const Vec3& eye) {
    const Vec3 along = b - a;
    Vec3 side = glm::cross(along, eye - a);
    const float len = glm::length(side);
    if (len < 1e-6f) return;
    side *= 0.5f * width / len;
    const Vec3 n(0, 1, 0);
    RibbonVertex p{a - side, n, tintA}, q{a + side, n, tintA}, r{b - side, n, tintB}, s{b + side, n, tintB};
    ribbonVertices.insert(ribbonVertices.end(), {p, q, r, q, s, r});
  }

  void flushRibbons(const Vec4& color) {
    if (ribbonVertices.empty()) return;
    glBindVertexArray(ribbon.vao);
    placeOnce(color);
    glBindBuffer(GL_ARRAY_BUFFER, ribbon.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonVertices.size() * sizeof(RibbonVertex)),
                 ribbonVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices.size()));
    ribbonVertices.clear();
    ++drawn;
  }
};

SceneDrawer::SceneDrawer() = default;
SceneDrawer::~SceneDrawer() = default;

bool SceneDrawer::init() {
  auto gl = std::make_unique<Gl>();
  if (!Gl::buildProgram(gl->plain, false) || !Gl::buildProgram(gl->full, true)) return false;
  if (!gl->terrain.init()) return false;
  // The sky, the sun's shadows and the blobs are extras: without them the scene still draws.
  gl->sky.init();
  gl->shadows.init(kShadowMapSize);
  gl->blobs.init();
  if (!gl->models.init()) Debug::LogError("Window: models are not drawn");
  glGenBuffers(1, &gl->instances);
  for (std::size_t kind = 0; kind < kShapeKinds; ++kind) {
    const auto shape = static_cast<PrimitiveShape>(kind);
    for (int detail = 0; detail < (isRound(shape) ? kShapeDetails : 1); ++detail)
      gl->shapes[kind * kShapeDetails + static_cast<std::size_t>(detail)] = gl->upload(unitShape(shape, detail));
  }
  glGenVertexArrays(1, &gl->ribbon.vao);
  glGenBuffers(1, &gl->ribbon.vbo);
  glBindVertexArray(gl->ribbon.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->ribbon.vbo);
  Gl::layout(sizeof(RibbonVertex), true);
  glBindVertexArray(0);
  gl_ = std::move(gl);
  return true;
}

void SceneDrawer::shutdown() { gl_.reset(); }

int SceneDrawer::shapesDrawn() const { return gl_ ? gl_->drawn : 0; }


namespace {

Vec3 emissionOf(Renderer& r) {
  if (r.hasOwnMaterial()) return Vec3(r.material().emissionColor);
  return r.sharedMaterial() ? Vec3(r.sharedMaterial()->emissionColor) : Vec3(0.0f);
}

Vec4 skinColorOf(Renderer& r) {
  if (r.hasOwnMaterial()) return r.material().color;
  return r.sharedMaterial() ? r.sharedMaterial()->color : Vec4(0.55f, 0.5f, 0.4f, 1.0f);
}

// Half the size of each unit shape's bounding box diagonal: how far it reaches from its centre.
float reachOf(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return 0.87f;
    case PrimitiveShape::Sphere: return 0.5f;
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: return 1.12f;
    case PrimitiveShape::Plane: return 7.08f;
  }
  return 1.0f;
}

// What a camera sees from where: its view volume, and how many pixels a metre one metre away takes.
struct Eye {
  Vec3 position;
  ViewVolume view;
  float pixelsPerMetre;
};

// Where a shape goes: nowhere when it lies wholly outside the view (the software renderer would
// transform every corner of it first), else the coarsest mesh that shows it as the finest would.
struct Placement {
  bool shown = false;
  int detail = 0;
  float distance = 0.0f;  // of its centre from the eye
};

Placement place(const Eye& eye, PrimitiveShape shape, const Mat4& model) {
  const Vec3 centre(model[3]);
  const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
  const float reach = reachOf(shape) * std::max({sx, sy, sz});
  Placement p;
  p.distance = glm::length(centre - eye.position);
  if (!eye.view.touches(centre, reach)) return p;
  p.shown = true;
  if (isRound(shape)) {
    // The rounding's radius: the cylinder is round only across; the sphere and the capsule's ends
    // are round along their axis too.
    const float round = 0.5f * (shape == PrimitiveShape::Cylinder ? std::max(sx, sz) : std::max({sx, sy, sz}));
    const float nearest = std::max(p.distance - reach, 1e-3f);
    p.detail = detailForRadius(shape, round * eye.pixelsPerMetre / nearest);
  }
  return p;
}

// The models light per corner: the shared lighting's corner lights, then its spot lights as cones.
ModelLighting modelLightingOf(const FrameLighting& f) {
  ModelLighting l;
  l.ambient = f.ambient;
  l.sunIndex = f.sunIndex;
  l.shadowTexture = f.shadowTexture;
  l.shadowMatrix = f.shadowMatrix;
  l.fog = f.fog;
  l.fogColor = f.fogColor;
  l.fogDensity = f.fogDensity;
  for (const CornerLight& c : f.corners) {
    l.position.push_back(c.position);
    l.color.push_back(c.color);
    l.spot.push_back(Vec4(0, 0, 0, -2.0f));
    l.range.push_back(c.range);
  }
  // The models fade a light as (1 - d / range)^2, the shared lighting as 1 - (d / range)^2: with
  // twice the range a model 30 m down a 38 m torch beam takes about the same light as the ground.
  for (const SpotLight& sp : f.spots) {
    if (l.position.size() == static_cast<std::size_t>(kMaxCornerLights)) break;
    l.position.push_back(Vec4(sp.position, 1.0f));
    l.color.push_back(sp.color);
    l.spot.push_back(Vec4(sp.beam, sp.cosOuter));
    l.range.push_back(2.0f * sp.range);
  }
  return l;
}

// Solid shapes nearest first, so hidden pixels are never shaded; see-through ones after them,
// farthest first, so they blend over what lies behind.
// Solid shapes show only the faces turned to the eye (in wireframe every edge shows); see-through
// ones keep their far side, which shows through them.
void drawMeshes(SceneDrawer::Gl& g, const Camera& camera, const std::vector<MeshRenderer*>& meshes, const Eye& eye,
                bool wireframe) {
  struct Shown {
    float distance;
    int detail;
    MeshRenderer* renderer;
    Mat4 model;
    Vec4 color;
  };
  std::vector<Shown> solid, clear;
  for (MeshRenderer* m : meshes) {
    if (!m->enabled() || !sees(camera, *m) || m->model()) continue;
    const Mat4 model = m->transform().localToWorld();
    const Placement p = place(eye, m->shape, model);
    if (!p.shown) continue;
    const Vec4 color = m->shownColor();
    (color.w < 1.0f ? clear : solid).push_back({p.distance, p.detail, m, model, color});
  }
  std::sort(solid.begin(), solid.end(), [](const Shown& a, const Shown& b) { return a.distance < b.distance; });
  std::sort(clear.begin(), clear.end(), [](const Shown& a, const Shown& b) { return a.distance > b.distance; });
  g.skipBackFaces = !wireframe;
  for (const Shown& s : solid) g.queueShape(s.renderer->shape, s.detail, s.model, s.color, emissionOf(*s.renderer));
  g.flushShapes();
  g.skipBackFaces = false;
  for (const Shown& s : clear) {
    g.queueShape(s.renderer->shape, s.detail, s.model, s.color, emissionOf(*s.renderer));
    g.flushShapes();
  }
}

// The sky behind the lowest camera's view, its disc where the first directional light comes from.
void drawSky(SceneDrawer::Gl& g, const SkySettings& sky, const FrameLighting& lighting, const Mat4& view, const Mat4& proj) {
  Vec3 toward(0.0f), color(0.0f);
  for (const CornerLight& l : lighting.corners) {
    if (l.position.w != 0.0f) continue;
    const Vec3 beam(l.position);
    if (glm::length(beam) > 1e-6f) toward = -glm::normalize(beam);
    color = l.color;
    break;
  }
  g.sky.draw(sky, view, proj, toward, color);
}

// The sun's depth picture over the area ahead of the main camera: every solid shape and model
// casts (the weapon in hand too, whatever camera draws it).
void drawSunShadows(SceneDrawer::Gl& g, FrameLighting& lighting, const std::vector<MeshRenderer*>& meshes,
                    const std::vector<SkinnedMeshRenderer*>& skins, const std::vector<Camera*>& cameras, int width,
                    int height) {
  Camera* main = Camera::main();
  if (!main) main = cameras.front();
  const ShadowArea area = shadowAreaFor(main->transform().position(), main->transform().forward(), kShadowReach);
  const Vec3 beam(lighting.corners[static_cast<std::size_t>(lighting.sunIndex)].position);
  const Mat4 sun = g.shadows.begin(area.centre, beam, area.radius);
  const ViewVolume volume(sun);
  glUseProgram(g.shadows.depthProgram());
  glUniformMatrix4fv(g.shadows.depthViewProj(), 1, GL_FALSE, glm::value_ptr(sun));
  glEnable(GL_DEPTH_TEST);
  const int drawnBefore = g.drawn;
  g.skipBackFaces = false;
  for (MeshRenderer* m : meshes) {
    if (!m->enabled() || m->model() || m->shape == PrimitiveShape::Plane) continue;
    const Vec4 color = m->shownColor();
    if (color.w < 1.0f) continue;
    const Mat4 model = m->transform().localToWorld();
    const float reach = reachOf(m->shape) * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    if (!volume.touches(Vec3(model[3]), reach)) continue;
    g.queueShape(m->shape, isRound(m->shape) ? kShapeDetails - 1 : 0, model, color, Vec3(0.0f));
  }
  for (SkinnedMeshRenderer* s : skins) {
    if (!s->enabled() || s->model()) continue;
    const Mat4 model = s->transform().localToWorld();
    if (volume.touches(Vec3(model[3]), 1.12f * glm::length(Vec3(model[1])) * 1.8f))
      g.queueShape(PrimitiveShape::Capsule, kShapeDetails - 1, model, Vec4(1.0f), Vec3(0.0f));
  }
  g.flushShapes();
  g.drawn = drawnBefore;
  g.terrain.drawShadowCasters(*main, sun);
  // Far from the eye in the sun's view: the coarse levels of the models do for their shadows. The
  // main camera's models, then those only a camera over it shows (the weapon in hand).
  const Vec3 eye = main->transform().position();
  const ModelSight fromSun{sun, eye, volume.planes, 0.5f * kShadowMapSize / area.radius, false, false};
  // No shadow while drawing into the shadow map: the models must not read the map they write.
  ModelLighting unshadowed;
  unshadowed.litEverywhere = g.shadows.litEverywhere();
  g.models.setLighting(unshadowed);
  g.models.draw(*main, meshes, skins, fromSun);
  for (Camera* camera : cameras)
    if (camera != main && (camera->cullingMask & ~main->cullingMask) == camera->cullingMask) g.models.draw(*camera, meshes, skins, fromSun);
  g.shadows.end(width, height);
  lighting.shadowTexture = g.shadows.texture();
  lighting.shadowMatrix = ShadowMap::textureMatrix(sun);
  lighting.shadowTexel = g.shadows.texel();
}

}  // namespace

void SceneDrawer::draw(Engine& engine, int width, int height, bool wireframe) {
  if (!gl_) return;
  Gl& g = *gl_;
  g.drawn = 0;
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty()) return;

  const RenderSettings& settings = RenderSettings::of(engine);
  const std::vector<MeshRenderer*>& meshes = engine.live<MeshRenderer>();
  FrameLighting lighting = gatherLighting(engine, meshes);
  const std::vector<SkinnedMeshRenderer*>& skins = engine.live<SkinnedMeshRenderer>();
  const std::vector<LineRenderer*>& lines = engine.live<LineRenderer>();
  const std::vector<TrailRenderer*>& trails = engine.live<TrailRenderer>();

  g.terrain.beginFrame(engine);
  if (settings.shadows == ShadowKind::Map && lighting.sunIndex >= 0 && g.shadows.ready())
    drawSunShadows(g, lighting, meshes, skins, cameras, width, height);

  g.terrain.setLighting(lighting, g.shadows.litEverywhere());
  ModelLighting modelLight = modelLightingOf(lighting);
  modelLight.litEverywhere = g.shadows.litEverywhere();
  g.models.setLighting(modelLight);
  g.current = (lighting.shadowTexture || !lighting.spots.empty()) ? &g.full : &g.plain;
  glUseProgram(g.current->id);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // negative scales and the z flip turn windings; shapes are closed anyway
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  g.current->lighting.apply(lighting, g.shadows.litEverywhere());

  bool first = true;
  for (Camera* camera : cameras) {
    const ViewportRect& r = camera->rect;
    const int x = static_cast<int>(std::clamp(r.x, 0.0f, 1.0f) * width), y = static_cast<int>(std::clamp(r.y, 0.0f, 1.0f) * height);
    const int w = std::max(static_cast<int>(std::clamp(r.width, 0.0f, 1.0f) * width), 1);
    const int h = std::max(static_cast<int>(std::clamp(r.height, 0.0f, 1.0f) * height), 1);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The lowest camera paints the sky; the ones above it only draw over it (a weapon camera).
    if (first) {
      // Under a sky, what is see-through blends over its horizon colour.
      const Vec4& bg = settings.sky.enabled ? settings.sky.horizon : camera->backgroundColor;
      glClearColor(bg.x, bg.y, bg.z, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    first = false;

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 proj = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect,
                                       std::max(camera->nearClipPlane, 0.001f),
                                       std::max(camera->farClipPlane, camera->nearClipPlane + 0.01f));
    const Mat4 view = viewOf(*camera);
    const Mat4 viewProj = proj * view;
    const float tanHalf = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const Eye sight{camera->transform().position(), ViewVolume(viewProj), 0.5f * static_cast<float>(h) / tanHalf};
    const Vec3& eye = sight.position;
    g.viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
    glUniformMatrix4fv(g.current->uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    g.current->lighting.setEye(eye);

    glUniform1i(g.current->uUnlit, 0);
#ifndef __EMSCRIPTEN__  // GL ES draws no outlines: the browser shows wireframe scenes filled
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
#endif
    g.terrain.drawSolid(*camera, view, viewProj);
    glUseProgram(g.current->id);
    drawMeshes(g, *camera, meshes, sight, wireframe);
    // Skinned models are art the desktop does not have: each shows as a capsule in its colour.
    for (SkinnedMeshRenderer* s : skins) {
      if (!s->enabled() || !sees(*camera, *s) || s->model()) continue;
      const Mat4 model = s->transform().localToWorld();
      const Placement p = place(sight, PrimitiveShape::Capsule, model);
      if (p.shown) g.queueShape(PrimitiveShape::Capsule, p.detail, model, skinColorOf(*s), emissionOf(*s));
    }
    g.flushShapes();
    g.models.draw(*camera, meshes, skins, ModelSight{viewProj, eye, sight.view.planes, sight.pixelsPerMetre, g.viewMirrors, wireframe});
    g.drawn += g.models.drawn();
    glUseProgram(g.current->id);
#ifndef __EMSCRIPTEN__
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
#endif
    // The sky fills only what the solid scene left empty, so the ground's pixels are shaded once.
    if (camera == cameras.front() && settings.sky.enabled) {
      drawSky(g, settings.sky, lighting, view, proj);
      glUseProgram(g.current->id);
    }
    g.terrain.drawWater(*camera, viewProj);
    glUseProgram(g.current->id);
    if (settings.shadows == ShadowKind::Blobs && !wireframe) {
      g.blobs.draw(engine, viewProj, eye, camera->cullingMask);
      glUseProgram(g.current->id);
    }

    glUniform1i(g.current->uUnlit, 1);
    for (LineRenderer* line : lines) {
      if (!line->enabled() || !sees(*camera, *line) || line->positionCount() < 2) continue;
      std::vector<Vec3> points = line->positions();
      if (!line->useWorldSpace)
        for (Vec3& p : points) p = line->transform().TransformPoint(p);
      if (line->loop) points.push_back(points.front());
      for (std::size_t i = 0; i + 1 < points.size(); ++i)
        g.addRibbonSegment(points[i], points[i + 1], line->width, Vec4(1.0f), Vec4(1.0f), eye);
      g.flushRibbons(line->color);
    }
    const double now = engine.time().time;
    for (TrailRenderer* trail : trails) {
      const auto& points = trail->points();
      if (!trail->enabled() || !sees(*camera, *trail) || points.size() < 2) continue;
      // Older points fade out, so the trail thins to nothing at its tail.
      auto fadeOf = [&](const TrailPoint& p) {
        const float life = trail->time > 0.0f ? 1.0f - static_cast<float>(now - p.bornAt) / trail->time : 1.0f;
        return Vec4(1.0f, 1.0f, 1.0f, std::clamp(life, 0.0f, 1.0f));
      };
      for (std::size_t i = 0; i + 1 < points.size(); ++i)
        g.addRibbonSegment(points[i].position, points[i + 1].position, trail->width, fadeOf(points[i]), fadeOf(points[i + 1]),
                           eye);
      g.flushRibbons(trail->color);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace eng::window
