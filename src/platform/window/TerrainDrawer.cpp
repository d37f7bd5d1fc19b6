// The terrain's chunks share one index list holding every level of detail (each a grid of every
// 1st, 2nd, 4th or 8th point with a skirt hanging from its edge, so chunks of different detail
// meet without cracks); each chunk has its own vertices. Light is worked out per corner, as the
// scene's shapes do; the detail texture and the fog per pixel.
#include "platform/window/TerrainDrawer.h"
#include "platform/window/ViewVolume.h"

#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"
#include "platform/window/SceneLighting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_perlin.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Model.h"
#include "platform/render/RenderSettings.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/Vegetation.h"

namespace eng::window {

namespace {

// beginFrame stops collecting at this many lights, in the order the engine lists them; a
// directional light listed after that also gives drawWater no sun.
constexpr int kMaxLights = 8;
// kChunk must divide by the coarsest step, 1 << (kDetails - 1) = 8, or the coarsest grid would
// index past the chunk's last point.
constexpr int kDetails = 4;  // terrain levels of detail: every 1st, 2nd, 4th, 8th grid point
constexpr int kChunk = Heightfield::kChunkCells;
// One more than the cells, because both border points belong to the chunk; neighbouring chunks
// therefore store their shared edge twice, once each.
constexpr int kChunkPoints = kChunk + 1;
constexpr float kSkirt = 3.0f;        // metres the skirts hang below the chunk's edge, at least
constexpr float kPropCell = 24.0f;    // metres across a cell of props, culled together
// A multiple of every lattice size used in makeDetailTexture (4 to 32), so the finest noise still
// gets 128 / 32 = 4 texels per lattice cell.
constexpr int kTextureSize = 128;
constexpr float kPi = 3.14159265f;

// The lights every program here reads (SceneLighting.h): per corner, with the sun's share apart for
// its shadow; the spot lights, the shadow and the fog per pixel. Shader texts name them by a line
// "@lighting" (vertex) or "@fog" (fragment).
const char* kLighting = kLightingVertexGlsl;
// The shaders below use fogged(), sunShadow(), spotLight(), uEye, uShadowOn and uSpotCount without
// declaring them: this text has to supply those names.
const char* kFog = kLightingFragmentGlsl;

// Ground colours are layered, so the order of the mixes matters: grass, worn dirt, sand near the
// water, steep rock, then snow, each covering what came before. The slope is 1 - n.y, 0 on flat
// ground and 0.5 at 60 degrees, where snow no longer holds; it starts to thin at 0.32, about 47
// degrees. The meadow value runs from 0 to 1, which scales the grass by 0.82 to 1.12 and lets snow
// begin up to 3 m lower. Positions are already in world space, so there is no model matrix.
const char* kGroundVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aWear;
uniform mat4 uViewProj;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uRock;
uniform vec3 uSand;
uniform vec3 uSnow;
uniform float uSnowLine;
uniform float uRockSlope;
uniform float uSandTop;   // height below which the ground is sand; far below the ground without water
uniform float uWaterLine;
uniform float uDetailScale;
out vec3 vShade;
out vec3 vSunShade;
out vec3 vAlbedo;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vDetail;
@lighting
void main() {
  vec3 n = normalize(aNormal);
  float slope = 1.0 - n.y;
  // Broad patches of lighter and darker grass, so a meadow is not one colour.
  float meadow = 0.5 + 0.25 * sin(aPos.x * 0.045 + sin(aPos.z * 0.031) * 2.0) + 0.25 * sin(aPos.z * 0.057 - aPos.x * 0.013);
  vec3 ground = uGrass * (0.82 + 0.3 * meadow);
  ground = mix(ground, uDirt, clamp(aWear, 0.0, 1.0));
  ground = mix(ground, uSand, 1.0 - smoothstep(uSandTop, uSandTop + 0.8, aPos.y));
  ground = mix(ground, uRock, smoothstep(uRockSlope, uRockSlope + 0.12, slope));
  float snow = smoothstep(uSnowLine, uSnowLine + 5.0, aPos.y + 3.0 * meadow) * (1.0 - smoothstep(0.32, 0.5, slope));
  ground = mix(ground, uSnow, snow);
  // The bed under the water darkens with depth.
  ground *= mix(1.0, 0.45, clamp((uWaterLine - aPos.y) / 2.5, 0.0, 1.0));
  vec3 rest, sun;
  cornerLight(aPos, n, rest, sun);
  vShade = ground * rest;
  vSunShade = ground * sun;
  vAlbedo = ground;
  vNormal = n;
  vWorld = aPos;
  vDetail = aPos.xz / uDetailScale;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The sun's share arrives apart from the other light so that the shadow dims it alone. Grain of
// 0.5 leaves the colour as it is (0.7 + 0.6 * 0.5 = 1); black and white texels give 0.7 and 1.3.
const char* kGroundFragment = DINO_GLSL_HEADER R"(in vec3 vShade;
in vec3 vSunShade;
in vec3 vAlbedo;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vDetail;
uniform sampler2D uDetailTexture;
out vec4 fragColor;
@fog
void main() {
  float grain = texture(uDetailTexture, vDetail).r;
  vec3 lit = vShade;
  if (uShadowOn != 0) lit += vSunShade * sunShadow(vWorld);
  else lit += vSunShade;
  if (uSpotCount > 0) lit += vAlbedo * spotLight(vWorld, normalize(vNormal));
  fragColor = vec4(fogged(lit * (0.7 + 0.6 * grain), vWorld), 1.0);
}
)";

// Each prop is scaled, turned round y and moved to its foot. The scale is the same on all axes, so
// the normal needs the turn alone. A yaw of 90 degrees (cos 0, sin 1) takes the point (1, 0, 0) to
// (0, 0, -1). kPropDepthVertex must place corners by the same sums, or shadows would come away
// from their props.
const char* kPropVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 iPlace;  // xyz foot, w scale
layout(location = 4) in vec4 iTurn;   // cos and sin of the yaw, shade
uniform mat4 uViewProj;
out vec3 vShade;
out vec3 vSunShade;
out vec3 vAlbedo;
out vec3 vNormal;
out vec3 vWorld;
@lighting
void main() {
  vec3 p = aPos * iPlace.w;
  vec3 turned = vec3(iTurn.x * p.x + iTurn.y * p.z, p.y, -iTurn.y * p.x + iTurn.x * p.z);
  vec3 n = vec3(iTurn.x * aNormal.x + iTurn.y * aNormal.z, aNormal.y, -iTurn.y * aNormal.x + iTurn.x * aNormal.z);
  vec3 world = iPlace.xyz + turned;
  vec3 rest, sun;
  cornerLight(world, normalize(n), rest, sun);
  vAlbedo = aColor * iTurn.z;
  vShade = vAlbedo * rest;
  vSunShade = vAlbedo * sun;
  vNormal = normalize(n);
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kPropFragment = DINO_GLSL_HEADER R"(in vec3 vShade;
in vec3 vSunShade;
in vec3 vAlbedo;
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;
@fog
void main() {
  vec3 lit = vShade;
  if (uShadowOn != 0) lit += vSunShade * sunShadow(vWorld);
  else lit += vSunShade;
  if (uSpotCount > 0) lit += vAlbedo * spotLight(vWorld, normalize(vNormal));
  fragColor = vec4(fogged(lit, vWorld), 1.0);
}
)";

// The props into the sun's shadow map: their place only.
const char* kPropDepthVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iPlace;
layout(location = 4) in vec4 iTurn;
uniform mat4 uViewProj;
void main() {
  vec3 p = aPos * iPlace.w;
  vec3 turned = vec3(iTurn.x * p.x + iTurn.y * p.z, p.y, -iTurn.y * p.x + iTurn.x * p.z);
  gl_Position = uViewProj * vec4(iPlace.xyz + turned, 1.0);
}
)";

// Nothing to colour in the shadow pass: the depth is written without any output from here.
const char* kDepthFragment = DINO_GLSL_HEADER R"(void main() {}
)";

