// Throwing the bits of a spray.
#include "hunt/HitSpray.h"

#include <algorithm>
#include <string>

#include "hunt/SprayBit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/kit/CombatEvents.h"
#include "platform/random.h"
#include "platform/render/MeshRenderer.h"

// Each weapon hit event throws a burst of small boxes, coloured by whether a target was struck;
// each box then flies and removes itself through its own SprayBit, while bits_ serves to count
// them.
void HitSpray::Start() {
  eng::kit::CombatEvents::onHit(this, [this](const eng::kit::WeaponHit& hit) { noteHit(hit); });
}

void HitSpray::noteHit(const eng::kit::WeaponHit& hit) { Spray(hit.point, hit.normal, hit.target); }

int HitSpray::flying() const {
  return static_cast<int>(std::count_if(bits_.begin(), bits_.end(), [](const auto& b) { return static_cast<bool>(b); }));
}

void HitSpray::Spray(eng::Vec3 point, eng::Vec3 normal, bool onTarget) {
  // References to bits already gone are dropped first, or they would fill the cap and stop later
  // sprays.
  std::erase_if(bits_, [](const eng::Ref<eng::GameObject>& b) { return !b; });
  // A normal too short to normalise is replaced by straight up.
  const eng::Vec3 out = glm::length(normal) > 1e-4f ? glm::normalize(normal) : eng::Vec3(0.0f, 1.0f, 0.0f);
  // Its own numbers: a spray must not shift the game's random sequence the creatures draw from.
  eng::RandomSource& random = random_;
  // With 38 bits flying and a cap of 40, a hit throws two instead of five.
  for (int i = 0; i < bitsPerHit && static_cast<int>(bits_.size()) < mostBits; ++i) {
    eng::GameObject* bit = engine().CreateObject("SprayBit");
    bit->transform().setPosition(point + out * 0.05f);
    bit->transform().setLocalScale(eng::Vec3(size * random.range(0.6f, 1.2f)));
    auto* look = bit->AddComponent<eng::MeshRenderer>();
    look->shape = eng::PrimitiveShape::Box;
    look->castShadows = false;
    look->color = onTarget ? blood : dust;
    // The scale is set above because SprayBit's Start takes it as the size to shrink from.
    auto* flight = bit->AddComponent<SprayBit>();
    const eng::Vec3 scatter(random.range(-1.0f, 1.0f), random.range(-0.3f, 1.0f), random.range(-1.0f, 1.0f));
    flight->velocity = (out + scatter * 0.8f) * speed * random.range(0.6f, 1.0f);
    flight->life = life * random.range(0.7f, 1.0f);
    bits_.emplace_back(bit);
  }
}
