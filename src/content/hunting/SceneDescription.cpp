// The reader walks the file with the name of the field it is in, so every complaint says where:
// "assets/scenes/jungle.json: levels[3].start: expected [x, z]".
#include "content/hunting/SceneDescription.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "content/hunting/HuntProps.h"
#include "platform/log.h"

namespace content {

namespace {

// Turns a scene's JSON text into a SceneDescription, or into a message naming the field at fault.
// Node wraps one object of the file with its path and checks the type and range of what is read
// from it; the read functions pull their blocks through it into the description. The first bad
// field throws Bad, which parseSceneDescription catches and reports, dropping the half-filled
// result. sceneDescription keeps one result per scene and puts a plain meadow in place of a file
// that is missing, broken or short of levels. Terrain is read before levels, which are checked
// against its size.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// One object of the file and the way to it.
class Node {
 public:
  Node(const Json& j, std::string path) : j_(j), path_(std::move(path)) {}

  [[noreturn]] void fail(const std::string& field, const std::string& why) const { throw Bad(join(field) + ": " + why); }
  // At the root the path is empty and the field stands alone, as in "levels". In the fourth entry
  // of that list the path is "levels[3]", and joining "start" gives "levels[3].start".
  std::string join(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }
  bool has(const char* field) const { return j_.contains(field); }

