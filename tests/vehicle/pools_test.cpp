// The road, coin and collectable pools: the road's jump at exactly its limit, coins strewn and
// re-strewn, collectables sorted by name and shown within 50 m.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/CoinsPooling.h"
#include "vehicle/CollectableObjets.h"
#include "vehicle/RoadPooling.h"

using namespace eng;

namespace {

// The limit itself still counts as within reach: 10 behind stays at z 90, while 10.01 behind moves
// from 89.99 to 331.39. The third case lies 50 ahead and must not move either.
TEST(RoadPool, ASegmentJumpsTheWholeRoadLengthOnceItIsPastItsLimit) {
  struct Case {
    float behind;
    float expectedZ;
  };
  // The player stands at z 100 with a limit of 10: a segment at z 90 is exactly at the limit.
  for (Case c : {Case{10.0f, 90.0f}, Case{10.01f, 89.99f + 241.4f}, Case{-50.0f, 150.0f}}) {
    // A new engine for each case keeps a segment that has already jumped from affecting the next
    // one.
    Engine engine;
    RoadPooling* road = nullptr;
    GameObject *player = nullptr, *segment = nullptr;
    engine.Build([&](Engine& e) {
      player = e.CreateObject("Player Car");
      player->transform().setPosition(Vec3(0.0f, 0.0f, 100.0f));
      segment = e.CreateObject("Road Segment");
      segment->transform().setPosition(Vec3(1.0f, -0.1f, 100.0f - c.behind));
      road = e.CreateObject("Road")->AddComponent<RoadPooling>();
      road->road = {segment};
      road->distance = 10.0f;
    });
    // The player is handed over and the pool initialised only after the scene is built; the frame
    // that follows is the one in which a segment may jump.
    road->player = player;
    road->Initializing();
    engine.Frame();
    EXPECT_NEAR(segment->transform().position().z, c.expectedZ, 1e-3f) << "behind by " << c.behind;
    // Exact comparison is intended: the jump may change z only, so x and y must come back with the
    // very values that were set.
    EXPECT_EQ(segment->transform().position().x, 1.0f);
    EXPECT_EQ(segment->transform().position().y, -0.1f);
  }
}

// A coin pool with three lanes at x -4, 0 and 4 and a player at z 50. The constructor also lays
// the coins, so the tests start from a finished layout.
struct CoinRoad {
  Engine engine;
  CoinsPooling* pool = nullptr;
  GameObject* player = nullptr;

  explicit CoinRoad(int coins) {
    engine.Build([&](Engine& e) {
      player = e.CreateObject("Player Car");
      player->transform().setPosition(Vec3(0.0f, 0.0f, 50.0f));
      pool = e.CreateObject("Coins")->AddComponent<CoinsPooling>();
      pool->distance = 6000.0f;
      for (int i = 0; i < coins; ++i)
        pool->coins.push_back([](Engine& en) {
          GameObject* coin = en.CreateObject("Coin");
          coin->transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
          return coin;
        });
      for (float x : {-4.0f, 0.0f, 4.0f}) {
        GameObject* lane = e.CreateObject("Lane");
        lane->transform().setPosition(Vec3(x, 0.0f, 0.0f));
        pool->trafficCarsSpawnLines.emplace_back(lane);
      }
    });
    // The player must be known before the layout, because the coins are placed at distances
    // measured from it.
    pool->player = player;
    pool->Initializing();
  }
};

// Checks a range instead of a fixed place: between 100 and 4999 ahead of the given player
// position. The exact comparison on x holds because the lane values are taken over unchanged.
void expectStrewnAhead(GameObject* coin, float playerZ) {
  const Vec3 p = coin->transform().position();
  EXPECT_TRUE(p.x == -4.0f || p.x == 0.0f || p.x == 4.0f) << p.x;
  EXPECT_GE(p.z - playerZ, 100.0f);
  EXPECT_LE(p.z - playerZ, 4999.0f);
}

TEST(CoinPool, TenTemplatesGiveTenCoinsFarAheadOnTheLanes) {
  CoinRoad road(10);
  // Asserted, not just expected, since the loop below would prove nothing on an empty pool.
  ASSERT_EQ(road.pool->pooledObjects.size(), 10u);
  for (const auto& coin : road.pool->pooledObjects) {
    expectStrewnAhead(coin.get(), 50.0f);
    EXPECT_EQ(coin->parent(), road.pool->gameObject());
    EXPECT_EQ(coin->transform().position().y, 0.0f) << "laid at the pool's own height";
  }
}

// The player starts at z 50, so a coin at 31 is 19 behind and stays hidden. Moving the player to
// 51.5 makes it 20.5 behind, and the coin is then both shown again and laid out ahead of the new
// position.
TEST(CoinPool, APickedUpCoinComesBackOnceItFallsBehind) {
  CoinRoad road(1);
  GameObject* coin = road.pool->pooledObjects[0].get();
  coin->SetActive(false);  // the vehicle collected it
  coin->transform().setPosition(Vec3(0.0f, 0.0f, 31.0f));  // 19 behind: not yet
  road.engine.Frame();
  EXPECT_FALSE(coin->activeSelf());
  road.player->transform().setPosition(Vec3(0.0f, 0.0f, 51.5f));  // now 20.5 behind
  road.engine.Frame();
  EXPECT_TRUE(coin->activeSelf());
  expectStrewnAhead(coin, 51.5f);
}

// Initializing is not called and no player is set, so the frames must pass without touching either
// and without creating coins.
TEST(CoinPool, NothingHappensBeforeTheLayout) {
  Engine engine;
  CoinsPooling* pool = nullptr;
  engine.Build([&](Engine& e) { pool = e.CreateObject("Coins")->AddComponent<CoinsPooling>(); });
  engine.RunFrames(2);
  EXPECT_TRUE(pool->pooledObjects.empty());
}

// Places named children under one CollectableObjets holder, with a tagged player left at its
// starting position. The z values in the tests are thus distances to the player.
struct Collectables {
  Engine engine;
  CollectableObjets* sorter = nullptr;
  GameObject* player = nullptr;
  std::vector<GameObject*> children;

