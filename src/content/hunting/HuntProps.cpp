// Sizes in metres at scale 1; the scatter scales each prop by 0.8 to 1.25 or as its rule says.
#include "content/hunting/HuntProps.h"

namespace content {

namespace {

using eng::PropKind;
using eng::PropPart;
using Shape = eng::PropPartShape;
using eng::Vec3;
using eng::Vec4;

// Every colour here is opaque (alpha 1). Several rows share the same constant, so changing
// kLeafDark recolours the broadleaf, the palm's crown and the bush together.
const Vec4 kBark{0.33f, 0.22f, 0.13f, 1.0f}, kPalmBark{0.52f, 0.42f, 0.28f, 1.0f};
const Vec4 kLeaf{0.17f, 0.42f, 0.14f, 1.0f}, kLeafDark{0.11f, 0.32f, 0.11f, 1.0f}, kNeedle{0.09f, 0.26f, 0.15f, 1.0f};
const Vec4 kPalmLeaf{0.25f, 0.50f, 0.16f, 1.0f}, kBush{0.20f, 0.38f, 0.13f, 1.0f}, kFern{0.24f, 0.52f, 0.18f, 1.0f};
const Vec4 kGrass{0.36f, 0.55f, 0.20f, 1.0f}, kStone{0.47f, 0.46f, 0.44f, 1.0f}, kStoneDark{0.38f, 0.37f, 0.36f, 1.0f};
const Vec4 kLog{0.36f, 0.27f, 0.17f, 1.0f};

// Each row gives the name, the model file, the near pieces, the simpler far pieces, two distances
// in rising order and the blocking box. A piece is a shape, its centre, its full size, a colour
// and, where needed, a tilt and a turn in degrees. Row order is the index propIndex hands out, so
// inserting a row shifts the rows after it.
std::vector<PropKind> makeTable() {
  std::vector<PropKind> t;
  // The trunk is centred at half its height, so it stands on the ground: 2.5 with height 5 spans 0
  // to 5 m. The upper crown spans 4.3 to 8.5 m and so overlaps the trunk's top. The blocking box
  // follows the trunk, not the 5.2 m crown, so one can walk under the leaves.
  t.push_back({"tree_broadleaf", "tree_broadleaf.glb",
               {{Shape::Cylinder, Vec3(0, 2.5f, 0), Vec3(0.6f, 5.0f, 0.6f), kBark},
                {Shape::Sphere, Vec3(0, 6.4f, 0), Vec3(5.2f, 4.2f, 5.2f), kLeaf},
                {Shape::Sphere, Vec3(1.1f, 5.4f, 0.6f), Vec3(3.4f, 2.8f, 3.4f), kLeafDark}},
               {{Shape::Cylinder, Vec3(0, 2.5f, 0), Vec3(0.6f, 5.0f, 0.6f), kBark},
                {Shape::Sphere, Vec3(0.3f, 6.2f, 0.2f), Vec3(5.6f, 4.6f, 5.6f), kLeaf}},
               70.0f, 420.0f, Vec3(0.8f, 5.0f, 0.8f)});
  // Four flat fronds point along +x, -x, +z and -z; the z pair swaps its x and z sizes instead of
  // turning. From afar one disc 5 m wide stands for the fronds and the crown's heart.
  t.push_back({"tree_palm", "tree_palm.glb",
               {{Shape::Cylinder, Vec3(0, 4.0f, 0), Vec3(0.42f, 8.0f, 0.42f), kPalmBark},
                {Shape::Sphere, Vec3(1.4f, 7.8f, 0), Vec3(3.6f, 0.5f, 1.1f), kPalmLeaf, -18.0f, 0.0f},
                {Shape::Sphere, Vec3(-1.4f, 7.8f, 0), Vec3(3.6f, 0.5f, 1.1f), kPalmLeaf, 18.0f, 0.0f},
                {Shape::Sphere, Vec3(0, 7.8f, 1.4f), Vec3(1.1f, 0.5f, 3.6f), kPalmLeaf, 0.0f, 0.0f},
                {Shape::Sphere, Vec3(0, 7.8f, -1.4f), Vec3(1.1f, 0.5f, 3.6f), kPalmLeaf, 0.0f, 0.0f},
                {Shape::Sphere, Vec3(0, 8.1f, 0), Vec3(1.0f, 0.8f, 1.0f), kLeafDark}},
               {{Shape::Cylinder, Vec3(0, 4.0f, 0), Vec3(0.42f, 8.0f, 0.42f), kPalmBark},
                {Shape::Sphere, Vec3(0, 7.9f, 0), Vec3(5.0f, 0.9f, 5.0f), kPalmLeaf}},
               60.0f, 380.0f, Vec3(0.6f, 8.0f, 0.6f)});
  // The three cones overlap (1.9 to 6.5, 4.6 to 8.6 and 7.2 to 10.4 m), which leaves no gap
  // between the tiers. The single far cone spans 1.5 to 10.5 m, so the outline keeps its height
  // when the looks change.
  t.push_back({"tree_conifer", "tree_conifer.glb",
               {{Shape::Cylinder, Vec3(0, 1.5f, 0), Vec3(0.5f, 3.0f, 0.5f), kBark},
                {Shape::Cone, Vec3(0, 4.2f, 0), Vec3(4.4f, 4.6f, 4.4f), kNeedle},
                {Shape::Cone, Vec3(0, 6.6f, 0), Vec3(3.4f, 4.0f, 3.4f), kNeedle},
                {Shape::Cone, Vec3(0, 8.8f, 0), Vec3(2.2f, 3.2f, 2.2f), kNeedle}},
               {{Shape::Cylinder, Vec3(0, 1.5f, 0), Vec3(0.5f, 3.0f, 0.5f), kBark},
                {Shape::Cone, Vec3(0, 6.0f, 0), Vec3(4.4f, 9.0f, 4.4f), kNeedle}},
               70.0f, 420.0f, Vec3(0.7f, 8.0f, 0.7f)});
  // A zero box marks a kind that blocks nothing; the fern and the grass use it too.
  t.push_back({"bush", "bush.glb",
               {{Shape::Sphere, Vec3(0, 0.6f, 0), Vec3(2.4f, 1.5f, 2.4f), kBush},
                {Shape::Sphere, Vec3(0.7f, 0.5f, 0.4f), Vec3(1.5f, 1.1f, 1.5f), kLeafDark}},
               {{Shape::Sphere, Vec3(0.2f, 0.6f, 0.1f), Vec3(2.8f, 1.6f, 2.6f), kBush}},
               40.0f, 180.0f, Vec3(0.0f)});
  // Three copies of one leaf sit 0.6 m from the middle, a third of a turn apart: 0.6 m at 120
  // degrees gives -0.3 and 0.52.
  t.push_back({"fern", "fern.glb",
               {{Shape::Sphere, Vec3(0.6f, 0.35f, 0), Vec3(1.5f, 0.18f, 0.45f), kFern, 20.0f, 0.0f},
                {Shape::Sphere, Vec3(-0.3f, 0.35f, 0.52f), Vec3(1.5f, 0.18f, 0.45f), kFern, 20.0f, 120.0f},
                {Shape::Sphere, Vec3(-0.3f, 0.35f, -0.52f), Vec3(1.5f, 0.18f, 0.45f), kFern, 20.0f, 240.0f}},
               {{Shape::Sphere, Vec3(0, 0.3f, 0), Vec3(1.8f, 0.3f, 1.8f), kFern}},
               25.0f, 70.0f, Vec3(0.0f)});
  t.push_back({"grass_tuft", "grass_tuft.glb",
               {{Shape::Cone, Vec3(0, 0.3f, 0), Vec3(0.5f, 0.6f, 0.5f), kGrass},
                {Shape::Cone, Vec3(0.3f, 0.25f, 0.2f), Vec3(0.35f, 0.5f, 0.35f), kGrass},
                {Shape::Cone, Vec3(-0.25f, 0.22f, 0.25f), Vec3(0.35f, 0.45f, 0.35f), kGrass}},
               {{Shape::Cone, Vec3(0, 0.3f, 0), Vec3(0.7f, 0.6f, 0.7f), kGrass}},
               20.0f, 45.0f, Vec3(0.0f)});
  t.push_back({"rock_1", "rock_1.glb",
               {{Shape::Sphere, Vec3(0, 0.4f, 0), Vec3(1.8f, 1.1f, 1.5f), kStone}},
               {{Shape::Sphere, Vec3(0, 0.4f, 0), Vec3(1.8f, 1.1f, 1.5f), kStone}},
               60.0f, 260.0f, Vec3(1.6f, 1.0f, 1.3f)});
  t.push_back({"rock_2", "rock_2.glb",
               {{Shape::Box, Vec3(0, 0.5f, 0), Vec3(1.6f, 1.2f, 1.3f), kStoneDark, 8.0f, 25.0f},
                {Shape::Box, Vec3(0.7f, 0.3f, 0.5f), Vec3(0.8f, 0.6f, 0.7f), kStone, -12.0f, 60.0f}},
               {{Shape::Box, Vec3(0, 0.5f, 0), Vec3(1.7f, 1.2f, 1.4f), kStoneDark, 8.0f, 25.0f}},
               60.0f, 260.0f, Vec3(1.7f, 1.2f, 1.4f)});
  t.push_back({"rock_3", "rock_3.glb",
               {{Shape::Sphere, Vec3(0, 0.9f, 0), Vec3(3.6f, 2.6f, 3.1f), kStone},
                {Shape::Sphere, Vec3(1.4f, 0.5f, 0.8f), Vec3(1.9f, 1.3f, 1.7f), kStoneDark}},
               {{Shape::Sphere, Vec3(0.2f, 0.9f, 0.1f), Vec3(3.8f, 2.6f, 3.3f), kStone}},
               80.0f, 420.0f, Vec3(3.4f, 2.4f, 3.0f)});
  // The cylinder's length runs along its height, so the 90 degree tilt lays it along x, which is
  // why the box is 4 m long in x. Its centre is one radius (0.3 m) up, so it rests on the ground.
  t.push_back({"log", "log.glb",
               {{Shape::Cylinder, Vec3(0, 0.3f, 0), Vec3(0.6f, 4.0f, 0.6f), kLog, 90.0f, 0.0f}},
               {{Shape::Cylinder, Vec3(0, 0.3f, 0), Vec3(0.6f, 4.0f, 0.6f), kLog, 90.0f, 0.0f}},
               50.0f, 160.0f, Vec3(4.0f, 0.6f, 0.6f)});
  return t;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so references and indices
// into it stay valid.
const std::vector<eng::PropKind>& huntProps() {
  static const std::vector<eng::PropKind> table = makeTable();
  return table;
}

// Compares names exactly and returns the position in huntProps(): "tree_palm" gives 1, "log" gives
// 9. Check for -1 before using the result as an index.
int propIndex(const std::string& name) {
  const auto& t = huntProps();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace content
