// Reading .glb files with tinygltf into models: the container's chunks are checked before the
// library sees them, every accessor is checked against its buffer before it is read, and the
// meshes' levels of detail and corner order are made with meshoptimizer.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <meshoptimizer.h>

#include "platform/assets.h"
#include "platform/render/Model.h"

// The library's reader lives in this file only. It reads no files itself (a model's buffers and
// pictures are inside the .glb) and decodes pictures through the callback below.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wtype-limits"
#endif
#include <tiny_gltf.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#ifdef DINO_MODEL_PICTURES
#include <stb_image.h>
#endif

namespace eng {
namespace {

// This is 1,048,576, well below 2^24, so each valid corner number passes exactly through the float
// that readComponent returns.
constexpr std::size_t kMaxCorners = 1u << 20;    // per primitive
// 6,291,456 numbers, enough for 2,097,152 triangles.
constexpr std::size_t kMaxIndices = 3u << 21;    // per primitive
// Applies to key times; readClips allows three times as many values, since a cubic spline stores
// three per key.
constexpr std::size_t kMaxKeys = 1u << 18;       // per channel
// At four bytes a pixel, the largest picture takes 16 MiB once decoded. The error text in
// decodePicture spells the number out, so change both together.
constexpr int kMaxPictureSide = 2048;

// A reason the file cannot be used; caught once, at the top, and turned into the error line.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being marked noreturn lets callers use it as a guard: the code after a refused check can rely on
// the check having held.
[[noreturn]] void refuse(const std::string& what) { throw Refusal(what); }

// Puts the number together byte by byte, lowest first, so neither the machine's byte order nor the
// alignment of `p` matters. The bytes 10 27 00 00 (hex) give 10000. The caller must know that four
// bytes are there.
std::uint32_t word(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}

// The container: a 12-byte header, a JSON chunk, and an optional binary chunk.
void checkContainer(const std::uint8_t* bytes, std::size_t size) {
  // 20 bytes are the 12-byte header and the JSON chunk's own 8-byte length and type, so the fixed
  // reads up to bytes + 16 below stay inside the buffer.
  if (size < 20) refuse("truncated: " + std::to_string(size) + " bytes is less than a .glb header");
  if (std::memcmp(bytes, "glTF", 4) != 0) refuse("not a glTF binary file (no \"glTF\" at its start)");
  if (word(bytes + 4) != 2) refuse("glTF version " + std::to_string(word(bytes + 4)) + ", only version 2 is read");
  // Lengths are widened to 64 bits so that adding 20 or 8 to a 32-bit length from the file cannot
  // wrap round and slip past a check.
  const std::uint64_t total = word(bytes + 8);
  // Only a file shorter than its header says is refused. Extra bytes after the stated end are
  // accepted, and the later checks measure against the stated total.
  if (total > size) refuse("truncated: the header says " + std::to_string(total) + " bytes, the file has " + std::to_string(size));
  const std::uint64_t jsonLength = word(bytes + 12);
  if (word(bytes + 16) != 0x4E4F534Au) refuse("the first chunk is not the JSON chunk");
  if (20 + jsonLength > total) refuse("truncated: the JSON chunk runs past the end of the file");
  // Chunks start on multiples of four, so the JSON length is rounded up: 21 bytes of JSON put the
  // next chunk at 20 + 24 = 44. With no room for another 8-byte chunk header, the file simply has
  // no binary chunk.
  const std::uint64_t next = 20 + ((jsonLength + 3) & ~std::uint64_t{3});
  if (next + 8 <= total) {
    const std::uint64_t binLength = word(bytes + next);
    if (next + 8 + binLength > total) refuse("truncated: the binary chunk runs past the end of the file");
  }
  // The JSON must at least open as an object; the library reports the rest.
  std::size_t i = 20;
  while (i < 20 + jsonLength && std::isspace(bytes[i])) ++i;
  if (i == 20 + jsonLength || bytes[i] != '{') refuse("bad JSON chunk: it does not hold a JSON object");
}

// Called by the glTF reader for each picture while it parses. Returning false makes the load fail,
// and the text added to `err` ends up in the error line of loadModelBytes.
bool decodePicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
#ifdef DINO_MODEL_PICTURES
  int w = 0, h = 0, channels = 0;
  // The size is read from the picture's header first, so an oversized one is turned down before
  // its pixels are decoded.
  if (size <= 0 || !stbi_info_from_memory(bytes, size, &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxPictureSide ||
      h > kMaxPictureSide) {
    if (err) *err += "picture " + std::to_string(index) + " is not a PNG or JPEG of at most 2048 pixels a side; ";
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds, while `channels` still reports the file's
  // own count. That is why `component` is set to 4 below and not to `channels`.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) {
    if (err) *err += "picture " + std::to_string(index) + " does not decode; ";
    return false;
  }
  image->width = w;
  image->height = h;
  // readMaterials takes a picture only with 4 components of 8 bits and a matching byte count, so
  // these fields have to agree with the pixels assigned below.
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
#else
  (void)image, (void)index, (void)err, (void)bytes, (void)size;
  return true;  // this build draws no pictures: the material's colour alone shows
#endif
}

// ---- accessors --------------------------------------------------------------------------------

int componentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// An unlisted component type gives 0, and Reader::floats refuses it before the size is used for a
// stride.
std::size_t bytesOf(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Gives one stored number as a float. Normalized integers are scaled to 0..1 when unsigned and
// -1..1 when signed; 32-bit integers are converted without scaling. The caller has checked that
// the bytes lie inside the buffer.
float readComponent(const std::uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // Copied rather than read through a cast pointer, since the address inside the file's buffer
      // need not be aligned for a float.
      std::memcpy(&f, p, 4);
      // An infinity or NaN becomes 0 here, so it cannot spread into bounds, normals or matrices.
      return std::isfinite(f) ? f : 0.0f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : static_cast<float>(*p);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<std::int8_t>(*p);
      // The signed range has one more step below zero than above: -128 / 127 is about -1.008, so
      // it is held at -1.
      return normalized ? std::max(v / 127.0f, -1.0f) : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(v);
    }
    default: return 0.0f;
  }
}

// Turns accessor numbers from the file into plain arrays. Each read goes through accessor(), which
// checks the index, and then span(), which checks the byte range, before any element is touched.
// It keeps only a reference, so the tinygltf model must outlive it.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& m) : m_(m) {}

