// The heightfield: made the same from the same seed, shaped where the description says (flat
// clearings, river beds under the water with a ford where a path crosses, graded paths), and the
// vegetation scattered only where its rule allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/terrain/Heightfield.h"
#include "platform/terrain/Vegetation.h"

using namespace eng;

namespace {

// The shared test ground, centred on the origin, with Vec2 holding world x and z. The river runs
// along z = 40 and the first path along x = 100, so they cross at (100, 40). The graded path and
// the clearing lie well away from that crossing, so each feature can be measured alone.
TerrainShape valley() {
  TerrainShape s;
  s.seed = 9;
  s.size = 520.0f;
  s.hillHeight = 16.0f;
  s.floorHeight = 1.5f;
  s.hasWater = true;
  s.waterLevel = 0.0f;
  s.rivers.push_back({{Vec2(-260.0f, 40.0f), Vec2(260.0f, 40.0f)}, 12.0f});
  s.paths.push_back({{Vec2(100.0f, -200.0f), Vec2(100.0f, 200.0f)}, 4.0f});
  // The only path with the last flag set; it runs on the diagonal where x equals z, which the
  // grading test uses.
  s.paths.push_back({{Vec2(-150.0f, -150.0f), Vec2(-60.0f, -60.0f)}, 7.0f, true});
  s.clearings.push_back({Vec2(-120.0f, 150.0f), 20.0f});
  return s;
}

}  // namespace

TEST(Heightfield, TheSameSeedMakesTheSameGroundAndAnotherSeedOther) {
  const Heightfield a = Heightfield::generate(valley()), b = Heightfield::generate(valley());
  TerrainShape other = valley();
  other.seed = 10;
  const Heightfield c = Heightfield::generate(other);
  EXPECT_EQ(a.heights(), b.heights());
  EXPECT_NE(a.heights(), c.heights());
  // At least the size asked for, not equal to it, as the grid must consist of whole chunks.
  // Columns count points, one more than the cells, hence the minus one below.
  EXPECT_GE(a.extent().x, 520.0f);
  EXPECT_EQ((a.columns() - 1) % Heightfield::kChunkCells, 0);
  EXPECT_GT(a.maxHeight() - a.minHeight(), 10.0f) << "hills, not a plain";
}

TEST(Heightfield, ClearingsAreFlatRiversLieUnderTheWaterAndAPathFordsThem) {
  const Heightfield f = Heightfield::generate(valley());
  float lo = 1e9f, hi = -1e9f;
  // Samples 9 by 9 points; the farthest corner is about 17 from the centre, still inside the
  // radius of 20.
  for (float dx = -12.0f; dx <= 12.0f; dx += 3.0f)
    for (float dz = -12.0f; dz <= 12.0f; dz += 3.0f) {
      lo = std::min(lo, f.heightAt(-120.0f + dx, 150.0f + dz));
      hi = std::max(hi, f.heightAt(-120.0f + dx, 150.0f + dz));
    }
  EXPECT_LT(hi - lo, 0.05f) << "the clearing is level";
  // None of these is near x = 100, where the path's ford lifts the river bed.
  for (float x : {-200.0f, -50.0f, 40.0f, 200.0f}) {
    EXPECT_TRUE(f.underWater(x, 40.0f)) << "the river's middle at x " << x;
    EXPECT_LT(f.heightAt(x, 40.0f), -1.0f);
  }
  EXPECT_FALSE(f.underWater(100.0f, 40.0f)) << "the path crosses by a ford";
  EXPECT_LT(f.heightAt(100.0f, 40.0f), valley().floorHeight + 0.5f) << "no higher than the plain round it";
  EXPECT_LT(f.pathDistance(100.5f, 0.0f), 0.01f);
  // Distance is measured from the path's edge: 10 from its middle line less half its width of 4
  // gives 8. The point half a unit off the middle, checked above, lies on the path and gives zero.
  EXPECT_NEAR(f.pathDistance(110.0f, 0.0f), 8.0f, 0.01f);
}

TEST(Heightfield, AGradedPathRisesEvenlyFromEndToEnd) {
  const Heightfield f = Heightfield::generate(valley());
  const float a = f.heightAt(-140.0f, -140.0f), b = f.heightAt(-105.0f, -105.0f), c = f.heightAt(-70.0f, -70.0f);
  // The three points are evenly spaced along the path, so on an even rise the middle height is the
  // mean of the outer two.
  EXPECT_NEAR(b, 0.5f * (a + c), 0.3f);
  // Covers the path from a tenth to eight tenths of its length, x from -141 to -78, leaving out
  // the ends where it meets the ground around it.
  for (float t = 0.1f; t < 0.9f; t += 0.1f) {
    const float x = -150.0f + 90.0f * t;
    EXPECT_LT(f.slopeAt(x, x), 0.1f) << "at " << x;
  }
}

