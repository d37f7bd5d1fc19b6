// The 3D pass: shapes, lights, fog, ribbons and wireframe, one camera after another.
#include "platform/window/SceneDrawer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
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
constexpr float kPi = 3.14159265358979f;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTint;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  vTint = aTint;
  gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTint;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w 0: directional, xyz its beam; w 1: point or spot at xyz
uniform vec3 uLightColor[8];  // colour times intensity
uniform vec4 uLightSpot[8];   // xyz beam, w cosine of the half angle; w below -1: no cone
uniform float uLightRange[8];
out vec4 fragColor;
void main() {
  vec4 base = uColor * vTint;
  vec3 rgb = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPos - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float fade = 1.0;
      if (uLightPos[i].w == 0.0) {
        l = -uLightPos[i].xyz;
      } else {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        fade = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
        fade *= fade;
        if (uLightSpot[i].w >= -1.0 && dot(-l, uLightSpot[i].xyz) < uLightSpot[i].w) fade = 0.0;
      }
      light += uLightColor[i] * max(dot(n, l), 0.0) * fade;
    }
    rgb = rgb * light + uEmission;
  }
  if (uFog != 0) {
    float f = exp(-pow(uFogDensity * length(uCameraPos - vWorld), 2.0));
    rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(rgb, base.w);
}
)";

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

struct RibbonVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 tint;
};

// A profile point of a shape turned around the y axis.
struct ProfilePoint {
  float radius, y;
  Vec2 normal;  // (outward, up)
};

std::vector<Vertex> lathe(const std::vector<ProfilePoint>& profile, int slices) {
  std::vector<Vertex> out;
  auto at = [&](const ProfilePoint& p, int slice) {
    const float a = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float c = std::cos(a), s = std::sin(a);
    return Vertex{{p.radius * c, p.y, p.radius * s}, glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s))};
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < slices; ++i) {
      Vertex a = at(profile[k], i), b = at(profile[k], i + 1), c = at(profile[k + 1], i), d = at(profile[k + 1], i + 1);
      out.insert(out.end(), {a, c, b, b, c, d});
    }
  return out;
}

std::vector<ProfilePoint> halfCircle(float yOffset, float fromAngle, float toAngle, int steps) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= steps; ++i) {
    const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi) + yOffset, {std::sin(phi), std::cos(phi)}});
  }
  return out;
}

std::vector<Vertex> boxMesh() {
  std::vector<Vertex> out;
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    Vertex a{c - u * 0.5f - v * 0.5f, n}, b{c + u * 0.5f - v * 0.5f, n}, d{c + u * 0.5f + v * 0.5f, n},
        e{c - u * 0.5f + v * 0.5f, n};
    out.insert(out.end(), {a, b, d, a, d, e});
  }
  return out;
}

std::vector<Vertex> sphereMesh() { return lathe(halfCircle(0.0f, 0.0f, kPi, 12), 20); }

std::vector<Vertex> capsuleMesh() {
  std::vector<ProfilePoint> profile = halfCircle(0.5f, 0.0f, kPi / 2, 6);
  std::vector<ProfilePoint> lower = halfCircle(-0.5f, kPi / 2, kPi, 6);
  profile.insert(profile.end(), lower.begin(), lower.end());
  return lathe(profile, 20);
}

std::vector<Vertex> cylinderMesh() {
  return lathe({{0.0f, 1.0f, {0, 1}}, {0.5f, 1.0f, {0, 1}}, {0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}},
                {0.5f, -1.0f, {0, -1}}, {0.0f, -1.0f, {0, -1}}},
               20);
}

std::vector<Vertex> planeMesh() {
  const Vec3 n(0, 1, 0);
  Vertex a{{-5, 0, -5}, n}, b{{5, 0, -5}, n}, c{{5, 0, 5}, n}, d{{-5, 0, 5}, n};
  return {a, b, c, a, c, d};
}