  // The accessor's elements as floats, `width` to an element (fewer components are padded with 0).
  // `what` names it in an error.
  std::vector<float> floats(int index, int width, const std::string& what, std::size_t limit) const {
    const tinygltf::Accessor& a = accessor(index, what);
    const int components = componentsOf(a.type);
    const std::size_t size = bytesOf(a.componentType);
    if (components == 0 || size == 0) refuse(what + ": accessor " + std::to_string(index) + " has an unknown type");
    if (components > width) refuse(what + ": accessor " + std::to_string(index) + " has " + std::to_string(components) + " components, at most " + std::to_string(width) + " fit");
    // The count comes from the file, so it is held to the limit before memory is set aside for it.
    if (a.count > limit) refuse(what + ": accessor " + std::to_string(index) + " has " + std::to_string(a.count) + " elements, more than " + std::to_string(limit));
    std::vector<float> out(a.count * static_cast<std::size_t>(width), 0.0f);
    // span() works with count - 1, which would wrap for an empty accessor, so empty ones return
    // before it.
    if (a.count == 0) return out;
    const std::uint8_t* base = nullptr;
    std::size_t stride = 0;
    span(a, index, components * size, what, base, stride);
    // Elements are `stride` bytes apart in the file but `width` floats apart in the result. With
    // three components read at width 4, element 2 fills out[8] to out[10] and out[11] keeps its 0.
    for (std::size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < components; ++c)
        out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
            readComponent(base + i * stride + static_cast<std::size_t>(c) * size, a.componentType, a.normalized);
    return out;
  }

  // Each number is checked against the corner count here, so makeDetails and the normal building
  // in primitiveOf can index the corners without checks of their own.
  std::vector<std::uint32_t> indices(int index, std::size_t corners, const std::string& what) const {
    const tinygltf::Accessor& a = accessor(index, what);
    if (a.type != TINYGLTF_TYPE_SCALAR ||
        (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
         a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
      refuse(what + ": accessor " + std::to_string(index) + " is not a list of unsigned corner numbers");
    if (a.count > kMaxIndices) refuse(what + ": more than " + std::to_string(kMaxIndices) + " corner numbers");
    std::vector<std::uint32_t> out(a.count);
    if (a.count == 0) return out;
    const std::size_t size = bytesOf(a.componentType);
    const std::uint8_t* base = nullptr;
    std::size_t stride = 0;
    span(a, index, size, what, base, stride);
    for (std::size_t i = 0; i < a.count; ++i) {
      const auto v = static_cast<std::uint32_t>(readComponent(base + i * stride, a.componentType, false));
      if (v >= corners) refuse(what + ": corner number " + std::to_string(v) + " beyond the " + std::to_string(corners) + " corners");
      out[i] = v;
    }
    return out;
  }

  int components(int index, const std::string& what) const { return componentsOf(accessor(index, what).type); }

 private:
  // Every public read starts here, so a negative index, one past the end or a sparse accessor
  // becomes a refusal naming `what`.
  const tinygltf::Accessor& accessor(int index, const std::string& what) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
      refuse(what + ": bad accessor index " + std::to_string(index) + " (the file has " + std::to_string(m_.accessors.size()) + ")");
    const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) refuse(what + ": accessor " + std::to_string(index) + " is sparse, which is not read");
    return a;
  }

  // Where the accessor's first element starts and how far apart elements are, checked to lie
  // wholly inside its buffer.
  void span(const tinygltf::Accessor& a, int index, std::size_t element, const std::string& what, const std::uint8_t*& base,
            std::size_t& stride) const {
    const std::string name = what + ": accessor " + std::to_string(index);
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
      refuse(name + " has a bad buffer view index " + std::to_string(a.bufferView));
    const tinygltf::BufferView& v = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_.buffers.size())
      refuse(name + ": its buffer view has a bad buffer index " + std::to_string(v.buffer));
    const std::vector<unsigned char>& data = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
    // A stride of 0 in the file means the elements are packed, so the element's own size is used.
    stride = v.byteStride > 0 ? v.byteStride : element;
    if (stride < element) refuse(name + ": its elements overlap (stride " + std::to_string(stride) + ")");
    // An accessor's offset counts from its buffer view and the view's offset from the buffer,
    // hence the sum.
    const std::uint64_t start = static_cast<std::uint64_t>(v.byteOffset) + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride. Ten 12-byte elements 32 bytes
    // apart end at start + 9 * 32 + 12 = start + 300.
    const std::uint64_t end = start + static_cast<std::uint64_t>(stride) * (a.count - 1) + element;
    // The accessor must fit its view as well as the buffer; otherwise it could read bytes that
    // belong to another view.
    if (a.byteOffset + static_cast<std::uint64_t>(stride) * (a.count - 1) + element > v.byteLength ||
        static_cast<std::uint64_t>(v.byteOffset) + v.byteLength > data.size() || end > data.size())
      refuse(name + " reads past the end of its buffer");
    base = data.data() + start;
  }

  const tinygltf::Model& m_;
};

