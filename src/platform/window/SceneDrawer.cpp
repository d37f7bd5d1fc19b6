// The 3D pass: shapes, lights, fog, ribbons and wireframe, one camera after another.
#include "platform/window/SceneDrawer.h"

#include "platform/window/ModelDrawer.h"
#include "platform/window/PrimitiveMeshes.h"
#include "platform/window/TerrainDrawer.h"

#include "platform/window/GlApi.h"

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

constexpr int kMaxLights = 8;
constexpr float kGlowRange = 6.0f;  // metres a renderer's glow reaches

// Light is worked out per corner and blended across each face: the software renderer spends its
// time per pixel, and the game's rounded shapes look the same either way. Fog stays per pixel, as
// the ground is one big square whose corners lie deep in the mist.
const char* kVertexShader = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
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
uniform vec3 uAmbient;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w 0: directional, xyz its beam; w 1: point or spot at xyz
uniform vec3 uLightColor[8];  // colour times intensity
uniform vec4 uLightSpot[8];   // xyz beam, w cosine of the half angle; w below -1: no cone
uniform float uLightRange[8];
// The lit colour, worked out per corner: the colour and glow are the same over a face, so their
// product with the light blends across it as the light alone would.
out vec4 vShade;
out vec3 vWorld;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vec3 toEye = uCameraPos - world.xyz;
  vec4 color = iColor * aTint;
  vec3 light = vec3(1.0);
  if (uUnlit == 0) {
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    // Both sides of a face take light: planes are seen from below too.
    if (dot(n, toEye) < 0.0) n = -n;
    light = uAmbient;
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
      light += uLightColor[i] * max(dot(n, l), 0.0) * fade;
    }
  }
  vShade = vec4(color.rgb * light + iEmission, color.a);
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = DINO_GLSL_HEADER R"(in vec4 vShade;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  vec3 rgb = vShade.rgb;
  if (uFog != 0) {
    float d = uFogDensity * length(uCameraPos - vWorld);
    rgb = mix(uFogColor, rgb, clamp(exp(-d * d), 0.0, 1.0));
  }
  fragColor = vec4(rgb, vShade.a);
}
)";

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

struct SceneLight {
  Vec4 position;
  Vec3 color;
  Vec4 spot;
  float range;
};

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
  GLuint program = 0;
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
  ModelDrawer models;  // renderers that show a model
  GLint uViewProj = -1, uAmbient = -1, uUnlit = -1,
        uCameraPos = -1, uFog = -1, uFogColor = -1, uFogDensity = -1, uLightCount = -1, uLightPos = -1,
        uLightColor = -1, uLightSpot = -1, uLightRange = -1;

  ~Gl() {
    for (Mesh& m : shapes) release(m);
    release(ribbon);
    if (instances) glDeleteBuffers(1, &instances);
    if (program) glDeleteProgram(program);
  }
  static void release(Mesh& m) {
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }

  static GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      Debug::LogError(std::string("Window: a scene shader does not compile: ") + log);
      glDeleteShader(shader);
      return 0;
    }
    return shader;
  }

  bool buildProgram() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      Debug::LogError("Window: the scene shaders do not link");
      return false;
    }
    auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
    uViewProj = loc("uViewProj"), uAmbient = loc("uAmbient"), uUnlit = loc("uUnlit"), uCameraPos = loc("uCameraPos");
    uFog = loc("uFog"), uFogColor = loc("uFogColor"), uFogDensity = loc("uFogDensity");
    uLightCount = loc("uLightCount"), uLightPos = loc("uLightPos"), uLightColor = loc("uLightColor");
    uLightSpot = loc("uLightSpot"), uLightRange = loc("uLightRange");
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
  if (!gl->buildProgram()) return false;
  if (!gl->models.init()) Debug::LogError("Window: models are not drawn");
  if (!gl->terrain.init()) return false;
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