// The swell lifts the surface by at most 5 cm. The fragment shader makes its own tilt from
// ripples, so the two need not agree.
const char* kWaterVertex = DINO_GLSL_HEADER R"(layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vWorld;
void main() {
  vec3 p = aPos;
  p.y += 0.05 * sin(p.x * 0.21 + uTime * 1.1) * sin(p.z * 0.17 + uTime * 0.8);
  vWorld = p;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// `facing` is 0 when looking straight down and nears 1 at a grazing view, where the water gets a
// sky tint and turns more opaque: an alpha of 0.6 becomes mix(0.6, 1, 0.5) = 0.8 at the horizon.
// uEye comes from the "@fog" part.
const char* kWaterFragment = DINO_GLSL_HEADER R"(in vec3 vWorld;
uniform vec4 uWater;
uniform float uTime;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
out vec4 fragColor;
@fog
uniform vec3 uAmbient;
void main() {
  vec2 p = vWorld.xz;
  // Two sets of ripples drifting across each other tilt the surface a little.
  float a = sin(p.x * 0.37 + uTime * 1.3 + sin(p.y * 0.11) * 2.0);
  float b = sin(p.y * 0.43 - uTime * 1.05 + sin(p.x * 0.13) * 2.0);
  float c = sin((p.x + p.y) * 0.9 + uTime * 2.2);
  vec3 n = normalize(vec3(0.12 * a + 0.05 * c, 1.0, 0.12 * b - 0.05 * c));
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toEye + uSunDir);
  float glint = pow(max(dot(n, halfway), 0.0), 60.0);
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  vec3 rgb = uWater.rgb * (uAmbient + uSunColor * max(dot(n, uSunDir), 0.0)) * (0.9 + 0.2 * a * b);
  rgb += uSunColor * glint * 0.6 + vec3(0.25, 0.3, 0.35) * facing * facing * (uAmbient + uSunColor * 0.5);
  fragColor = vec4(fogged(rgb, vWorld), mix(uWater.a, 1.0, facing * 0.5));
}
)";

// The layout goes to the GPU as it stands: buildTerrain binds the fields to attributes 0, 1 and 2
// of kGroundVertex, so a change here needs one there and in the shader.
struct GroundVertex {
  Vec3 position;
  Vec3 normal;
  // The share of dirt over the grass; the shader clamps it to 0..1.
  float wear;
};

// shareCorners compares corners by these nine floats. A field added here must join its key, or
// corners that differ only in the new field would be merged.
struct PropVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color;
};

// One per prop drawn, read by attributes 3 and 4 once per instance. The cosine and sine are worked
// out when the cells are built, which spares the shader doing so for every corner.
struct PropPlace {
  Vec4 place;  // foot, scale
  Vec4 turn;   // cos, sin, shade, unused
};

struct DrawLight {
  // With w = 0, xyz is the direction a directional light travels; with w = 1, it is the place of
  // the light.
  Vec4 position;
  Vec3 color;
  // The beam's direction, and in w the cosine of half the cone's angle; -2 lies below any cosine,
  // so a light without a cone passes every cone test.
  Vec4 spot;
  float range;
};

// A program and the places of the uniforms every program here has.
struct Program {
  // 0 means not linked; Gl's destructor skips such a program.
  GLuint id = 0;
  LightingUniforms lighting;
  // -1 is OpenGL's answer for a uniform the program does not have, and setting a uniform at -1 is
  // silently ignored, so one set of places serves programs that lack some of them.
  GLint viewProj = -1, ambient = -1, lightCount = -1, lightPos = -1, lightColor = -1, lightSpot = -1, lightRange = -1,
        cameraPos = -1, fog = -1, fogColor = -1, fogDensity = -1;
  // Needs `id` from a successful link; gives -1 for a name the program does not use.
  GLint at(const char* name) const { return glGetUniformLocation(id, name); }
};

// A shader's text with its "@lighting" and "@fog" lines replaced by the shared parts.
std::string withParts(std::string text) {
  // Replaces the first occurrence of each mark, so a shader may name a part once. A text without
  // marks, such as the depth shaders, comes back unchanged.
  for (const auto& [mark, part] : {std::pair{"@lighting", kLighting}, std::pair{"@fog", kFog}})
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, std::string(mark).size(), part);
  return text;
}

// On failure the id stays 0 and the uniforms are not looked up. The shared parts must be filled in
// before compiling, since GLSL does not know the "@" marks.
bool link(Program& p, const char* vertex, const char* fragment) {
  const std::string vertexText = withParts(vertex), fragmentText = withParts(fragment);
  p.id = linkProgram(vertexText.c_str(), fragmentText.c_str(), "terrain");
  if (!p.id) return false;
  p.viewProj = p.at("uViewProj"), p.ambient = p.at("uAmbient"), p.lightCount = p.at("uLightCount");
  p.lightPos = p.at("uLightPos"), p.lightColor = p.at("uLightColor"), p.lightSpot = p.at("uLightSpot");
  p.lightRange = p.at("uLightRange"), p.cameraPos = p.at("uCameraPos"), p.fog = p.at("uFog");
  p.fogColor = p.at("uFogColor"), p.fogDensity = p.at("uFogDensity");
  p.lighting.locate(p.id);
  return true;
}

// ---- prop meshes --------------------------------------------------------------------------------

struct Ring {
  // Measured from the y axis and along it, in the unit shape's own space before `place` sizes it.
  float radius, y;
  Vec2 normal;  // (outward, up)
};

// A shape turned round y from its profile, counter-clockwise seen from outside.
void lathe(std::vector<PropVertex>& out, const std::vector<Ring>& profile, int slices, const Mat4& place,
           const glm::mat3& turnNormals, const Vec3& color) {
  auto at = [&](const Ring& r, int slice) {
    // Slice `slices` comes round to the angle of slice 0, which closes the shape.
    const float a = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float c = std::cos(a), s = std::sin(a);
    const Vec3 p(r.radius * c, r.y, r.radius * s);
    const Vec3 n = glm::normalize(Vec3(r.normal.x * c, r.normal.y, r.normal.x * s));
    // Positions take the whole matrix, normals the separate one without the offset. Both normals
    // are brought back to length 1 because an uneven size stretches them.
    return PropVertex{Vec3(place * Vec4(p, 1.0f)), glm::normalize(turnNormals * n), color};
  };
  // Written as k + 1 < size so that an empty profile does not wrap below zero; fewer than two
  // rings give no faces.
  for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < slices; ++i) {
      // The profile must run downwards (or outwards on a top cap, inwards on a bottom one) for
      // this corner order to face outside; reversed, drawProps would cull the shape from outside.
      // At a ring of radius 0 two corners coincide and one of the two triangles has no area.
      PropVertex a = at(profile[k], i), b = at(profile[k], i + 1), c = at(profile[k + 1], i), d = at(profile[k + 1], i + 1);
      out.insert(out.end(), {a, b, c, b, d, c});
    }
}

