// The ground of a scene: a heightfield drawn in chunks, coloured by height and slope, with an
// optional water surface at the heightfield's water line. The collider (TerrainCollider) and the
// navigation surface read the same grid; this component is what the window draws.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/terrain/Heightfield.h"
#include "platform/transform.h"

namespace eng {

// The ground's colours and where each shows.
struct TerrainLook {
  Vec4 grass{0.30f, 0.50f, 0.22f, 1.0f};
  Vec4 dirt{0.42f, 0.33f, 0.22f, 1.0f};   // paths and clearings
  Vec4 rock{0.45f, 0.44f, 0.42f, 1.0f};   // steep ground
  Vec4 sand{0.76f, 0.68f, 0.50f, 1.0f};   // by the water
  Vec4 snow{0.92f, 0.94f, 0.97f, 1.0f};   // high up
  Vec4 water{0.12f, 0.30f, 0.36f, 0.78f};
  float snowLine = 1e6f;   // metres; snow fades in over the next few metres
  float rockSlope = 0.22f; // one minus the normal's upward share where rock takes over
  float sandBand = 1.2f;   // metres above the water line that stay sand
  float detailScale = 3.0f;  // metres one repeat of the detail texture covers
};

class Terrain : public Component {
  ENG_COMPONENT(Terrain)

 public:
  std::shared_ptr<const Heightfield> field;
  TerrainLook look;
  // Chunks nearer than this are drawn at full detail; each doubling of it halves the detail.
  float detailDistance = 80.0f;

  // The ground's height under a world point (the terrain's object stands at the origin).
  float heightAt(float x, float z) const { return field ? field->heightAt(x, z) : 0.0f; }
};

}  // namespace eng