// ---- meshes -----------------------------------------------------------------------------------

Vec4 vec4Of(const std::vector<double>& v, Vec4 fallback) {
  for (std::size_t i = 0; i < 4 && i < v.size(); ++i) fallback[static_cast<int>(i)] = std::isfinite(v[i]) ? static_cast<float>(v[i]) : 0.0f;
  return fallback;
}

// Absent is -2 and not -1, so that an index of -1 written in the file still reaches Reader and is
// refused as bad, instead of passing for a missing attribute.
int attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -2 : it->second;
}

// The corners the coarsest level uses come first, then those the next finer level adds, and so
// on: each level's corner numbers then stay below its own count, and the software renderer, which
// transforms every corner in the range a draw's numbers span, transforms only that level's.
void orderCornersByDetail(ModelPrimitive& p) {
  // Marks corners without a new number yet. Real numbers stay far below it, as kMaxCorners limits
  // them.
  constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> remap(p.vertices.size(), kUnset);
  std::uint32_t next = 0;
  // Numbers are handed out on first use, coarsest level first. If that level uses corners 4, 1, 2
  // they become 0, 1, 2; a finer level adding corner 0 makes it 3.
  for (int d = kModelDetails - 1; d >= 0; --d)
    for (std::uint32_t& i : p.indices[static_cast<std::size_t>(d)]) {
      if (remap[i] == kUnset) remap[i] = next++;
    }
  // Corners no triangle uses go to the end. They still need a number, because the copy below
  // writes through remap for every corner.
  for (std::uint32_t& r : remap)
    if (r == kUnset) r = next++;
  std::vector<ModelVertex> ordered(p.vertices.size());
  for (std::size_t i = 0; i < remap.size(); ++i) ordered[remap[i]] = p.vertices[i];
  p.vertices = std::move(ordered);
  // All levels index the same corner array, so all of them have to be renumbered along with it.
  for (auto& level : p.indices)
    for (std::uint32_t& i : level) i = remap[i];
}

// Levels of detail: the modelled triangles in the order the vertex cache likes, then simplified
// sets at about a half, a quarter and a twentieth. Corners that share a place but not a normal (a
// flat-shaded rock) are joined while simplifying, so their seams do not hold the mesh back; a
// mesh that still will not simplify far enough with its borders kept is simplified without that
// care. A level never has more triangles than the one before it.
void makeDetails(ModelPrimitive& p) {
  std::vector<std::uint32_t>& full = p.indices[0];
  const std::size_t corners = p.vertices.size();
  meshopt_optimizeVertexCache(full.data(), full.data(), full.size(), corners);
  // Points into p.vertices, so the corners must not be moved or resized until the loop is done;
  // orderCornersByDetail replaces the array only after that.
  const auto* positions = reinterpret_cast<const float*>(&p.vertices[0].position);
  std::vector<std::uint32_t> joined(full.size());
  // Only the position bytes are compared, so corners that differ in normal, colour or uv but share
  // a place get one number. Level 0 keeps its own corners; the joined list feeds only the coarser
  // levels.
  meshopt_generateShadowIndexBuffer(joined.data(), full.data(), full.size(), positions, corners, sizeof(Vec3), sizeof(ModelVertex));
  for (int d = 1; d < kModelDetails; ++d) {
    const std::vector<std::uint32_t>& finer = p.indices[static_cast<std::size_t>(d) - 1];
    // The divisors are 2, 4 and 20.
    const std::size_t divisor = d == 3 ? 20 : std::size_t{1} << d;
    // Rounds down to whole triangles and never below one. For 1000 triangles (3000 numbers) the
    // targets are 1500, 750 and 150; for 10 triangles they are 15, 6 and 3.
    const std::size_t target = std::max<std::size_t>(full.size() / divisor, 3) / 3 * 3;
    // Sized for the full input, since the simplifier may write that much before it settles on its
    // result; it is cut to `n` afterwards.
    std::vector<std::uint32_t> out(full.size());
    float error = 0.0f;
    // Every level is simplified from the full joined mesh and not from the level before, so errors
    // do not pile up from level to level.
    std::size_t n = meshopt_simplify(out.data(), joined.data(), joined.size(), positions, corners, sizeof(ModelVertex), target,
                                     0.05f, 0, &error);
    // Up to half over the target is accepted. With a target of 150 numbers, 225 is kept and 228
    // goes to the rougher method.
    if (n > target + target / 2)
      n = meshopt_simplifySloppy(out.data(), joined.data(), joined.size(), positions, corners, sizeof(ModelVertex), target, 0.1f,
                                 &error);
    // A result with no triangle left, or no smaller than the finer level, is replaced by a copy of
    // that level. Each level thus stays drawable and none grows.
    if (n < 3 || n >= finer.size()) {
      p.indices[static_cast<std::size_t>(d)] = finer;
      continue;
    }
    out.resize(n);
    meshopt_optimizeVertexCache(out.data(), out.data(), out.size(), corners);
    p.indices[static_cast<std::size_t>(d)] = std::move(out);
  }
  // Must come last, since it renumbers the corners that every level refers to.
  orderCornersByDetail(p);
}