// Each face gets its own four corners with the face's normal, so the edges stay sharp under
// per-corner light.
void boxPart(std::vector<PropVertex>& out, const Mat4& place, const glm::mat3& turnNormals, const Vec3& color) {
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& n : normals) {
    // Any axis not parallel to n will do: x for the top and bottom, y for the four sides. Then u,
    // v and n are at right angles and u x v = n, which makes a, b, d counter-clockwise seen from
    // outside.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    auto corner = [&](Vec3 p) { return PropVertex{Vec3(place * Vec4(p, 1.0f)), glm::normalize(turnNormals * n), color}; };
    PropVertex a = corner(c - u * 0.5f - v * 0.5f), b = corner(c + u * 0.5f - v * 0.5f), d = corner(c + u * 0.5f + v * 0.5f),
               e = corner(c - u * 0.5f + v * 0.5f);
    out.insert(out.end(), {a, b, d, a, d, e});
  }
}

// One piece at unit size (1 m across and tall, centred), placed by its offset, size, tilt and turn;
// `detail` 0 is the finest, 2 the coarsest (a far-off tree is a handful of faces).
void addPart(std::vector<PropVertex>& out, const PropPart& part, int detail) {
  // The last step here acts on the corner first: size, tilt round z, turn round y, offset. So the
  // size runs along the piece's own axes, and a cylinder 2 m tall with tilt 90 and turn 90 ends up
  // lying along z.
  Mat4 place = glm::translate(Mat4(1.0f), part.offset);
  place = glm::rotate(place, glm::radians(part.turn), Vec3(0, 1, 0));
  place = glm::rotate(place, glm::radians(part.tilt), Vec3(0, 0, 1));
  place = glm::scale(place, part.size);
  // The inverse transpose keeps normals at right angles to a surface sized unevenly. It needs a
  // size that is not zero on any axis, as the matrix has no inverse otherwise.
  const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(place)));
  const Vec3 color(part.color);
  const int slices = detail == 0 ? 8 : detail == 1 ? 5 : 4;
  switch (part.shape) {
    case PropPartShape::Box:
      boxPart(out, place, turnNormals, color);
      break;
    case PropPartShape::Sphere: {
      std::vector<Ring> rings;
      // The rings go from the top pole (phi 0) to the bottom one (phi pi), the downward order
      // lathe needs. At detail 2 that is pole, equator, pole with 4 slices: 8 visible faces.
      const int steps = detail == 0 ? 4 : detail == 1 ? 3 : 2;
      for (int i = 0; i <= steps; ++i) {
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(steps);
        rings.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), Vec2(std::sin(phi), std::cos(phi))});
      }
      lathe(out, rings, slices, place, turnNormals, color);
      break;
    }
    case PropPartShape::Cylinder:
      // Caps and side are separate profiles because the rim needs two normals, one up or down and
      // one outward. At detail 2 the caps are left out.
      if (detail < 2) lathe(out, {{0.0f, 0.5f, Vec2(0, 1)}, {0.5f, 0.5f, Vec2(0, 1)}}, slices, place, turnNormals, color);
      lathe(out, {{0.5f, 0.5f, Vec2(1, 0)}, {0.5f, -0.5f, Vec2(1, 0)}}, slices, place, turnNormals, color);
      if (detail < 2) lathe(out, {{0.5f, -0.5f, Vec2(0, -1)}, {0.0f, -0.5f, Vec2(0, -1)}}, slices, place, turnNormals, color);
      break;
    case PropPartShape::Cone: {
      // The side falls 1 while going out 0.5, along (0.5, -1); (1, 0.5) is at right angles to
      // that: 0.5 - 0.5 = 0.
      const Vec2 side = glm::normalize(Vec2(1.0f, 0.5f));
      lathe(out, {{0.0f, 0.5f, side}, {0.5f, -0.5f, side}}, slices, place, turnNormals, color);
      if (detail < 2) lathe(out, {{0.5f, -0.5f, Vec2(0, -1)}, {0.0f, -0.5f, Vec2(0, -1)}}, slices, place, turnNormals, color);
      break;
    }
  }
}

// The same triangles with each distinct corner stored once (appended to `vertices`), and the
// corner numbers per triangle.
void shareCorners(const std::vector<PropVertex>& triangles, std::vector<PropVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
  // Corners are the same only when all nine floats are equal, so faces with different normals or
  // colours keep their own. The map starts empty, so corners already in `vertices` from earlier
  // kinds are not reused.
  std::map<std::array<float, 9>, std::uint32_t> seen;
  for (const PropVertex& v : triangles) {
    const std::array<float, 9> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                   v.normal.z,   v.color.x,    v.color.y,    v.color.z};
    // The number offered is the place the corner would take if new; for a corner seen before,
    // emplace keeps the old number. Numbers count from the start of `vertices`, so they hold in
    // the buffer shared by the kinds.
    auto [it, fresh] = seen.emplace(key, static_cast<std::uint32_t>(vertices.size()));
    if (fresh) vertices.push_back(v);
    indices.push_back(it->second);
  }
}

// A kind's model, when its file loads: every rigid mesh of its rest pose in its own colours, with
// the corners stored once and the triangles of the drawer's two nearer levels of detail (the
// model's finest and its coarsest).
bool modelMeshes(const PropKind& kind, std::vector<PropVertex>& vertices, std::vector<std::uint32_t>& indices,
                 std::array<std::pair<std::size_t, GLsizei>, 2>& levels) {
  // Each return of false comes before anything is appended, so buildProps can go on to build the
  // kind from its pieces.
  if (kind.model.empty()) return false;
  const ModelRef model = Models::get("models/" + kind.model);
  if (!model || model->draws.empty()) return false;
  std::vector<Mat4> nodes;
  // Props are drawn without animation, so the matrices of the rest pose are baked into the corners
  // below.
  model->nodeMatrices(model->restPose(), nodes);
  struct Piece {
    const ModelPrimitive* primitive;
    std::uint32_t first;
  };
  std::vector<Piece> pieces;
  for (const ModelDraw& d : model->draws) {
    // Skinned draws are skipped, since their corners depend on bones; so are draws whose node or
    // mesh number is out of range.
    if (d.skin >= 0 || d.node < 0 || d.node >= static_cast<int>(nodes.size()) || d.mesh < 0 ||
        d.mesh >= static_cast<int>(model->meshes.size()))
      continue;
    const Mat4& place = nodes[static_cast<std::size_t>(d.node)];
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (const ModelPrimitive& p : model->meshes[static_cast<std::size_t>(d.mesh)].primitives) {
      // A primitive without a valid material counts as white, leaving its corners' own colours.
      const Vec4 base = p.material >= 0 && p.material < static_cast<int>(model->materials.size())
                            ? model->materials[static_cast<std::size_t>(p.material)].baseColor
                            : Vec4(1.0f);
      // A primitive's indices count from its own first corner, so the place where its corners
      // begin in the shared list is kept and added to them below. Both levels index these same
      // corners.
      pieces.push_back({&p, static_cast<std::uint32_t>(vertices.size())});
      for (const ModelVertex& v : p.vertices)
        vertices.push_back({Vec3(place * Vec4(v.position, 1.0f)), glm::normalize(turn * v.normal), Vec3(base * v.color)});
    }
  }
  if (pieces.empty()) return false;
  // The model's own details in between are not used: the drawer has two slots for the model, and
  // buildProps fills the third from the pieces.
  const std::array<int, 2> detailOf{0, kModelDetails - 1};
  for (std::size_t lod = 0; lod < 2; ++lod) {
    // In bytes, as glDrawElements wants it, while the count is in indices: a level starting at
    // index 300 has the offset 1200.
    levels[lod].first = indices.size() * sizeof(std::uint32_t);
    for (const Piece& piece : pieces) {
      const auto& own = piece.primitive->indices[static_cast<std::size_t>(detailOf[lod])];
      // A primitive with no indices at the coarse detail is drawn with its finest ones, so it does
      // not vanish from afar.
      const auto& list = own.empty() ? piece.primitive->indices[0] : own;
      for (std::uint32_t i : list)
        if (i < piece.primitive->vertices.size()) indices.push_back(piece.first + i);
    }
    // Both levels sit one after the other in `indices`, so the count is what was added since
    // `first`, turned back from bytes.
    levels[lod].second = static_cast<GLsizei>(indices.size() - levels[lod].first / sizeof(std::uint32_t));
  }
  return true;
}