struct Mesh {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
};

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
  std::array<Mesh, 5> shapes;  // in PrimitiveShape order
  Mesh ribbon;
  std::vector<RibbonVertex> ribbonVertices;
  int drawn = 0;
  GLint uModel = -1, uViewProj = -1, uNormal = -1, uColor = -1, uEmission = -1, uAmbient = -1, uUnlit = -1,
        uCameraPos = -1, uFog = -1, uFogColor = -1, uFogDensity = -1, uLightCount = -1, uLightPos = -1,
        uLightColor = -1, uLightSpot = -1, uLightRange = -1;

  ~Gl() {
    for (Mesh& m : shapes) release(m);
    release(ribbon);
    if (program) glDeleteProgram(program);
  }
  static void release(Mesh& m) {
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
    uModel = loc("uModel"), uViewProj = loc("uViewProj"), uNormal = loc("uNormal"), uColor = loc("uColor");
    uEmission = loc("uEmission"), uAmbient = loc("uAmbient"), uUnlit = loc("uUnlit"), uCameraPos = loc("uCameraPos");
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

  static Mesh upload(const std::vector<Vertex>& vertices) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    layout(sizeof(Vertex), false);
    m.count = static_cast<GLsizei>(vertices.size());
    return m;
  }

  void setModel(const Mat4& model) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
  }

  void drawShape(PrimitiveShape shape, const Mat4& model, const Vec4& color, const Vec3& emission) {
    const Mesh& m = shapes[static_cast<std::size_t>(shape)];
    setModel(model);
    glUniform4fv(uColor, 1, glm::value_ptr(color));
    glUniform3fv(uEmission, 1, glm::value_ptr(emission));
    glBindVertexArray(m.vao);
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
    ++drawn;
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
    setModel(Mat4(1.0f));
    glUniform4fv(uColor, 1, glm::value_ptr(color));
    glUniform3f(uEmission, 0.0f, 0.0f, 0.0f);
    glBindVertexArray(ribbon.vao);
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
  gl->shapes[static_cast<std::size_t>(PrimitiveShape::Box)] = Gl::upload(boxMesh());
  gl->shapes[static_cast<std::size_t>(PrimitiveShape::Sphere)] = Gl::upload(sphereMesh());
  gl->shapes[static_cast<std::size_t>(PrimitiveShape::Capsule)] = Gl::upload(capsuleMesh());
  gl->shapes[static_cast<std::size_t>(PrimitiveShape::Cylinder)] = Gl::upload(cylinderMesh());
  gl->shapes[static_cast<std::size_t>(PrimitiveShape::Plane)] = Gl::upload(planeMesh());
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

std::vector<SceneLight> gatherLights(Engine& engine) {
  std::vector<SceneLight> lights;
  for (Light* light : engine.FindObjectsOfType<Light>()) {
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
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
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
  const std::vector<SceneLight> lights = gatherLights(engine);
  const std::vector<MeshRenderer*> meshes = engine.FindObjectsOfType<MeshRenderer>();
  const std::vector<SkinnedMeshRenderer*> skins = engine.FindObjectsOfType<SkinnedMeshRenderer>();
  const std::vector<LineRenderer*> lines = engine.FindObjectsOfType<LineRenderer>();
  const std::vector<TrailRenderer*> trails = engine.FindObjectsOfType<TrailRenderer>();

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
    const Mat4 viewProj = proj * viewOf(*camera);
    const Vec3 eye = camera->transform().position();
    glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.uCameraPos, 1, glm::value_ptr(eye));

    glUniform1i(g.uUnlit, 0);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    for (MeshRenderer* m : meshes)
      if (m->enabled() && sees(*camera, *m)) g.drawShape(m->shape, m->transform().localToWorld(), m->shownColor(), emissionOf(*m));
    // Skinned models are art the desktop does not have: each shows as a capsule in its colour.
    for (SkinnedMeshRenderer* s : skins)
      if (s->enabled() && sees(*camera, *s))
        g.drawShape(PrimitiveShape::Capsule, s->transform().localToWorld(), skinColorOf(*s), emissionOf(*s));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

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
