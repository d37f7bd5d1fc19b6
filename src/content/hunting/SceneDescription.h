// A hunting scene's description, read from assets/scenes/<scene>.json: the terrain's seed and
// shape, its water, paths and clearings, the ground's colours, the vegetation rules, the light,
// sky and fog, and for every level the player's start and the prey's area. A file that cannot be
// read gives one error line naming the file and the field, and the scene falls back to a plain
// description, so a broken file never stops a hunt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/terrain/Heightfield.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/Vegetation.h"

namespace content {

// Where one level is played: the player starts at `start` facing the prey's area.
struct LevelSpot {
  eng::Vec2 start{0.0f, -70.0f};
  eng::Vec2 preyCentre{0.0f};
  float preyRadius = 25.0f;
};

// Where one kind of prop grows; `kind` names a row of the prop table (HuntProps.h).
struct VegetationRule {
  std::string kind;
  eng::ScatterRule rule;  // its kind index filled from the prop table
};

struct SceneDescription {
  std::string file;  // "assets/scenes/jungle.json"
  eng::TerrainShape terrain;
  eng::TerrainLook ground;
  std::uint32_t vegetationSeed = 1;
  std::vector<VegetationRule> vegetation;
  std::vector<LevelSpot> levels;
  // Light, sky and fog as written (objects; empty when the file has none), for the sky's reader.
  nlohmann::json light = nlohmann::json::object();
  nlohmann::json sky = nlohmann::json::object();
  nlohmann::json fog = nlohmann::json::object();
};

// Reads a description from its text; on failure, nothing and `error` says "<file>: <field>: why".
std::optional<SceneDescription> parseSceneDescription(const std::string& file, std::string_view text,
                                                      std::string& error);

// The description of a scene ("jungle", "jungle_night", "mountain", "arena"), read once from the
// files built into the game; a missing or broken one is logged and replaced by a plain meadow with
// `levels` level spots round the middle.
const SceneDescription& sceneDescription(const std::string& scene, int levels);

// The text of assets/scenes/<scene>.json as built into the game; empty when there is none.
std::string_view builtInSceneFile(std::string_view scene);

}  // namespace content