// The nearest point of the box is p clamped to it on each axis; inside the box the distance is 0.
// With x of 5 and a box from 0 to 2, x adds 3.
float distanceToBox(const Vec3& p, const Vec3& lo, const Vec3& hi) {
  const Vec3 nearest = glm::clamp(p, lo, hi);
  return glm::length(p - nearest);
}

// The camera sees a component when the bit of its object's layer is set in the culling mask.
bool sees(const Camera& camera, const Component& c) {
  return (camera.cullingMask & maskOfLayer(c.gameObject()->layer())) != 0;
}

}  // namespace

// ---- GL state -----------------------------------------------------------------------------------

struct TerrainDrawer::Gl {
  // Held with the buffers below and deleted in ~Gl, so the GL context must still be current when
  // the drawer shuts down.
  Program ground, props, water, propDepth;
  GLint uGrass = -1, uDirt = -1, uRock = -1, uSand = -1, uSnow = -1, uSnowLine = -1, uRockSlope = -1, uSandTop = -1,
        uWaterLine = -1, uDetailScale = -1, uDetailTexture = -1;
  GLint uWaterColor = -1, uWaterTime = -1, uSunDir = -1, uSunColor = -1;
  GLuint detail = 0;

  // The ground of one terrain, rebuilt when the scene's terrain changes.
  struct Chunk {
    // Plain numbers without a destructor, so chunks can be copied into the list; dropTerrain
    // deletes what they name.
    GLuint vao = 0, vbo = 0;
    // Encloses the skirts too, so a chunk is not culled while its skirt is in view.
    Vec3 lo{0.0f}, hi{0.0f};
  };
  // Not owned; together with `field` it says what the buffers were built from. drawGround compares
  // the two addresses, so heights altered inside the same Heightfield do not cause a rebuild.
  const Terrain* terrain = nullptr;
  const Heightfield* field = nullptr;
  std::vector<Chunk> chunks;
  // One list for all chunks: each has its points in the same order, and each vertex array refers
  // to this buffer.
  GLuint chunkIndices = 0;
  std::array<GLsizei, kDetails> detailCount{};
  // In bytes from the start of `chunkIndices`, whereas detailCount is in indices.
  std::array<std::size_t, kDetails> detailOffset{};
  GLuint waterVao = 0, waterVbo = 0;
  // 0 when the terrain has no water to show; drawWater then returns early.
  GLsizei waterCount = 0;

  // The props of one vegetation component: per kind three meshes (near, far, farthest) in one
  // buffer, and the places sorted into cells.
  static constexpr int kPropDetails = 3;  // near, far, farthest
  struct PropMesh {
    std::size_t offset = 0;  // bytes into the index buffer
    GLsizei count = 0;
  };
  struct Cell {
    // Starts inside out, so the first prop sets both corners; sortIntoCells knows a cell without
    // props by lo still being above hi.
    Vec3 lo{1e9f}, hi{-1e9f};
    std::vector<std::vector<PropPlace>> byKind;  // sorted by `keep`, least first
    // Parallel to `byKind`: entry i is the `keep` of place i. Kept apart so drawProps can search
    // it by bisection.
    std::vector<std::vector<float>> keeps;
  };
  const Vegetation* vegetation = nullptr;
  unsigned vegetationVersion = ~0u;
  GLuint propVao = 0, propVbo = 0, propIbo = 0, propInstances = 0;
  // By kind number, like the two distance lists and `batches`; a kind without a mesh still has its
  // entry, or the numbers would shift.
  std::vector<std::array<PropMesh, kPropDetails>> propMeshes;
  std::vector<float> farDistance, drawDistance;
  std::vector<Cell> cells;
  // By kind, then level. Kept between draws so that their memory is used again; drawProps empties
  // them before filling.
  std::vector<std::array<std::vector<PropPlace>, kPropDetails>> batches;

  // This frame.
  FrameLighting shared;
  GLuint litEverywhere = 0;
  std::vector<DrawLight> lights;
  Vec3 ambient{0.2f};
  bool fog = false;
  Vec3 fogColor{0.5f};
  float fogDensity = 0.01f;
  float time = 0.0f;
  float density = 1.0f;
  // Limits the props; the ground is drawn as far as the view volume reaches.
  float maxDistance = 400.0f;
  // Chosen anew by beginFrame and used by the draw calls until the next one, so the component has
  // to live that long.
  const Terrain* shownTerrain = nullptr;
  const Vegetation* shownVegetation = nullptr;
  int chunksDrawn = 0, propsDrawn = 0;

  ~Gl() {
    dropTerrain();
    dropProps();
    if (detail) glDeleteTextures(1, &detail);
    for (Program* p : {&ground, &props, &water, &propDepth})
      if (p->id) glDeleteProgram(p->id);
  }

  void dropTerrain() {
    for (Chunk& c : chunks) {
      glDeleteBuffers(1, &c.vbo);
      glDeleteVertexArrays(1, &c.vao);
    }
    chunks.clear();
    if (chunkIndices) glDeleteBuffers(1, &chunkIndices);
    if (waterVbo) glDeleteBuffers(1, &waterVbo);
    if (waterVao) glDeleteVertexArrays(1, &waterVao);
    // Set to 0 so that a second drop deletes nothing and drawWater finds no buffers of the old
    // terrain.
    chunkIndices = waterVbo = waterVao = 0;
    waterCount = 0;
    terrain = nullptr;
    field = nullptr;
  }

  void dropProps() {
    if (propVbo) glDeleteBuffers(1, &propVbo);
    if (propIbo) glDeleteBuffers(1, &propIbo);
    if (propInstances) glDeleteBuffers(1, &propInstances);
    if (propVao) glDeleteVertexArrays(1, &propVao);
    propVbo = propIbo = propInstances = propVao = 0;
    propMeshes.clear();
    farDistance.clear();
    drawDistance.clear();
    cells.clear();
    // Forgetting the component makes the next drawProps build again, even for the same vegetation
    // at the same version.
    vegetation = nullptr;
    vegetationVersion = ~0u;
  }

  bool build() {
    // Stops at the first program that fails. Those linked before it are deleted when init lets go
    // of this object.
    if (!link(ground, kGroundVertex, kGroundFragment) || !link(props, kPropVertex, kPropFragment) ||
        !link(water, kWaterVertex, kWaterFragment) || !link(propDepth, kPropDepthVertex, kDepthFragment))
      return false;
    uGrass = ground.at("uGrass"), uDirt = ground.at("uDirt"), uRock = ground.at("uRock"), uSand = ground.at("uSand");
    uSnow = ground.at("uSnow"), uSnowLine = ground.at("uSnowLine"), uRockSlope = ground.at("uRockSlope");
    uSandTop = ground.at("uSandTop"), uWaterLine = ground.at("uWaterLine"), uDetailScale = ground.at("uDetailScale");
    uDetailTexture = ground.at("uDetailTexture");
    uWaterColor = water.at("uWater"), uWaterTime = water.at("uTime"), uSunDir = water.at("uSunDir");
    uSunColor = water.at("uSunColor");
    makeDetailTexture();
    return true;
  }