TEST(Heightfield, TheWalkableTrianglesFaceUpAndLeaveTheWaterOut) {
  const Heightfield f = Heightfield::generate(valley());
  const TerrainTriangles t = f.walkableTriangles(2);
  ASSERT_FALSE(t.indices.empty());
  EXPECT_EQ(t.indices.size() % 3, 0u);
  // The index count with nothing left out: a step of 2 halves the cells each way, and each
  // remaining cell gives two triangles of three indices.
  const std::size_t all = static_cast<std::size_t>((f.columns() - 1) / 2) * static_cast<std::size_t>((f.rows() - 1) / 2) * 6;
  EXPECT_LT(t.indices.size(), all) << "the river's triangles are left out";
  for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    const Vec3 a = t.vertices[static_cast<std::size_t>(t.indices[i])], b = t.vertices[static_cast<std::size_t>(t.indices[i + 1])],
               c = t.vertices[static_cast<std::size_t>(t.indices[i + 2])];
    // A positive y means the corners are wound so that the normal points up; a triangle with no
    // area would fail as well.
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f);
    ASSERT_GE(std::min({a.y, b.y, c.y}), f.waterLevel());
  }
}

TEST(Heightfield, HeightsBetweenGridPointsLieOnTheCellsTwoTriangles) {
  const Heightfield f = Heightfield::generate(valley());
  const float s = f.spacing();
  const Vec2 o = f.origin();
  const float h00 = f.heightAtPoint(10, 20), h10 = f.heightAtPoint(11, 20), h01 = f.heightAtPoint(10, 21),
              h11 = f.heightAtPoint(11, 21);
  const float x = o.x + 10.0f * s, z = o.y + 20.0f * s;
  EXPECT_FLOAT_EQ(f.heightAt(x, z), h00);
  // The split joins the corners h10 and h01, so the cell's middle depends on those two alone. The
  // next two checks take a point on either side, one measured from h00 and the other back from
  // h11.
  EXPECT_NEAR(f.heightAt(x + 0.5f * s, z + 0.5f * s), 0.5f * (h10 + h01), 1e-4f) << "on the split";
  EXPECT_NEAR(f.heightAt(x + 0.25f * s, z + 0.25f * s), h00 + 0.25f * (h10 - h00) + 0.25f * (h01 - h00), 1e-4f);
  EXPECT_NEAR(f.heightAt(x + 0.75f * s, z + 0.75f * s), h11 + 0.25f * (h01 - h11) + 0.25f * (h10 - h11), 1e-4f);
  EXPECT_FLOAT_EQ(f.heightAt(-1e6f, -1e6f), f.heightAtPoint(0, 0)) << "clamped to the grid";
}

struct RuleCase {
  const char* what;
  ScatterRule rule;
};

TEST(Vegetation, PropsGrowOnlyWhereTheirRuleAllowsAndNeverInAKeptClearing) {
  const Heightfield f = Heightfield::generate(valley());
  const std::vector<TerrainDisc> keep{{Vec2(0.0f, -100.0f), 40.0f}};
  // The other rules are copies of this one with the slope limit raised to 1, so that their own
  // limit, height or distance from paths, is the one being tested.
  ScatterRule gentle;
  gentle.count = 300;
  gentle.maxSlope = 0.05f;
  ScatterRule high = gentle;
  high.maxSlope = 1.0f;
  high.minHeight = 8.0f;
  ScatterRule offPaths = gentle;
  offPaths.maxSlope = 1.0f;
  offPaths.pathClearance = 6.0f;
  const RuleCase cases[] = {{"gentle", gentle}, {"high", high}, {"off paths", offPaths}};
  for (const RuleCase& c : cases) {
    const std::vector<PropInstance> props = scatterProps(f, {c.rule}, 4, keep);
    // Without props the loop below would check nothing and the case would pass.
    ASSERT_FALSE(props.empty()) << c.what;
    EXPECT_EQ(props, scatterProps(f, {c.rule}, 4, keep)) << c.what << ": the same forest every time";
    for (const PropInstance& p : props) {
      EXPECT_GT(glm::length(Vec2(p.position.x, p.position.z) - keep[0].centre), keep[0].radius) << c.what;
      EXPECT_LE(f.slopeAt(p.position.x, p.position.z), c.rule.maxSlope) << c.what;
      // Clearance above the water can be compared with the height directly because the valley's
      // water level is 0.
      EXPECT_GE(f.heightAt(p.position.x, p.position.z), std::max(c.rule.minHeight, c.rule.waterClearance)) << c.what;
      EXPECT_GE(f.pathDistance(p.position.x, p.position.z), c.rule.pathClearance) << c.what;
      EXPECT_GE(p.scale, c.rule.minScale);
      EXPECT_LE(p.scale, c.rule.maxScale);
    }
  }
}