// Builds one piece in the file's own frame: corners and their attributes first, then triangles,
// then any missing normals, then the levels of detail. The order matters because makeDetails
// shuffles the corners, after which the file's arrays no longer line up with them. `what` starts
// each error text.
ModelPrimitive primitiveOf(const Reader& r, const tinygltf::Primitive& src, const std::string& what, int materials) {
  ModelPrimitive p;
  p.material = src.material >= 0 && src.material < materials ? src.material : -1;
  if (src.material >= materials) refuse(what + ": bad material index " + std::to_string(src.material));
  const int position = attribute(src, "POSITION");
  if (position == -2) refuse(what + " has no POSITION");
  const std::vector<float> pos = r.floats(position, 3, what + " POSITION", kMaxCorners);
  const std::size_t corners = pos.size() / 3;
  p.vertices.resize(corners);
  for (std::size_t i = 0; i < corners; ++i) p.vertices[i].position = Vec3(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]);
  // An attribute the file lacks gives an empty list, and the corner keeps the default of
  // ModelVertex. One that is there must have exactly one value per corner, so the loop below can
  // index it freely.
  auto perCorner = [&](const char* name, int width) {
    const int index = attribute(src, name);
    if (index == -2) return std::vector<float>{};
    std::vector<float> v = r.floats(index, width, what + " " + name, kMaxCorners);
    if (v.size() / static_cast<std::size_t>(width) != corners)
      refuse(what + " " + name + " has " + std::to_string(v.size() / static_cast<std::size_t>(width)) + " values for " +
             std::to_string(corners) + " corners");
    return v;
  };
  const std::vector<float> normals = perCorner("NORMAL", 3), colors = perCorner("COLOR_0", 4), uvs = perCorner("TEXCOORD_0", 2),
                           joints = perCorner("JOINTS_0", 4), weights = perCorner("WEIGHTS_0", 4);
  // A colour of three components is opaque (its padding would read a 0 alpha).
  const int colorIndex = attribute(src, "COLOR_0");
  const bool threeColours = colorIndex >= 0 && r.components(colorIndex, what) == 3;
  for (std::size_t i = 0; i < corners; ++i) {
    ModelVertex& v = p.vertices[i];
    if (!normals.empty()) {
      const Vec3 n(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
      const float len = glm::length(n);
      // A normal too short to have a direction becomes straight up rather than a division by
      // nearly zero.
      v.normal = len > 1e-8f ? n / len : Vec3(0, 1, 0);
    }
    if (!colors.empty()) v.color = Vec4(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], threeColours ? 1.0f : colors[i * 4 + 3]);
    if (!uvs.empty()) v.uv = Vec2(uvs[i * 2], uvs[i * 2 + 1]);
    if (!joints.empty() && !weights.empty()) {
      v.joints = Vec4(joints[i * 4], joints[i * 4 + 1], joints[i * 4 + 2], joints[i * 4 + 3]);
      // Negative weights count as none before the sum is taken.
      Vec4 w = glm::max(Vec4(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]), Vec4(0.0f));
      const float sum = w.x + w.y + w.z + w.w;
      // Weights are scaled to sum to 1: (2, 6, 0, 0) becomes (0.25, 0.75, 0, 0), and the sort
      // below then puts 0.75 first. A corner with no weight at all follows its first joint fully.
      v.weights = sum > 1e-6f ? w / sum : Vec4(1, 0, 0, 0);
      // Heaviest first: far off only the first joint bends the corner.
      for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
          if (v.weights[b] > v.weights[a]) {
            std::swap(v.weights[a], v.weights[b]);
            // Joint numbers travel with their weights, or the corner would follow the wrong bone.
            std::swap(v.joints[a], v.joints[b]);
          }
    }
  }
  p.skinned = !joints.empty() && !weights.empty();
  if (src.indices >= 0) {
    p.indices[0] = r.indices(src.indices, corners, what + " indices");
  } else {
    // Without an index list the corners are taken in file order, three to a triangle.
    p.indices[0].resize(corners);
    for (std::size_t i = 0; i < corners; ++i) p.indices[0][i] = static_cast<std::uint32_t>(i);
  }
  // Drops a last incomplete triangle, so 8 numbers become 6. The code after this counts on whole
  // triangles.
  p.indices[0].resize(p.indices[0].size() / 3 * 3);
  // Normals missing: flat ones from the faces, shared where corners are.
  if (normals.empty()) {
    std::vector<Vec3> sum(corners, Vec3(0.0f));
    for (std::size_t t = 0; t + 2 < p.indices[0].size(); t += 3) {
      const std::uint32_t a = p.indices[0][t], b = p.indices[0][t + 1], c = p.indices[0][t + 2];
      // The cross product is left at its full length, twice the triangle's area, so larger faces
      // weigh more in a shared corner's normal.
      const Vec3 n = glm::cross(p.vertices[b].position - p.vertices[a].position, p.vertices[c].position - p.vertices[a].position);
      sum[a] += n, sum[b] += n, sum[c] += n;
    }
    for (std::size_t i = 0; i < corners; ++i) {
      const float len = glm::length(sum[i]);
      p.vertices[i].normal = len > 1e-12f ? sum[i] / len : Vec3(0, 1, 0);
    }
  }
  // With no triangles the coarser levels stay empty as well, and makeDetails is not given an empty
  // corner list.
  if (!p.indices[0].empty()) makeDetails(p);
  return p;
}