  // Grain at three sizes, tiling: noise whose lattice wraps at the texture's edge.
  void makeDetailTexture() {
    std::vector<unsigned char> texels(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
      for (int x = 0; x < kTextureSize; ++x) {
        float v = 0.0f, weight = 0.5f;
        // Four layers, each with twice the lattice points of the one before and 0.6 of its weight:
        // 0.5, 0.3, 0.18, 0.108. Column 128 would land on lattice point `wrap`, the same as point
        // 0, which is why the edges join.
        for (int wrap : {4, 8, 16, 32}) {
          const float u = static_cast<float>(x) * static_cast<float>(wrap) / kTextureSize;
          const float w = static_cast<float>(y) * static_cast<float>(wrap) / kTextureSize;
          // Perlin noise is zero at whole lattice points, so z is held at 0.5, halfway between two
          // layers; with z at 0 the texture would show a regular grid of equal grey. The seed
          // differs per size, so the layers do not line up.
          v += weight * stb_perlin_noise3_wrap_nonpow2(u, w, 0.5f, wrap, wrap, 256, static_cast<unsigned char>(wrap));
          weight *= 0.6f;
        }
        // No noise gives the middle grey 128, which leaves the ground's colour almost unchanged; a
        // v of 0.5 gives 243, and from about 0.55 the clamp holds it at 255.
        texels[static_cast<std::size_t>(y * kTextureSize + x)] =
            static_cast<unsigned char>(std::clamp(128.0f + 230.0f * v, 0.0f, 255.0f));
      }
    glGenTextures(1, &detail);
    glBindTexture(GL_TEXTURE_2D, detail);
    // Rows are packed without padding. GL's default of 4 would fit a width of 128 but not, say,
    // 126.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // ---- terrain buffers ----

  // Index lists of every level of detail over one chunk's points: the grid, then the skirt.
  // Points 0 .. 33*33-1 are the grid (x fastest); then four edges of 33 hanging points each:
  // -z edge, +x edge, +z edge, -x edge.
  void buildChunkIndices() {
    std::vector<std::uint32_t> all;
    // With 33 points a row, grid(1, 0) is 1 and grid(0, 1) is 33.
    auto grid = [](int i, int j) { return static_cast<std::uint32_t>(j * kChunkPoints + i); };
    // The hanging points follow the 1089 grid points, so the first one of the +x edge (edge 1) is
    // 1089 + 33 = 1122. buildTerrain must add them in this order.
    auto hang = [](int edge, int k) { return static_cast<std::uint32_t>(kChunkPoints * kChunkPoints + edge * kChunkPoints + k); };
    for (int d = 0; d < kDetails; ++d) {
      // Coarser levels reuse the same points and pass over those between: steps of 1, 2, 4 and 8.
      const int step = 1 << d;
      detailOffset[static_cast<std::size_t>(d)] = all.size() * sizeof(std::uint32_t);
      for (int j = 0; j < kChunk; j += step)
        for (int i = 0; i < kChunk; i += step) {
          const std::uint32_t a = grid(i, j), b = grid(i + step, j), c = grid(i, j + step), e = grid(i + step, j + step);
          // Counter-clockwise seen from above. The finest level has 32 * 32 * 6 = 6144 grid
          // indices, the coarsest 4 * 4 * 6 = 96.
          all.insert(all.end(), {a, c, b, b, c, e});
        }
      for (int k = 0; k < kChunk; k += step) {
        const std::array<std::array<std::uint32_t, 2>, 4> edges{{{grid(k, 0), grid(k + step, 0)},
                                                                 {grid(kChunk, k), grid(kChunk, k + step)},
                                                                 {grid(k, kChunk), grid(k + step, kChunk)},
                                                                 {grid(0, k), grid(0, k + step)}}};
        for (int edge = 0; edge < 4; ++edge) {
          const std::uint32_t a = edges[static_cast<std::size_t>(edge)][0], b = edges[static_cast<std::size_t>(edge)][1];
          const std::uint32_t ha = hang(edge, k), hb = hang(edge, k + step);
          // One corner order for the four edges, so the skirts at -x and +z face outward and those
          // at +x and -z inward. The ground must therefore be drawn with face culling off, or half
          // of the skirts would disappear.
          all.insert(all.end(), {a, ha, b, b, ha, hb});
        }
      }
      detailCount[static_cast<std::size_t>(d)] =
          static_cast<GLsizei>(all.size() - detailOffset[static_cast<std::size_t>(d)] / sizeof(std::uint32_t));
    }
    glGenBuffers(1, &chunkIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunkIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                 GL_STATIC_DRAW);
  }

  // Takes the heights on both sides, two spacings apart: with a spacing of 1 and a rise of 2 along
  // x, the normal is (-2, 2, 0) scaled to length 1, a 45 degree slope. Points come from the whole
  // field, not the chunk, so neighbours get equal normals on their shared edge. At the field's
  // border it asks for points one step outside.
  static Vec3 normalAtPoint(const Heightfield& f, int i, int j) {
    const float dx = f.heightAtPoint(i + 1, j) - f.heightAtPoint(i - 1, j);
    const float dz = f.heightAtPoint(i, j + 1) - f.heightAtPoint(i, j - 1);
    return glm::normalize(Vec3(-dx, 2.0f * f.spacing(), -dz));
  }

  void buildTerrain(const Terrain& t) {
    dropTerrain();
    // Recorded together with the field below as what the buffers stand for; drawGround builds
    // again once either differs.
    terrain = &t;
    field = t.field.get();
    const Heightfield& f = *field;
    // An index buffer is remembered by the vertex array bound at the time, so none may be bound
    // while the shared list is made, or that array would take it over.
    glBindVertexArray(0);
    buildChunkIndices();
    // Whole chunks are counted in cells, not points: 129 columns are 128 cells, 4 chunks.
    // beginFrame accepts a field only with more than kChunk points each way, so there is at least
    // one.
    const int across = (f.columns() - 1) / kChunk, down = (f.rows() - 1) / kChunk;
    std::vector<GroundVertex> v;
    for (int cz = 0; cz < down; ++cz)
      for (int cx = 0; cx < across; ++cx) {
        v.clear();
        Chunk c;
        c.lo = Vec3(1e9f);
        c.hi = Vec3(-1e9f);
        auto point = [&](int i, int j, float drop) {
          // Point 32 of one chunk and point 0 of the next are the same field point, so at equal
          // detail their edges meet exactly.
          const int gi = cx * kChunk + i, gj = cz * kChunk + j;
          const Vec3 p = f.pointAt(gi, gj) - Vec3(0.0f, drop, 0.0f);
          c.lo = glm::min(c.lo, p);
          c.hi = glm::max(c.hi, p);
          // A skirt point keeps the normal and wear of the edge point above it, so it is lit like
          // the ground beside it and blends in where a gap would be.
          return GroundVertex{p, normalAtPoint(f, gi, gj), f.wearAtPoint(gi, gj)};
        };
        for (int j = 0; j < kChunkPoints; ++j)
          for (int i = 0; i < kChunkPoints; ++i) v.push_back(point(i, j, 0.0f));
        // Steep chunks (a cliff) differ most between levels of detail: their skirts hang deeper.
        const float skirt = std::max(kSkirt, 0.35f * (c.hi.y - c.lo.y));
        // The skirt's depth was taken from the box before these points widen it: a chunk 20 m tall
        // hangs 7 m, a flat one 3 m. The four loops follow the edge order that buildChunkIndices
        // counts on: -z, +x, +z, -x.
        for (int k = 0; k < kChunkPoints; ++k) v.push_back(point(k, 0, skirt));
        for (int k = 0; k < kChunkPoints; ++k) v.push_back(point(kChunk, k, skirt));
        for (int k = 0; k < kChunkPoints; ++k) v.push_back(point(k, kChunk, skirt));
        for (int k = 0; k < kChunkPoints; ++k) v.push_back(point(0, k, skirt));
        glGenVertexArrays(1, &c.vao);
        glGenBuffers(1, &c.vbo);
        glBindVertexArray(c.vao);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GroundVertex)), v.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(GroundVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GroundVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GroundVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GroundVertex, wear)));
        // Bound while the chunk's vertex array is, which makes the array remember it; drawGround
        // then needs to bind only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunkIndices);
        glBindVertexArray(0);
        chunks.push_back(c);
      }
    if (f.hasWater()) buildWater(f);
  }

  void buildWater(const Heightfield& f) {
    constexpr int kQuads = 24;
    std::vector<Vec3> v;
    const Vec2 lo = f.origin(), size = f.extent();
    auto at = [&](int i, int j) {
      return Vec3(lo.x + size.x * static_cast<float>(i) / kQuads, f.waterLevel(), lo.y + size.y * static_cast<float>(j) / kQuads);
    };
    for (int j = 0; j < kQuads; ++j)
      for (int i = 0; i < kQuads; ++i) {
        // Only quads with ground below the water line somewhere under them.
        bool wet = false;
        const int n = f.columns() - 1;
        for (int sj = 0; sj <= 4 && !wet; ++sj)
          for (int si = 0; si <= 4 && !wet; ++si) {
            const int gi = (i * 4 + si) * n / (kQuads * 4), gj = (j * 4 + sj) * n / (kQuads * 4);
            // The half metre of margin also keeps quads whose sampled points lie just above the
            // line, so the water reaches the shore between samples: at level 10, a sample at 10.4
            // keeps the quad.
            wet = f.heightAtPoint(gi, gj) < f.waterLevel() + 0.5f;
          }
        if (!wet) continue;
        const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
        v.insert(v.end(), {a, c, b, b, c, d});
      }
    // Leaves waterCount at 0, as dropTerrain set it, and creates no buffers.
    if (v.empty()) return;
    glGenVertexArrays(1, &waterVao);
    glGenBuffers(1, &waterVbo);
    glBindVertexArray(waterVao);
    glBindBuffer(GL_ARRAY_BUFFER, waterVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vec3)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
    waterCount = static_cast<GLsizei>(v.size());
  }

  // ---- prop buffers ----

  void buildProps(const Vegetation& veg) {
    dropProps();
    vegetation = &veg;
    vegetationVersion = veg.version();
    // The kinds share one vertex and one index buffer; each mesh is a stretch of the indices.
    std::vector<PropVertex> all;
    std::vector<std::uint32_t> indices;
    for (const PropKind& kind : veg.kinds) {
      std::array<PropMesh, kPropDetails> meshes;
      // Near and far from the kind's model file when it loads; farthest off (or without a model)
      // from its pieces, a handful of faces each.
      std::array<std::pair<std::size_t, GLsizei>, 2> levels{};
      const bool modelled = modelMeshes(kind, all, indices, levels);
      if (modelled)
        for (std::size_t lod = 0; lod < 2; ++lod) meshes[lod] = {levels[lod].first, levels[lod].second};
      // The level also serves as addPart's `detail`. A modelled kind has its first two levels
      // already and needs only the farthest from pieces.
      for (int lod = modelled ? 2 : 0; lod < kPropDetails; ++lod) {
        // A kind without far pieces uses its near ones at each distance, made of fewer faces as
        // the level rises.
        const std::vector<PropPart>& parts = lod == 0 || kind.farParts.empty() ? kind.nearParts : kind.farParts;
        std::vector<PropVertex> triangles;
        for (const PropPart& p : parts) addPart(triangles, p, lod);
        auto& mesh = meshes[static_cast<std::size_t>(lod)];
        // Taken before shareCorners appends, so it marks where this mesh begins.
        mesh.offset = indices.size() * sizeof(std::uint32_t);
        shareCorners(triangles, all, indices);
        mesh.count = static_cast<GLsizei>(indices.size() - mesh.offset / sizeof(std::uint32_t));
      }
      propMeshes.push_back(meshes);
      farDistance.push_back(kind.farDistance);
      drawDistance.push_back(kind.drawDistance);
    }
    // dropProps leaves the batches alone, so they are fitted to the new number of kinds here.
    batches.assign(veg.kinds.size(), {});
    glBindVertexArray(0);
    glGenVertexArrays(1, &propVao);
    glGenBuffers(1, &propVbo);
    glGenBuffers(1, &propInstances);
    glBindVertexArray(propVao);
    glBindBuffer(GL_ARRAY_BUFFER, propVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(PropVertex)), all.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &propIbo);
    // The vertex array is already bound and so remembers this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, propIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PropVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PropVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PropVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PropVertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, propInstances);
    const auto istride = static_cast<GLsizei>(sizeof(PropPlace));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(PropPlace, place)));
    // A divisor of 1 moves to the next place once per prop instead of once per corner. The array
    // remembers the buffer's name, so drawProps can fill the buffer anew without setting the
    // attributes again.
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(PropPlace, turn)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
    sortIntoCells(veg);
  }

  void sortIntoCells(const Vegetation& veg) {
    // No cells are left then, and drawProps returns before drawing.
    if (veg.instances.empty()) return;
    Vec2 lo(1e9f), hi(-1e9f);
    for (const PropInstance& p : veg.instances) {
      lo = glm::min(lo, Vec2(p.position.x, p.position.z));
      hi = glm::max(hi, Vec2(p.position.x, p.position.z));
    }
    // The extra cell holds props right on the far border: a span of 48 m gives 48 / 24 + 1 = 3
    // cells, and a prop at 48 falls into number 2.
    const int across = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kPropCell)) + 1);
    const int down = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / kPropCell)) + 1);
    cells.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), Cell{});
    for (Cell& c : cells) {
      c.byKind.assign(veg.kinds.size(), {});
      c.keeps.assign(veg.kinds.size(), {});
    }
    std::vector<const PropInstance*> order;
    // A kind outside the list would index past it, and turning a position that is not finite into
    // a cell number is undefined, so such props are left out.
    for (const PropInstance& p : veg.instances)
      if (p.kind >= 0 && p.kind < static_cast<int>(veg.kinds.size()) && std::isfinite(p.position.x) &&
          std::isfinite(p.position.z))
        order.push_back(&p);
    // Sorting once, before the split, leaves the list of every kind in every cell ordered by
    // `keep`, as the search in drawProps requires. Stable, so equal ones stay in the component's
    // order.
    std::stable_sort(order.begin(), order.end(), [](const PropInstance* a, const PropInstance* b) { return a->keep < b->keep; });
    for (const PropInstance* p : order) {
      const int cx = std::clamp(static_cast<int>((p->position.x - lo.x) / kPropCell), 0, across - 1);
      const int cz = std::clamp(static_cast<int>((p->position.z - lo.y) / kPropCell), 0, down - 1);
      Cell& c = cells[static_cast<std::size_t>(cz * across + cx)];
      const float yaw = glm::radians(p->yaw);
      c.byKind[static_cast<std::size_t>(p->kind)].push_back(
          {Vec4(p->position, p->scale), Vec4(std::cos(yaw), std::sin(yaw), p->shade, 0.0f)});
      // Must be added along with the place above, or the count found in `keeps` would cut `byKind`
      // at the wrong prop.
      c.keeps[static_cast<std::size_t>(p->kind)].push_back(p->keep);
      // Props reach up to about 12 m and 4 m sideways at their largest.
      c.lo = glm::min(c.lo, p->position - Vec3(4.0f * p->scale, 0.5f, 4.0f * p->scale));
      // The reach grows with the scale: at scale 2 the box extends 24 m up and 8 m to each side of
      // the prop's foot.
      c.hi = glm::max(c.hi, p->position + Vec3(4.0f * p->scale, 12.0f * p->scale, 4.0f * p->scale));
    }
    std::erase_if(cells, [](const Cell& c) { return c.lo.x > c.hi.x; });
  }

  // ---- per frame ----

  void useLighting(const Program& p, const Vec3& eye, const Mat4& viewProj) const {
    // Comes first, since glUniform calls act on the program in use. The lighting applied is what
    // setLighting stored last.
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    p.lighting.apply(shared, litEverywhere);
    p.lighting.setEye(eye);
  }

  void drawGround(const Terrain& t, const Vec3& eye, const Mat4& viewProj, const ViewVolume& volume) {
    // The field is compared as well, because a terrain can be given a new one while the component
    // stays the same. Building here, at the first draw, also gives drawWater its buffers.
    if (terrain != &t || field != t.field.get()) buildTerrain(t);
    if (chunks.empty()) return;
    useLighting(ground, eye, viewProj);
    const TerrainLook& look = t.look;
    glUniform3fv(uGrass, 1, glm::value_ptr(Vec3(look.grass)));
    glUniform3fv(uDirt, 1, glm::value_ptr(Vec3(look.dirt)));
    glUniform3fv(uRock, 1, glm::value_ptr(Vec3(look.rock)));
    glUniform3fv(uSand, 1, glm::value_ptr(Vec3(look.sand)));
    glUniform3fv(uSnow, 1, glm::value_ptr(Vec3(look.snow)));
    glUniform1f(uSnowLine, look.snowLine);
    glUniform1f(uRockSlope, look.rockSlope);
    const bool wet = field->hasWater();
    // Without water both heights lie a million metres down, so the shader's sand share and its
    // darkening under water come out as 0.
    glUniform1f(uSandTop, wet ? field->waterLevel() + look.sandBand : -1e6f);
    glUniform1f(uWaterLine, wet ? field->waterLevel() : -1e6f);
    // The shader divides by it, so it is kept above zero.
    glUniform1f(uDetailScale, std::max(look.detailScale, 0.1f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, detail);
    glUniform1i(uDetailTexture, 0);
    // Nearest chunks first, so the far ones behind hills are mostly rejected before shading.
    struct Shown {
      float distance;
      const Chunk* chunk;
    };
    std::vector<Shown> shown;
    for (const Chunk& c : chunks) {
      if (!volume.touchesBox(c.lo, c.hi)) continue;
      // Measured to the nearest point of the box, so a chunk the camera stands over has distance 0
      // and the finest detail.
      shown.push_back({distanceToBox(eye, c.lo, c.hi), &c});
    }
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.distance < b.distance; });
    // Each level reaches twice as far as the one before. With a detailDistance of 60: level 0 up
    // to 60 m, 1 up to 120, 2 up to 240, 3 beyond.
    const float step = std::max(t.detailDistance, 1.0f);
    for (const Shown& s : shown) {
      int d = 0;
      while (d + 1 < kDetails && s.distance > step * static_cast<float>(1 << d)) ++d;
      glBindVertexArray(s.chunk->vao);
      glDrawElements(GL_TRIANGLES, detailCount[static_cast<std::size_t>(d)], GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(detailOffset[static_cast<std::size_t>(d)]));
      ++chunksDrawn;
    }
  }

  void drawProps(const Vegetation& veg, const Vec3& eye, const Mat4& viewProj, const ViewVolume& volume, bool mirrored,
                 bool depthOnly = false) {
    // The version tells when the same component has changed what it holds.
    if (vegetation != &veg || vegetationVersion != veg.version()) buildProps(veg);
    if (cells.empty() || density <= 0.0f) return;
    struct Shown {
      float distance;
      const Cell* cell;
    };
    std::vector<Shown> shown;
    for (const Cell& c : cells) {
      const float d = distanceToBox(eye, c.lo, c.hi);
      // Too far or out of view, the whole cell goes at once, without a look at its props.
      if (d > maxDistance || !volume.touchesBox(c.lo, c.hi)) continue;
      shown.push_back({d, &c});
    }
    // The order carries over into the batches, so near props are drawn before those they hide.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.distance < b.distance; });
    for (auto& b : batches)
      for (auto& lod : b) lod.clear();
    for (const Shown& s : shown) {
      const Vec3 middle = 0.5f * (s.cell->lo + s.cell->hi);
      // The nearest point decides whether a cell is drawn, its middle which mesh it gets. The
      // whole cell uses one mesh.
      const float centre = glm::length(middle - eye);
      for (std::size_t k = 0; k < s.cell->byKind.size(); ++k) {
        const auto& places = s.cell->byKind[k];
        if (places.empty() || s.distance > std::min(drawDistance[k], maxDistance)) continue;
        const auto& keeps = s.cell->keeps[k];
        // The lists rise by `keep`, so thinning takes a front part of them: with a density of 0.5,
        // keeps of 0.1, 0.4, 0.5 and 0.9 leave the first two. The same props stay from frame to
        // frame.
        const auto kept = static_cast<std::size_t>(std::lower_bound(keeps.begin(), keeps.end(), density) - keeps.begin());
        // With a farDistance of 40 m: near mesh up to 40, far mesh up to 100, farthest mesh
        // beyond.
        const int lod = centre > 2.5f * farDistance[k] ? 2 : centre > farDistance[k] ? 1 : 0;
        auto& batch = batches[k][static_cast<std::size_t>(lod)];
        batch.insert(batch.end(), places.begin(), places.begin() + static_cast<std::ptrdiff_t>(kept));
      }
    }
    // The shadow map needs depth alone, so no lights are set.
    if (depthOnly) {
      glUseProgram(propDepth.id);
      glUniformMatrix4fv(propDepth.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    } else {
      useLighting(props, eye, viewProj);
    }
    glEnable(GL_CULL_FACE);
    // A mirrored view turns the corner order round; without the swap the fronts would be culled
    // and the insides shown.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(propVao);
    // Nearer levels go first for all kinds, so what stands in front is mostly in the depth buffer
    // before the far props come.
    for (int lod = 0; lod < kPropDetails; ++lod)
      for (std::size_t k = 0; k < batches.size(); ++k) {
        const auto& batch = batches[k][static_cast<std::size_t>(lod)];
        const PropMesh& mesh = propMeshes[k][static_cast<std::size_t>(lod)];
        if (batch.empty() || mesh.count == 0) continue;
        glBindBuffer(GL_ARRAY_BUFFER, propInstances);
        // Replaces the buffer's whole contents per batch. GL can hand out fresh storage for that
        // instead of waiting for the draw before to finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(PropPlace)), batch.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(mesh.offset),
                                static_cast<GLsizei>(batch.size()));
        propsDrawn += static_cast<int>(batch.size());
      }
    // Back to no culling, which the ground's skirts and whatever draws next rely on.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  }
};

