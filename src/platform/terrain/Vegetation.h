// Trees, bushes, ferns, grass tufts, rocks and logs scattered over a terrain by rules of slope,
// height and distance from paths and water. Drawn instanced by the window: each kind of prop is one
// mesh per level of detail (far trees simpler), shown up to the render settings' draw distance
// and thinned by their vegetation density. The prop kinds are one table (PropKind): each names its
// model file and, until models are drawn, the primitive parts it is drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/terrain/Heightfield.h"
#include "platform/transform.h"

namespace eng {

enum class PropPartShape { Box, Sphere, Cylinder, Cone };

// One piece of a prop, in the prop's own metres (its foot at the origin, up +y).
struct PropPart {
  PropPartShape shape = PropPartShape::Box;
  Vec3 offset{0.0f};  // centre of the piece
  Vec3 size{1.0f};    // across x, tall y, across z
  Vec4 color{1.0f};
  float tilt = 0.0f;  // degrees about z (a log lies down, a frond leans)
  float turn = 0.0f;  // degrees about y, after the tilt
};

struct PropKind {
  std::string name;    // "tree_broadleaf"
  std::string model;   // "tree_broadleaf.glb"
  std::vector<PropPart> nearParts;  // near the eye
  std::vector<PropPart> farParts;   // past farDistance (fewer, coarser pieces)
  float farDistance = 60.0f;
  float drawDistance = 400.0f;  // never drawn farther, whatever the settings say
  // A solid prop blocks the player, the creatures and the name tags' sight: a box of this size
  // (metres at scale 1) standing on the ground; zero size: walked through.
  Vec3 obstacle{0.0f};
};

struct PropInstance {
  int kind = 0;
  Vec3 position{0.0f};
  float yaw = 0.0f;    // degrees
  float scale = 1.0f;
  float shade = 1.0f;  // brightness of this one (0.8 .. 1.2)
  float keep = 0.0f;   // shown while the vegetation density is above this (0 .. 1)
};

// Where one kind grows.
struct ScatterRule {
  int kind = 0;
  int count = 100;
  float minHeight = -1e6f, maxHeight = 1e6f;
  float maxSlope = 0.3f;       // one minus the normal's upward share
  float pathClearance = 3.0f;  // metres from a path's edge
  float waterClearance = 1.0f; // metres above the water line
  float minScale = 0.8f, maxScale = 1.25f;
  // Groves: above zero, props grow only where a noise of this many metres per patch is above
  // `groveShare` (0 .. 1, the share of the ground left bare).
  float groveScale = 0.0f;
  float groveShare = 0.5f;
};

// Props of the rules over the field, reproducible from the seed; none within the keep-clear discs
// or within a metre of the field's edge.
std::vector<PropInstance> scatterProps(const Heightfield& field, const std::vector<ScatterRule>& rules,
                                       std::uint32_t seed, const std::vector<TerrainDisc>& keepClear);

class Vegetation : public Component {
  ENG_COMPONENT(Vegetation)

 public:
  std::vector<PropKind> kinds;
  std::vector<PropInstance> instances;

  // Call after changing kinds or instances, so the drawer rebuilds its buffers.
  void markChanged() { ++version_; }
  unsigned version() const { return version_; }

 private:
  unsigned version_ = 0;
};

}  // namespace eng
