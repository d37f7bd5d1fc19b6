// The hunted creatures as scene content: dinosaurs (a big one and a raptor) and deer built of a
// dozen primitive parts each (legs, body, neck, head with jaws or antlers, tail), posed by their
// clips, with colliders on the body, neck, head, tail and legs, and a name tag and health bar
// floating over them. The parts of one kind share their look, so a field of prey costs a handful
// of materials; far from the camera a creature drops its small parts and its body becomes a block.
#pragma once

#include <array>

#include "platform/engine.h"
#include "platform/render/Material.h"

class DeerAi;
class DinoAi;

namespace content {

class CreatureModels {
 public:
  // Parts drawn per creature, at most (the round body's far-off block is drawn in its place).
  static constexpr int kParts = 12;

  // The looks for the scene's light: in dim light the skins glow a little, so prey stand out of a
  // dark ground.
  explicit CreatureModels(eng::Engine& e);

  // Prey tagged "Flesh" under `group`. Kind 0, 2, 4 ... is the big dinosaur, 1, 3, 5 ... the raptor.
  DinoAi* dino(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind);
  DeerAi* deer(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam);

 private:
  using Skins = std::array<eng::MaterialRef, 3>;  // main, darker, bone
  Skins skins(const char* name, eng::Vec4 main, eng::Vec4 darker, eng::Vec4 bone) const;

  eng::Engine& e_;
  float glow_ = 0.0f;
  Skins rex_, raptor_, deer_;
};

}  // namespace content