TerrainDrawer::TerrainDrawer() = default;
// Defined here, where Gl is a complete type: destroying gl_ needs its destructor.
TerrainDrawer::~TerrainDrawer() = default;

// gl_ is set only once everything has been built; after a failure it stays as it was, and the
// methods below do nothing while it is empty.
bool TerrainDrawer::init() {
  auto gl = std::make_unique<Gl>();
  if (!gl->build()) return false;
  gl_ = std::move(gl);
  return true;
}

// Deletes the GL objects through ~Gl, so it has to run while the context is current. A second call
// does nothing.
void TerrainDrawer::shutdown() { gl_.reset(); }

int TerrainDrawer::chunksDrawn() const { return gl_ ? gl_->chunksDrawn : 0; }
int TerrainDrawer::propsDrawn() const { return gl_ ? gl_->propsDrawn : 0; }

void TerrainDrawer::beginFrame(Engine& engine) {
  if (!gl_) return;
  Gl& g = *gl_;
  // The counts add up over all cameras drawn until the next beginFrame.
  g.chunksDrawn = g.propsDrawn = 0;
  // Cleared before the search, so a component that has gone or been disabled since the last frame
  // is not drawn again.
  g.shownTerrain = nullptr;
  g.shownVegetation = nullptr;
  // The first one that is enabled and has a field large enough for one chunk wins; others are
  // ignored.
  for (Terrain* t : engine.live<Terrain>())
    if (t->enabled() && t->field && t->field->columns() > kChunk && t->field->rows() > kChunk) {
      g.shownTerrain = t;
      break;
    }
  for (Vegetation* v : engine.live<Vegetation>())
    if (v->enabled()) {
      g.shownVegetation = v;
      break;
    }
  // Frees the buffers once nothing is shown, which also forgets the old address before another
  // component could turn up at it.
  if (!g.shownTerrain && g.terrain) g.dropTerrain();
  if (!g.shownVegetation && g.vegetation) g.dropProps();
  // The light and fog values keep last frame's state; the draw calls check the two shown pointers
  // before using them.
  if (!g.shownTerrain && !g.shownVegetation) return;
  const RenderSettings& settings = RenderSettings::of(engine);
  g.ambient = Vec3(settings.ambientLight);
  g.fog = settings.fog;
  g.fogColor = Vec3(settings.fogColor);
  g.fogDensity = settings.fogDensity;
  g.density = std::clamp(settings.vegetationDensity, 0.0f, 1.0f);
  // A negative setting counts as 0. Fog can lower the limit further: with a draw distance of 400
  // and a density of 0.01 it becomes 2 / 0.01 = 200 m.
  g.maxDistance = std::max(settings.drawDistance, 0.0f);
  // Past where the fog hides everything (under 2 % of the colour left) nothing is worth drawing.
  if (settings.fog && settings.fogDensity > 0.0f) g.maxDistance = std::min(g.maxDistance, 2.0f / settings.fogDensity);
  g.time = static_cast<float>(engine.time().time);
  g.lights.clear();
  for (Light* light : engine.live<Light>()) {
    if (!light->enabled() || static_cast<int>(g.lights.size()) == kMaxLights) continue;
    // A negative intensity counts as 0 and does not take light away.
    const Vec3 color = Vec3(light->color) * std::max(light->intensity, 0.0f);
    const Vec3 beam = light->transform().forward();
    if (light->type == LightType::Directional) {
      g.lights.push_back({Vec4(beam, 0.0f), color, Vec4(0, 0, 0, -2.0f), 1.0f});
    } else {
      // spotAngle spans the whole cone, so half of it is measured from the beam: 60 degrees give
      // cos 30 = 0.87.
      const float cone = light->type == LightType::Spot ? std::cos(glm::radians(light->spotAngle * 0.5f)) : -2.0f;
      g.lights.push_back({Vec4(light->transform().position(), 1.0f), color, Vec4(beam, cone), std::max(light->range, 0.01f)});
    }
  }
}

