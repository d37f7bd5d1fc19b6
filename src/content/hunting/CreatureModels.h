// The hunted creatures as scene content: dinosaurs (a big one and a raptor) and deer drawn from
// their model files (assets/models/dinosaur.glb, raptor.glb, deer.glb), bent by the files' clips,
// with colliders on the bones a shot can see (head, neck, body, tail, legs) and a name tag and
// health bar floating over them. The creatures of one kind share their model and look, so a field
// of prey is drawn in a few instanced draws; far from the camera the drawer picks a coarser level
// of the mesh. A model that does not load leaves a capsule in its colour, with one collider.
#pragma once

#include "platform/engine.h"
#include "platform/render/Material.h"

class DeerAi;
class DinoAi;

namespace content {

class CreatureModels {
 public:
  // The looks for the scene's light: in dim light the skins glow a little, so prey stand out of a
  // dark ground.
  explicit CreatureModels(eng::Engine& e);

  // Prey tagged "Flesh" under `group`. Kind 0, 2, 4 ... is the big dinosaur, 1, 3, 5 ... the raptor.
  DinoAi* dino(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind);
  DeerAi* deer(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam);

 private:
  eng::MaterialRef look(const char* name, eng::Vec4 skin) const;

  eng::Engine& e_;
  float glow_ = 0.0f;
  eng::MaterialRef rex_, raptor_, deer_;
};

}  // namespace content