// ---- the node tree ----------------------------------------------------------------------------

NodeTransform restOf(const tinygltf::Node& n) {
  NodeTransform t;
  if (n.matrix.size() == 16) {
    Mat4 m(1.0f);
    // Both glTF and glm store matrices column by column, so the numbers go over without
    // transposing.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + r)]);
    t.translation = Vec3(m[3]);
    // The length of each column is the scale along that axis; dividing it out leaves the turn for
    // quat_cast. The floor of 1e-8 keeps an axis scaled to 0 from dividing by zero.
    t.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    const glm::mat3 rot(Vec3(m[0]) / std::max(t.scale.x, 1e-8f), Vec3(m[1]) / std::max(t.scale.y, 1e-8f),
                        Vec3(m[2]) / std::max(t.scale.z, 1e-8f));
    t.rotation = glm::quat_cast(rot);
  } else {
    if (n.translation.size() == 3) t.translation = Vec3(vec4Of(n.translation, Vec4(0.0f)));
    if (n.scale.size() == 3) t.scale = Vec3(vec4Of(n.scale, Vec4(1.0f)));
    if (n.rotation.size() == 4) {
      const Vec4 q = vec4Of(n.rotation, Vec4(0, 0, 0, 1));
      // The file stores x, y, z, w, while the constructor takes w first.
      const Quat r(q.w, q.x, q.y, q.z);
      const float len = glm::length(r);
      t.rotation = len > 1e-8f ? r / len : Quat(1, 0, 0, 0);
    }
  }
  return t;
}

// Copies the nodes, turns the file's child lists into parent links, and from those builds `order`.
// Later steps use node numbers as they stand in the file, so no node is dropped or moved.
void readNodes(const tinygltf::Model& g, Model& m) {
  const std::size_t count = g.nodes.size();
  m.nodes.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const tinygltf::Node& n = g.nodes[i];
    ModelNode& node = m.nodes[i];
    node.name = n.name;
    node.rest = restOf(n);
    // Only indices that are too high are refused. A negative one means no mesh and is kept, which
    // readDraws tests for.
    if (n.mesh >= static_cast<int>(g.meshes.size())) refuse("node " + std::to_string(i) + " has a bad mesh index " + std::to_string(n.mesh));
    if (n.skin >= static_cast<int>(g.skins.size())) refuse("node " + std::to_string(i) + " has a bad skin index " + std::to_string(n.skin));
    node.mesh = n.mesh;
    node.skin = n.skin;
  }
  for (std::size_t i = 0; i < count; ++i)
    for (int child : g.nodes[i].children) {
      if (child < 0 || static_cast<std::size_t>(child) >= count) refuse("node " + std::to_string(i) + " has a bad child index " + std::to_string(child));
      ModelNode& c = m.nodes[static_cast<std::size_t>(child)];
      // One parent at most per node is what makes the walk below list a node no more than once.
      if (c.parent >= 0 || static_cast<std::size_t>(child) == i) refuse("node " + std::to_string(child) + " hangs from more than one place");
      c.parent = static_cast<int>(i);
    }
  // Parents before children; a node left out lies on a loop.
  std::vector<std::vector<int>> kids(count);
  for (std::size_t i = 0; i < count; ++i)
    if (m.nodes[i].parent >= 0) kids[static_cast<std::size_t>(m.nodes[i].parent)].push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < count; ++i)
    if (m.nodes[i].parent < 0) m.order.push_back(static_cast<int>(i));
  // The list grows while it is walked: each node adds its children behind it, so parents come
  // first at any depth. Nodes on a loop all have a parent, so none of them starts the walk: with 0
  // under 1 and 1 under 0, the order stays empty.
  for (std::size_t k = 0; k < m.order.size(); ++k)
    for (int c : kids[static_cast<std::size_t>(m.order[k])]) m.order.push_back(c);
  if (m.order.size() != count) refuse("the node tree has a loop");
}

// Needs readNodes to have run, since joint nodes are checked against m.nodes. The skin's bounds
// stay empty here and are filled in by measureJoints once corners and draws are known.
void readSkins(const tinygltf::Model& g, const Reader& r, Model& m) {
  for (std::size_t s = 0; s < g.skins.size(); ++s) {
    const tinygltf::Skin& src = g.skins[s];
    const std::string what = "skin " + std::to_string(s);
    if (src.joints.empty()) refuse(what + " has no joints");
    if (src.joints.size() > static_cast<std::size_t>(kMaxJoints))
      refuse(what + " has " + std::to_string(src.joints.size()) + " joints, at most " + std::to_string(kMaxJoints) + " are drawn");
    ModelSkin skin;
    for (int j : src.joints) {
      if (j < 0 || static_cast<std::size_t>(j) >= m.nodes.size()) refuse(what + " names a bad joint node " + std::to_string(j));
      skin.joints.push_back(j);
    }
    // Without matrices in the file each joint gets the identity, so inverseBind has one entry per
    // joint either way.
    skin.inverseBind.assign(skin.joints.size(), Mat4(1.0f));
    if (src.inverseBindMatrices >= 0) {
      const std::vector<float> v = r.floats(src.inverseBindMatrices, 16, what + " inverse bind matrices", kMaxJoints);
      if (v.size() / 16 < skin.joints.size()) refuse(what + " has fewer inverse bind matrices than joints");
      for (std::size_t j = 0; j < skin.joints.size(); ++j)
        for (int c = 0; c < 4; ++c)
          for (int rr = 0; rr < 4; ++rr) skin.inverseBind[j][c][rr] = v[j * 16 + static_cast<std::size_t>(c * 4 + rr)];
    }
    m.skins.push_back(std::move(skin));
  }
}