void TerrainDrawer::drawSolid(const Camera& camera, const Mat4& view, const Mat4& viewProj) {
  if (!gl_) return;
  Gl& g = *gl_;
  const Vec3 eye = camera.transform().position();
  const ViewVolume volume(viewProj);
  // A view that only turns and moves has the determinant 1; a reflection makes it negative.
  const bool mirrored = glm::determinant(glm::mat3(view)) < 0.0f;
  // Drawing the props first leaves culling switched off for the ground, whose skirts need that.
  if (g.shownVegetation && sees(camera, *g.shownVegetation)) g.drawProps(*g.shownVegetation, eye, viewProj, volume, mirrored);
  if (g.shownTerrain && sees(camera, *g.shownTerrain)) g.drawGround(*g.shownTerrain, eye, viewProj, volume);
  // With no array bound, later code that binds an index buffer cannot change the one remembered by
  // the last array drawn.
  glBindVertexArray(0);
  glUseProgram(0);
}

void TerrainDrawer::setLighting(const FrameLighting& lighting, GLuint litEverywhere) {
  if (!gl_) return;
  // Kept until the next call. It must be set before drawSolid and drawWater; drawShadowCasters
  // uses none of it.
  gl_->shared = lighting;
  gl_->litEverywhere = litEverywhere;
}