std::vector<SceneLight> gatherLights(Engine& engine, const std::vector<MeshRenderer*>& meshes) {
  std::vector<SceneLight> lights;
  for (Light* light : engine.live<Light>()) {
    if (!light->enabled() || static_cast<int>(lights.size()) == kMaxLights) continue;
    const Vec3 color = Vec3(light->color) * std::max(light->intensity, 0.0f);
    const Vec3 beam = light->transform().forward();
    if (light->type == LightType::Directional) {
      lights.push_back({Vec4(beam, 0.0f), color, Vec4(0, 0, 0, -2.0f), 1.0f});
    } else {
      const float cone = light->type == LightType::Spot ? std::cos(glm::radians(light->spotAngle * 0.5f)) : -2.0f;
      lights.push_back({Vec4(light->transform().position(), 1.0f), color, Vec4(beam, cone), std::max(light->range, 0.01f)});
    }
  }
  // The showroom's strip lights light the car through their renderers' glow.
  for (MeshRenderer* r : meshes) {
    if (static_cast<int>(lights.size()) == kMaxLights) break;
    const Vec3 glow(r->emissiveLight);
    if (!r->enabled() || glm::length(glow) <= 0.0f) continue;
    lights.push_back({Vec4(r->transform().position(), 1.0f), glow, Vec4(0, 0, 0, -2.0f), kGlowRange});
  }
  return lights;
}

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

// The six sides of the view, inward normals, from the view-projection matrix.
struct ViewVolume {
  std::array<Vec4, 6> planes;
  explicit ViewVolume(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
        row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-6f);
  }
  bool touches(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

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

ModelLighting lightingOf(const RenderSettings& settings, const std::vector<SceneLight>& lights) {
  ModelLighting l;
  l.ambient = Vec3(settings.ambientLight);
  l.fog = settings.fog;
  l.fogColor = Vec3(settings.fogColor);
  l.fogDensity = settings.fogDensity;
  for (const SceneLight& s : lights) {
    l.position.push_back(s.position);
    l.color.push_back(s.color);
    l.spot.push_back(s.spot);
    l.range.push_back(s.range);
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
  const std::vector<MeshRenderer*> meshes = engine.live<MeshRenderer>();
  const std::vector<SceneLight> lights = gatherLights(engine, meshes);
  const std::vector<SkinnedMeshRenderer*> skins = engine.live<SkinnedMeshRenderer>();
  const std::vector<LineRenderer*> lines = engine.live<LineRenderer>();
  const std::vector<TrailRenderer*> trails = engine.live<TrailRenderer>();
  g.models.setLighting(lightingOf(settings, lights));

  g.terrain.beginFrame(engine);
  glUseProgram(g.program);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // negative scales and the z flip turn windings; shapes are closed anyway
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform3fv(g.uAmbient, 1, glm::value_ptr(Vec3(settings.ambientLight)));
  glUniform1i(g.uFog, settings.fog ? 1 : 0);
  glUniform3fv(g.uFogColor, 1, glm::value_ptr(Vec3(settings.fogColor)));
  glUniform1f(g.uFogDensity, settings.fogDensity);
  glUniform1i(g.uLightCount, static_cast<GLint>(lights.size()));
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const GLint k = static_cast<GLint>(i);
    glUniform4fv(g.uLightPos + k, 1, glm::value_ptr(lights[i].position));
    glUniform3fv(g.uLightColor + k, 1, glm::value_ptr(lights[i].color));
    glUniform4fv(g.uLightSpot + k, 1, glm::value_ptr(lights[i].spot));
    glUniform1f(g.uLightRange + k, lights[i].range);
  }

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
      const Vec4& bg = camera->backgroundColor;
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
    glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.uCameraPos, 1, glm::value_ptr(eye));

    glUniform1i(g.uUnlit, 0);
#ifndef __EMSCRIPTEN__  // GL ES draws no outlines: the browser shows wireframe scenes filled
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
#endif
    g.terrain.drawSolid(*camera, view, viewProj);
    glUseProgram(g.program);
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
    g.terrain.drawWater(*camera, viewProj);
    glUseProgram(g.program);
#ifndef __EMSCRIPTEN__
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
#endif

    glUniform1i(g.uUnlit, 1);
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