// Has to run before readMeshes, which checks material numbers against m.materials. Each source
// material gives exactly one entry, so those numbers keep their meaning.
void readMaterials(const tinygltf::Model& g, Model& m) {
  for (const tinygltf::Material& src : g.materials) {
    ModelMaterial mat;
    mat.name = src.name;
    mat.baseColor = vec4Of(src.pbrMetallicRoughness.baseColorFactor, Vec4(1.0f));
    mat.emissive = Vec3(vec4Of(src.emissiveFactor, Vec4(0.0f)));
    mat.doubleSided = src.doubleSided;
    const int texture = src.pbrMetallicRoughness.baseColorTexture.index;
    if (texture >= 0 && static_cast<std::size_t>(texture) < g.textures.size()) {
      const int source = g.textures[static_cast<std::size_t>(texture)].source;
      if (source >= 0 && static_cast<std::size_t>(source) < g.images.size()) {
        const tinygltf::Image& image = g.images[static_cast<std::size_t>(source)];
        // Takes only decoded RGBA pictures of the right size. Anything else, such as a picture
        // left undecoded in a build without pictures, leaves `texture` at -1 and the base colour
        // shows alone.
        if (image.width > 0 && image.height > 0 && image.component == 4 && image.bits == 8 &&
            image.image.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
          mat.texture = static_cast<int>(m.textures.size());
          // The pixels are copied for each material, so two materials using one picture get two
          // entries in m.textures.
          m.textures.push_back({image.width, image.height, image.image});
        }
      }
    } else if (texture >= 0) {
      refuse("material \"" + src.name + "\" has a bad texture index " + std::to_string(texture));
    }
    m.materials.push_back(std::move(mat));
  }
}

// A mesh is added even if all its primitives are skipped, because nodes refer to meshes by their
// number in the file.
void readMeshes(const tinygltf::Model& g, const Reader& r, Model& m) {
  for (std::size_t i = 0; i < g.meshes.size(); ++i) {
    ModelMesh mesh;
    mesh.name = g.meshes[i].name;
    for (std::size_t k = 0; k < g.meshes[i].primitives.size(); ++k) {
      const tinygltf::Primitive& src = g.meshes[i].primitives[k];
      // A mode of -1 means the file gave none, which glTF takes as triangles.
      if (src.mode != -1 && src.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines are not drawn
      const std::string what = "mesh \"" + mesh.name + "\" primitive " + std::to_string(k);
      mesh.primitives.push_back(primitiveOf(r, src, what, static_cast<int>(m.materials.size())));
    }
    m.meshes.push_back(std::move(mesh));
  }
}

// Each clip's channels keep times and values as equally long lists, as Model::sample expects.
// Targets and samplers are checked against the file's lists, and channels without a target node or
// with an undrawn path are left out.
void readClips(const tinygltf::Model& g, const Reader& r, Model& m) {
  for (std::size_t a = 0; a < g.animations.size(); ++a) {
    const tinygltf::Animation& src = g.animations[a];
    ModelClip clip;
    clip.name = src.name.empty() ? "clip_" + std::to_string(a) : src.name;
    const std::string what = "clip \"" + clip.name + "\"";
    for (const tinygltf::AnimationChannel& ch : src.channels) {
      if (ch.target_node < 0) continue;
      if (static_cast<std::size_t>(ch.target_node) >= m.nodes.size()) refuse(what + " moves a bad node " + std::to_string(ch.target_node));
      if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= src.samplers.size())
        refuse(what + " has a bad sampler index " + std::to_string(ch.sampler));
      const tinygltf::AnimationSampler& s = src.samplers[static_cast<std::size_t>(ch.sampler)];
      ModelChannel out;
      out.node = ch.target_node;
      if (ch.target_path == "translation") out.path = ChannelPath::Translation;
      else if (ch.target_path == "rotation") out.path = ChannelPath::Rotation;
      else if (ch.target_path == "scale") out.path = ChannelPath::Scale;
      else continue;  // morph weights are not drawn
      out.interpolation = s.interpolation == "STEP" ? ChannelInterpolation::Step : ChannelInterpolation::Linear;
      out.times = r.floats(s.input, 1, what + " key times", kMaxKeys);
      // Equal neighbouring times are allowed; spanAt's search needs only that they never decrease.
      for (std::size_t i = 1; i < out.times.size(); ++i)
        if (out.times[i] < out.times[i - 1]) refuse(what + ": its key times go backwards");
      const int width = out.path == ChannelPath::Rotation ? 4 : 3;
      // Read four wide for every path, so a translation's fourth number is padding. A cubic spline
      // has three values per key, hence the larger limit.
      const std::vector<float> values = r.floats(s.output, 4, what + " key values", kMaxKeys * 3);
      const std::size_t keys = out.times.size();
      // A cubic spline stores an in-tangent, the value and an out-tangent per key: the values are
      // the middle ones, played as straight lines between keys.
      const bool cubic = s.interpolation == "CUBICSPLINE";
      const std::size_t per = cubic ? 3 : 1;
      if (values.size() / 4 != keys * per) refuse(what + " has " + std::to_string(values.size() / 4) + " key values for " + std::to_string(keys) + " key times");
      out.values.resize(keys);
      for (std::size_t k = 0; k < keys; ++k) {
        // For key 2 of a cubic spline this is (2 * 3 + 1) * 4 = 28, the middle of its three
        // values; for the other kinds it is 2 * 4 = 8.
        const std::size_t at = (k * per + (cubic ? 1 : 0)) * 4;
        out.values[k] = Vec4(values[at], values[at + 1], values[at + 2], width == 4 ? values[at + 3] : 0.0f);
      }
      // Times never decrease, so the last key is the channel's latest, and the clip lasts as long
      // as its longest channel.
      if (!out.times.empty()) clip.length = std::max(clip.length, out.times.back());
      clip.channels.push_back(std::move(out));
    }
    m.clips.push_back(std::move(clip));
  }
}