  Node object(const char* field) const {
    const Json& v = need(field);
    if (!v.is_object()) fail(field, "expected an object");
    return Node(v, join(field));
  }
  // Only an absent field gives nullopt; one that is there but is not an object, null included,
  // still fails.
  std::optional<Node> optionalObject(const char* field) const {
    if (!has(field)) return std::nullopt;
    return object(field);
  }
  // The fallback is returned unchecked; low and high bind only a value that stands in the file.
  float number(const char* field, float fallback, float low, float high) const {
    if (!has(field)) return fallback;
    return numberIn(j_.at(field), join(field), low, high);
  }
  float requiredNumber(const char* field, float low, float high) const {
    return numberIn(need(field), join(field), low, high);
  }
  int whole(const char* field, int fallback, int low, int high) const {
    if (!has(field)) return fallback;
    const Json& v = j_.at(field);
    // 3.0 is refused just like 3.5, because the parser keeps a number with a decimal point as a
    // float.
    if (!v.is_number_integer() && !v.is_number_unsigned()) fail(field, "expected a whole number");
    // Read wide and narrowed only after the range check: 5000000000 is refused, where wrapped to
    // 32 bits it would be 705032704 and pass as a seed.
    const auto n = v.get<long long>();
    if (n < low || n > high) fail(field, "expected " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(n);
  }
  bool flag(const char* field, bool fallback) const {
    if (!has(field)) return fallback;
    if (!j_.at(field).is_boolean()) fail(field, "expected true or false");
    return j_.at(field).get<bool>();
  }
  std::string text(const char* field) const {
    const Json& v = need(field);
    if (!v.is_string()) fail(field, "expected a name in quotes");
    return v.get<std::string>();
  }
  eng::Vec2 point(const char* field) const { return pointOf(need(field), join(field)); }
  eng::Vec4 colour(const char* field, eng::Vec4 fallback) const {
    if (!has(field)) return fallback;
    const Json& v = j_.at(field);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so three numbers give an opaque colour and a fourth replaces it.
    eng::Vec4 c(1.0f);
    for (std::size_t k = 0; k < v.size(); ++k) c[static_cast<int>(k)] = numberIn(v[k], join(field), 0.0f, 1.0f);
    return c;
  }
  // The entries of a list field (empty when absent), each with its path.
  std::vector<std::pair<const Json*, std::string>> list(const char* field, bool required) const {
    std::vector<std::pair<const Json*, std::string>> out;
    if (!has(field)) {
      if (required) fail(field, "missing");
      return out;
    }
    const Json& v = j_.at(field);
    if (!v.is_array()) fail(field, "expected a list");
    // Each entry is a pointer into the document, not a copy, so the list is good only while the
    // document lives.
    for (std::size_t k = 0; k < v.size(); ++k) out.emplace_back(&v[k], join(field) + "[" + std::to_string(k) + "]");
    return out;
  }
  const Json& raw() const { return j_; }

  static float numberIn(const Json& v, const std::string& where, float low, float high) {
    if (!v.is_number()) throw Bad(where + ": expected a number");
    const double d = v.get<double>();
    // Tested as a double, before narrowing. NaN would slip through both comparisons, hence the
    // isfinite test.
    if (!std::isfinite(d) || d < low || d > high)
      throw Bad(where + ": " + v.dump() + " is outside " + trim(low) + " to " + trim(high));
    return static_cast<float>(d);
  }
  static eng::Vec2 pointOf(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw Bad(where + ": expected [x, z]");
    // The file's z ends up in the Vec2's y, so users of these points have to read y as z.
    return eng::Vec2(numberIn(v[0], where, -5000.0f, 5000.0f), numberIn(v[1], where, -5000.0f, 5000.0f));
  }
  // std::to_string writes six decimals: 0.5 becomes 0.500000 and is cut back to 0.5. For
  // 200.000000 the point stops the run of zeros, so 200 keeps its own two and then loses the bare
  // point.
  static std::string trim(float f) {
    std::string s = std::to_string(f);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

 private:
  // Throws when the field is missing, so callers use the result without a test. A null value
  // passes here and is caught by the caller's type check.
  const Json& need(const char* field) const {
    if (!j_.contains(field)) fail(field, "missing");
    return j_.at(field);
  }
  // Refers into the parsed document, so no Node may outlive the Json it was made from.
  const Json& j_;
  std::string path_;
};

Node entry(const std::pair<const Json*, std::string>& e) {
  if (!e.first->is_object()) throw Bad(e.second + ": expected an object");
  return Node(*e.first, e.second);
}

std::vector<eng::Vec2> line(const Node& n, const char* field) {
  std::vector<eng::Vec2> out;
  for (const auto& p : n.list(field, true)) out.push_back(Node::pointOf(*p.first, p.second));
  if (out.size() < 2) n.fail(field, "expected at least two points");
  return out;
}

std::vector<eng::TerrainStroke> strokes(const Node& n, const char* field) {
  std::vector<eng::TerrainStroke> out;
  for (const auto& e : n.list(field, false)) {
    const Node s = entry(e);
    // The list may be left out, but an entry in it needs both its points and its width.
    out.push_back({line(s, "points"), s.requiredNumber("width", 0.5f, 200.0f)});
  }
  return out;
}

std::vector<eng::TerrainDisc> discs(const Node& n, const char* field) {
  std::vector<eng::TerrainDisc> out;
  for (const auto& e : n.list(field, false)) {
    const Node d = entry(e);
    out.push_back({d.point("centre"), d.requiredNumber("radius", 1.0f, 1000.0f)});
  }
  return out;
}

// Only the size is required. Most other fields pass their present value as the fallback, so an
// absent one keeps the default of TerrainShape; seed and spacing get theirs here.
void readTerrain(const Node& root, SceneDescription& d) {
  const Node t = root.object("terrain");
  eng::TerrainShape& s = d.terrain;
  s.seed = static_cast<std::uint32_t>(t.whole("seed", 1, 0, 1 << 30));
  s.size = t.requiredNumber("size", 500.0f, 2000.0f);
  s.spacing = t.number("spacing", 2.0f, 0.5f, 8.0f);
  s.baseHeight = t.number("baseHeight", s.baseHeight, -200.0f, 400.0f);
  s.hillHeight = t.number("hillHeight", s.hillHeight, 0.0f, 300.0f);
  s.hillScale = t.number("hillScale", s.hillScale, 10.0f, 4000.0f);
  s.octaves = t.whole("octaves", s.octaves, 1, 8);
  s.roughness = t.number("roughness", s.roughness, 0.0f, 1.0f);
  s.ridgeHeight = t.number("ridgeHeight", s.ridgeHeight, -300.0f, 300.0f);
  s.ridgeScale = t.number("ridgeScale", s.ridgeScale, 10.0f, 4000.0f);
  s.edgeRise = t.number("edgeRise", s.edgeRise, 0.0f, 300.0f);
  s.edgeWidth = t.number("edgeWidth", s.edgeWidth, 0.0f, 500.0f);
  s.cliffHeight = t.number("cliffHeight", s.cliffHeight, 0.0f, 300.0f);
  s.cliffRadius = t.number("cliffRadius", s.cliffRadius, 10.0f, 2000.0f);
  s.cliffWidth = t.number("cliffWidth", s.cliffWidth, 0.5f, 500.0f);
  s.floorHeight = t.number("floorHeight", s.floorHeight, -200.0f, 400.0f);
  s.paths = strokes(t, "paths");
  s.clearings = discs(t, "clearings");
  // The block's presence alone turns water on, and then its level must be given.
  if (const auto w = root.optionalObject("water")) {
    s.hasWater = true;
    s.waterLevel = w->requiredNumber("level", -200.0f, 400.0f);
    s.riverDepth = w->number("depth", s.riverDepth, 0.2f, 50.0f);
    s.rivers = strokes(*w, "rivers");
    s.lakes = discs(*w, "lakes");
    // The water's colour is stored with the ground's look, though it is read from the water block;
    // readGround leaves it as it is.
    d.ground.water = w->colour("color", d.ground.water);
  }
}

void readGround(const Node& root, SceneDescription& d) {
  const auto g = root.optionalObject("ground");
  if (!g) return;
  eng::TerrainLook& look = d.ground;
  look.grass = g->colour("grass", look.grass);
  look.dirt = g->colour("dirt", look.dirt);
  look.rock = g->colour("rock", look.rock);
  look.sand = g->colour("sand", look.sand);
  look.snow = g->colour("snow", look.snow);
  look.snowLine = g->number("snowLine", look.snowLine, -200.0f, 1e6f);
  look.rockSlope = g->number("rockSlope", look.rockSlope, 0.0f, 1.0f);
  look.sandBand = g->number("sandBand", look.sandBand, 0.0f, 50.0f);
  look.detailScale = g->number("detailScale", look.detailScale, 0.25f, 100.0f);
}

void readVegetation(const Node& root, SceneDescription& d) {
  const auto v = root.optionalObject("vegetation");
  if (!v) return;
  d.vegetationSeed = static_cast<std::uint32_t>(v->whole("seed", 1, 0, 1 << 30));
  // Vegetation may be absent altogether, but a block that is there must have a rules list, which
  // may be empty.
  for (const auto& e : v->list("rules", true)) {
    const Node r = entry(e);
    VegetationRule rule;
    rule.kind = r.text("kind");
    // The name is kept in rule.kind and its index in rule.rule.kind; a negative index means no
    // prop has that name.
    rule.rule.kind = propIndex(rule.kind);
    if (rule.rule.kind < 0) r.fail("kind", "no prop is called \"" + rule.kind + "\"");
    eng::ScatterRule& s = rule.rule;
    s.count = r.whole("count", s.count, 0, 20000);
    s.minHeight = r.number("minHeight", s.minHeight, -1e6f, 1e6f);
    s.maxHeight = r.number("maxHeight", s.maxHeight, -1e6f, 1e6f);
    s.maxSlope = r.number("maxSlope", s.maxSlope, 0.0f, 1.0f);
    s.pathClearance = r.number("pathClearance", s.pathClearance, 0.0f, 100.0f);
    s.waterClearance = r.number("waterClearance", s.waterClearance, -10.0f, 100.0f);
    s.minScale = r.number("minScale", s.minScale, 0.05f, 20.0f);
    // The lower bound is the minScale just read, so the two lines cannot be swapped.
    s.maxScale = r.number("maxScale", s.maxScale, s.minScale, 20.0f);
    s.groveScale = r.number("groveScale", s.groveScale, 0.0f, 2000.0f);
    s.groveShare = r.number("groveShare", s.groveShare, 0.0f, 1.0f);
    d.vegetation.push_back(rule);
  }
}

void readLevels(const Node& root, SceneDescription& d) {
  // The terrain is taken as centred on the origin: with a size of 1000, coordinates from -500 to
  // 500 pass, both ends included. This needs d.terrain.size, so readTerrain must have run.
  const float reach = 0.5f * d.terrain.size;
  for (const auto& e : root.list("levels", true)) {
    const Node l = entry(e);
    LevelSpot spot;
    spot.start = l.point("start");
    const Node prey = l.object("prey");
    spot.preyCentre = prey.point("centre");
    spot.preyRadius = prey.number("radius", spot.preyRadius, 5.0f, 200.0f);
    // Only the centre of the prey circle is tested, so the circle may reach past the edge. The
    // names are paths below the entry, which gives messages such as "levels[2].prey.centre: lies
    // off the terrain".
    for (const auto& [field, p] : {std::pair{"start", spot.start}, std::pair{"prey.centre", spot.preyCentre}})
      if (std::abs(p.x) > reach || std::abs(p.y) > reach) l.fail(field, "lies off the terrain");
    d.levels.push_back(spot);
  }
  if (d.levels.empty()) root.fail("levels", "expected at least one level");
}

// Copies the three blocks as raw JSON. Here they are only checked to be objects, so a bad value
// inside one raises no complaint at this stage.
void readLook(const Node& root, SceneDescription& d) {
  for (const auto& [field, out] : {std::pair{"light", &d.light}, std::pair{"sky", &d.sky}, std::pair{"fog", &d.fog}})
    if (const auto n = root.optionalObject(field)) *out = n->raw();
}

// A meadow with the level spots on a ring: what a scene stands on when its file is broken.
SceneDescription plainMeadow(const std::string& file, int levels) {
  SceneDescription d;
  d.file = file;
  d.terrain.hillHeight = 3.0f;
  // The max gives at least one level even for a count of 0, and keeps the division below from
  // dividing by zero.
  for (int i = 0; i < std::max(levels, 1); ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(levels, 1));
    const eng::Vec2 centre(120.0f * std::cos(a), 120.0f * std::sin(a));
    // The start lies on the line from the origin to the prey, at 0.4 of the way. With four levels,
    // i = 1 has its prey centre at about (0, 120) and its start at (0, 48), 72 apart and well
    // outside the radius of 25.
    d.levels.push_back({centre * 0.4f, centre, 25.0f});
  }
  return d;
}

}  // namespace

std::optional<SceneDescription> parseSceneDescription(const std::string& file, std::string_view text, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
  // next.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = file + ": not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = file + ": expected an object at the top";
    return std::nullopt;
  }
  SceneDescription d;
  d.file = file;
  try {
    const Node root(j, "");
    readTerrain(root, d);
    readGround(root, d);
    readVegetation(root, d);
    readLevels(root, d);
    readLook(root, d);
  } catch (const Bad& bad) {
    error = file + ": " + bad.what();
    return std::nullopt;
  }
  return d;
}

// The level count matters only on a scene's first call; later calls return the stored result,
// meadow included, so a failure is logged once. The reference stays valid because std::map does
// not move its entries and none is erased.
const SceneDescription& sceneDescription(const std::string& scene, int levels) {
  static std::map<std::string, SceneDescription> read;
  const auto found = read.find(scene);
  if (found != read.end()) return found->second;
  const std::string file = "assets/scenes/" + scene + ".json";
  const std::string_view text = builtInSceneFile(scene);
  std::string error;
  std::optional<SceneDescription> d;
  if (text.empty())
    error = file + ": missing";
  else
    d = parseSceneDescription(file, text, error);
  // More levels than asked for are accepted. With too few, the whole file is given up, and the
  // meadow gets as many spots as the caller asked for.
  if (d && static_cast<int>(d->levels.size()) < levels) {
    error = file + ": levels: expected " + std::to_string(levels) + " levels, found " + std::to_string(d->levels.size());
    d.reset();
  }
  if (!d) {
    eng::Debug::LogError(error + "; the scene stands on a plain meadow");
    d = plainMeadow(file, levels);
  }
  return read.emplace(scene, std::move(*d)).first->second;
}

}  // namespace content
