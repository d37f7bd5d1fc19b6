// The light of each hunting ground: its sky, sun or moon, ambient and fog, and by night the
// flashlight on the player's weapon.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace eng {
class Light;
}

namespace content {

struct HuntPlayer;
struct HuntGround;

enum class HuntLook { Day, Night, Mountain, Arena };

// The light, sky and fog a scene's description gives (its "light", "sky" and "fog" objects); any
// field it leaves out keeps the look's own value, a malformed one is reported naming the file and
// field and keeps it too.
struct DescribedLight {
  std::string file;
  nlohmann::json light = nlohmann::json::object();
  nlohmann::json sky = nlohmann::json::object();
  nlohmann::json fog = nlohmann::json::object();
};

// The light, sky and fog of the ground's scene description (nothing when it has none).
DescribedLight describedLight(const HuntGround& ground);

// Sets the scene's sky, ambient and fog and makes its sun (or moon) light.
eng::Light* lightHuntingGround(eng::Engine& e, HuntLook look, const DescribedLight& described = {});

// The night's warm torch under the weapon in hand, a cone about 35 m long along the view.
eng::Light* addFlashlight(eng::Engine& e, const HuntPlayer& player);

inline constexpr float kFlashlightReach = 38.0f;  // metres where its light has faded out

}  // namespace content