  explicit Collectables(const std::vector<std::pair<std::string, Vec3>>& placed) {
    engine.Build([&](Engine& e) {
      player = e.CreateObject("Player Car");
      player->setTag("Player");
      GameObject* holder = e.CreateObject("Collectables");
      sorter = holder->AddComponent<CollectableObjets>();
      for (const auto& [name, at] : placed) {
        GameObject* child = e.CreateObject(name, holder);
        child->transform().setPosition(at);
        child->AddComponent<MeshRenderer>();
        // Kept in the order of the input, so index i in a test is always the i-th entry of its
        // list.
        children.push_back(child);
      }
    });
  }
  // Visibility is the renderer's enabled flag, not the object's active state; collecting an object
  // changes the latter.
  bool shown(std::size_t i) { return children[i]->GetComponent<MeshRenderer>()->enabled(); }
};

// The kind comes from the whole object name. Two children called 50 Coins Name must both land in
// the same list, and an unknown name keeps the tag Untagged while still counting among the 7
// tracked objects.
TEST(Collectables, AreSortedByNameAndTaggedWithTheirKind) {
  Collectables scene({{"Battery Name", Vec3(0, 0, 5)},
                      {"25 Coins Name", Vec3(0, 0, 6)},
                      {"50 Coins Name", Vec3(0, 0, 7)},
                      {"100 Coins Name", Vec3(0, 0, 8)},
                      {"500 Coins Name", Vec3(0, 0, 9)},
                      {"Rock", Vec3(0, 0, 10)},
                      {"50 Coins Name", Vec3(0, 0, 11)}});
  scene.engine.Frame();
  struct Row {
    std::size_t child;
    const char* tag;
  };
  for (Row r : {Row{0, "Battery"}, Row{1, "TwentyFiveCoins"}, Row{2, "FiftyCoins"}, Row{3, "HundredCoins"},
                Row{4, "FiveHundredCoins"}, Row{5, "Untagged"}, Row{6, "FiftyCoins"}})
    EXPECT_EQ(scene.children[r.child]->tag(), r.tag) << scene.children[r.child]->name();
  EXPECT_EQ(scene.sorter->fiftyDollars.size(), 2u);
  EXPECT_EQ(scene.sorter->batteries.size(), 1u);
  EXPECT_EQ(scene.sorter->collectableObjects.size(), 7u) << "the rock is still tracked for visibility";
  EXPECT_EQ(scene.sorter->collectableRenderers.size(), 7u);
}

// The first child starts hidden at 49.9 and must appear, the second starts shown at exactly 50 and
// must vanish, so both directions and the edge are covered.
TEST(Collectables, ShowAndSpinWithinFiftyMetresAndHideFromFifty) {
  Collectables scene({{"Battery Name", Vec3(0, 0, 49.9f)}, {"Battery Name", Vec3(0, 0, 50.0f)}, {"Rock", Vec3(0, 0, 80)}});
  scene.children[2]->GetComponent<MeshRenderer>()->setEnabled(false);
  scene.children[0]->GetComponent<MeshRenderer>()->setEnabled(false);
  scene.engine.RunFrames(4);  // the routine's first step comes 0.04 s after the start
  EXPECT_TRUE(scene.shown(0));
  EXPECT_FALSE(scene.shown(1));
  EXPECT_FALSE(scene.shown(2));
  EXPECT_GT(scene.children[0]->transform().eulerAngles().y, 0.0f) << "the near one spins";
  EXPECT_EQ(scene.children[1]->transform().eulerAngles().y, 0.0f);
  // From z 60 the rock at 80 is 20 away and the battery at 50 is 10 away, so both come into view.
  scene.player->transform().setPosition(Vec3(0, 0, 60));
  scene.engine.RunFrames(4);
  EXPECT_TRUE(scene.shown(2));
  EXPECT_TRUE(scene.shown(1));
}

// At 200 away an active child would have its renderer switched off. That it stays on shows that
// the routine passes over an inactive child altogether.
TEST(Collectables, ACollectedOneIsLeftAlone) {
  Collectables scene({{"Battery Name", Vec3(0, 0, 200)}});
  scene.children[0]->SetActive(false);
  scene.engine.RunFrames(4);
  EXPECT_TRUE(scene.children[0]->GetComponent<MeshRenderer>()->enabled()) << "inactive children are skipped";
}

// The 25 steps add up to about 41.7 degrees. Scaling by the 0.04 s step instead would give about
// 100, which the upper bound rules out; the lower bound catches a spin that hardly runs.
TEST(Collectables, TheSpinIsScaledByTheFrameNotTheStep) {
  Collectables scene({{"Battery Name", Vec3(0, 0, 1)}});
  scene.engine.RunFrames(60);  // one second at 60 frames per second: 25 steps of 100 x 1/60 degrees
  const float turned = scene.children[0]->transform().eulerAngles().y;
  EXPECT_LT(turned, 100.0f) << "not 100 degrees per second";
  EXPECT_GT(turned, 20.0f);
}

}  // namespace