// glTF's frame turns the other way from the game's (x to the right of +z forward, y up): every
// place, turn and corner is mirrored across x, so a model's right side stays on its right, and
// the triangles' corners swap order to keep facing out.
Vec3 mirrored(Vec3 v) { return Vec3(-v.x, v.y, v.z); }
// Mirroring across x keeps turns about x and reverses those about y and z. A quarter turn about y,
// (w 0.707, y 0.707), becomes (w 0.707, y -0.707).
Quat mirrored(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }

// Everything that holds a place or a turn must be mirrored together and just once: corners, rest
// poses, bind matrices and clip values. If one were left out, the skin would tear away from its
// bones or a clip would turn them the wrong way. Scales are the same in both frames and stay as
// they are.
void mirrorIntoGameFrame(Model& m) {
  const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
  for (ModelMesh& mesh : m.meshes)
    for (ModelPrimitive& p : mesh.primitives) {
      for (ModelVertex& v : p.vertices) {
        v.position = mirrored(v.position);
        v.normal = mirrored(v.normal);
      }
      // Mirroring turns each triangle inside out, so two of its corners swap in every level: (0,
      // 1, 2) becomes (0, 2, 1).
      for (auto& level : p.indices)
        for (std::size_t t = 0; t + 2 < level.size(); t += 3) std::swap(level[t + 1], level[t + 2]);
    }
  for (ModelNode& n : m.nodes) {
    n.rest.translation = mirrored(n.rest.translation);
    n.rest.rotation = mirrored(n.rest.rotation);
  }
  for (ModelSkin& skin : m.skins)
    for (Mat4& inverse : skin.inverseBind) inverse = flip * inverse * flip;
  for (ModelClip& clip : m.clips)
    for (ModelChannel& ch : clip.channels)
      for (Vec4& v : ch.values) {
        if (ch.path == ChannelPath::Translation) v.x = -v.x;
        if (ch.path == ChannelPath::Rotation) v.y = -v.y, v.z = -v.z;
      }
}

// Every node with a mesh draws it; the rest pose gives the bounds.
void readDraws(Model& m) {
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].mesh >= 0) m.draws.push_back({static_cast<int>(i), m.nodes[i].mesh, m.nodes[i].skin});
  std::vector<Mat4> matrices;
  m.nodeMatrices(m.restPose(), matrices);
  // Starts inside out, so the first corner sets both ends.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const ModelDraw& d : m.draws) {
    // A skinned mesh's corners are given in the model's space at rest.
    const Mat4 place = d.skin >= 0 ? Mat4(1.0f) : matrices[static_cast<std::size_t>(d.node)];
    for (const ModelPrimitive& p : m.meshes[static_cast<std::size_t>(d.mesh)].primitives)
      for (const ModelVertex& v : p.vertices) {
        const Vec3 at(place * Vec4(v.position, 1.0f));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
  }
  // Still inside out means no corner was seen; the bounds then shrink to a point at the origin
  // instead of staying huge.
  if (lo.x > hi.x) lo = hi = Vec3(0.0f);
  m.boundsMin = lo;
  m.boundsMax = hi;
  m.centre = 0.5f * (lo + hi);
  // Half the box's diagonal. A box from (-1, 0, -1) to (1, 2, 1) has its centre at (0, 1, 0) and a
  // radius of about 1.73.
  m.radius = 0.5f * glm::length(hi - lo);
}