void TerrainDrawer::drawShadowCasters(const Camera& camera, const Mat4& sunViewProj) {
  if (!gl_) return;
  Gl& g = *gl_;
  if (!g.shownVegetation || !sees(camera, *g.shownVegetation)) return;
  // The count is put back afterwards, so propsDrawn tells what the cameras drew, without the
  // shadow pass.
  const int props = g.propsDrawn;
  // Seen from the camera, so the same props are thinned and cut at the draw distance as on screen.
  g.drawProps(*g.shownVegetation, camera.transform().position(), sunViewProj, ViewVolume(sunViewProj), false, true);
  g.propsDrawn = props;
  glBindVertexArray(0);
  glUseProgram(0);
}

void TerrainDrawer::drawWater(const Camera& camera, const Mat4& viewProj) {
  if (!gl_) return;
  Gl& g = *gl_;
  // The water's buffers are made by drawGround, so drawSolid must have drawn this terrain first;
  // until then g.terrain is another one or null.
  if (!g.shownTerrain || !sees(camera, *g.shownTerrain) || g.terrain != g.shownTerrain || g.waterCount == 0) return;
  const Vec3 eye = camera.transform().position();
  g.useLighting(g.water, eye, viewProj);
  glUniform4fv(g.uWaterColor, 1, glm::value_ptr(g.shownTerrain->look.water));
  glUniform1f(g.uWaterTime, g.time);
  // Used when no directional light was collected: black, so it adds nothing, but with a direction
  // that normalize can handle.
  Vec3 sunDir(0.3f, 0.8f, 0.2f), sunColor(0.0f);
  for (const DrawLight& l : g.lights)
    if (l.position.w == 0.0f) {
      // The list holds the way the light travels, while the shader wants the way towards the sun.
      sunDir = -Vec3(l.position);
      sunColor = l.color;
      break;
    }
  glUniform3fv(g.uSunDir, 1, glm::value_ptr(glm::normalize(sunDir)));
  glUniform3fv(g.uSunColor, 1, glm::value_ptr(sunColor));
  // The surface is see-through, so it is tested against depth but does not write any, and things
  // drawn later behind it still show. Writing has to be turned on again below, because the mask
  // also stops glClear from clearing the depth.
  glDepthMask(GL_FALSE);
  glBindVertexArray(g.waterVao);
  glDrawArrays(GL_TRIANGLES, 0, g.waterCount);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace eng::window
