// A spray of small bits where a shot or blow lands: red on a creature or an enemy, dust on
// anything else. The bits fly off the struck surface, fall and shrink away; only so many fly at
// once, so a fast gun never floods the scene.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}
namespace eng::kit {
struct WeaponHit;
}

class HitSpray : public eng::Component {
  ENG_COMPONENT(HitSpray)
 public:
  int bitsPerHit = 5;
  int mostBits = 40;          // flying at once
  float life = 0.35f;         // seconds
  float speed = 3.0f;         // metres per second off the surface
  float size = 0.07f;         // metres
  eng::Vec4 blood{0.7f, 0.05f, 0.05f, 1.0f};
  eng::Vec4 dust{0.55f, 0.5f, 0.4f, 1.0f};

  void Start() override;

  int flying() const;
  // Throws one spray; the hit listener calls it, and so may anything else that strikes.
  void Spray(eng::Vec3 point, eng::Vec3 normal, bool onTarget);

 private:
  void noteHit(const eng::kit::WeaponHit& hit);

  std::vector<eng::Ref<eng::GameObject>> bits_;
  eng::RandomSource random_{20261224u};
};