// Each skinned corner counts for the joint that moves it most, in that joint's frame at rest (in
// the model's units).
void measureJoints(Model& m) {
  for (ModelSkin& skin : m.skins) {
    skin.boundsMin.assign(skin.joints.size(), Vec3(std::numeric_limits<float>::max()));
    skin.boundsMax.assign(skin.joints.size(), Vec3(-std::numeric_limits<float>::max()));
  }
  for (const ModelDraw& d : m.draws) {
    if (d.skin < 0) continue;
    ModelSkin& skin = m.skins[static_cast<std::size_t>(d.skin)];
    for (const ModelPrimitive& p : m.meshes[static_cast<std::size_t>(d.mesh)].primitives) {
      if (!p.skinned) continue;
      for (const ModelVertex& v : p.vertices) {
        int best = 0;
        for (int c = 1; c < 4; ++c)
          if (v.weights[c] > v.weights[best]) best = c;
        const auto j = static_cast<std::size_t>(v.joints[best]);
        if (j >= skin.joints.size()) continue;
        // The joint's frame at rest without its scale, as a bone follower is placed.
        const Mat4 rest = glm::inverse(skin.inverseBind[j]);
        const glm::mat3 turn(glm::normalize(Vec3(rest[0])), glm::normalize(Vec3(rest[1])), glm::normalize(Vec3(rest[2])));
        // For a pure turn the transpose is the inverse. As the axes were brought to length 1,
        // distances stay in the model's units even where the joint is scaled.
        const Vec3 at = glm::transpose(turn) * (v.position - Vec3(rest[3]));
        skin.boundsMin[j] = glm::min(skin.boundsMin[j], at);
        skin.boundsMax[j] = glm::max(skin.boundsMax[j], at);
      }
    }
  }
}

// Counts from 1, so the default id of 0 never names a loaded model. It is atomic because
// Models::get loads outside its lock, and two threads may ask at once. A load that fails later
// leaves a gap in the numbers.
std::uint64_t nextId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

// Runs the steps in the order they depend on each other and turns whatever they throw into the
// error text. The result holds either a model or an error: `model` is handed over only as the last
// step, so a half-built one is never returned.
ModelLoad loadModelBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
  ModelLoad result;
  try {
    // Comes before the container is looked at, and also keeps the size small enough for the
    // unsigned int that the reader takes below.
    if (size > kMaxModelBytes)
      refuse("too large: " + std::to_string(size) + " bytes, at most " + std::to_string(kMaxModelBytes) + " are read");
    checkContainer(bytes, size);
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&decodePicture, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    if (!reader.LoadBinaryFromMemory(&g, &err, &warn, bytes, static_cast<unsigned int>(size), "", tinygltf::REQUIRE_VERSION)) {
      std::string why = err.empty() ? "the glTF reader refused it" : err;
      // Line breaks become spaces so that the message stays a single line in the log.
      std::replace(why.begin(), why.end(), '\n', ' ');
      while (!why.empty() && why.back() == ' ') why.pop_back();
      if (why.find("json") != std::string::npos || why.find("JSON") != std::string::npos) why = "bad JSON chunk: " + why;
      refuse(why);
    }
    auto model = std::make_shared<Model>();
    model->path = name;
    model->id = nextId();
    const Reader r(g);
    readNodes(g, *model);
    readSkins(g, r, *model);
    readMaterials(g, *model);
    readMeshes(g, r, *model);
    readClips(g, r, *model);
    mirrorIntoGameFrame(*model);
    readDraws(*model);
    // A skinned corner may name only the joints its skin has.
    for (const ModelDraw& d : model->draws) {
      // Joint numbers can be checked only now, because a primitive does not know its skin; the
      // draw pairs the two. Entries with weight 0 are passed over, as their joint number has no
      // effect on the corner.
      const std::size_t joints = d.skin >= 0 ? model->skins[static_cast<std::size_t>(d.skin)].joints.size() : 0;
      for (ModelPrimitive& p : model->meshes[static_cast<std::size_t>(d.mesh)].primitives) {
        if (!p.skinned) continue;
        if (d.skin < 0) {
          p.skinned = false;
          continue;
        }
        for (const ModelVertex& v : p.vertices)
          for (int c = 0; c < 4; ++c)
            if (v.weights[c] > 0.0f && !(v.joints[c] >= 0.0f && v.joints[c] < static_cast<float>(joints)))
              refuse("mesh \"" + model->meshes[static_cast<std::size_t>(d.mesh)].name + "\" names joint " +
                     std::to_string(static_cast<long long>(v.joints[c])) + " of a skin with " + std::to_string(joints));
      }
    }
    measureJoints(*model);
    result.model = std::move(model);
  } catch (const Refusal& r) {
    result.error = name + ": " + r.what();
  } catch (const std::exception& e) {
    result.error = name + ": unreadable (" + e.what() + ")";
  }
  return result;
}

ModelLoad loadModelFile(const std::string& path) {
  // Inside the asset folder first; a path that is no file there is tried as it is.
  std::string file = assetPath(path);
  if (!std::ifstream(file) && std::ifstream(path)) file = path;
  // Opening at the end makes tellg() give the file's size, so the limit is checked before any
  // memory is set aside; the read then has to go back to the start.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {nullptr, path + ": missing (no file at " + file + ")"};
  const std::streamoff size = in.tellg();
  if (size < 0) return {nullptr, path + ": cannot be read"};
  if (static_cast<std::uint64_t>(size) > kMaxModelBytes)
    return {nullptr, path + ": too large: " + std::to_string(size) + " bytes, at most " + std::to_string(kMaxModelBytes) + " are read"};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  // An empty file skips the read and goes on with size 0, which checkContainer reports as
  // truncated before it touches a byte.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return {nullptr, path + ": cannot be read"};
  // The path as asked for goes in as the name, so Model::path and the error line show that and not
  // the resolved file.
  return loadModelBytes(bytes.data(), bytes.size(), path);
}

}  // namespace eng
