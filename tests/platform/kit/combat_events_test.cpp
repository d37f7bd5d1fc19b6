// The fight's announcements: the kit's weapons tell of each shot and each hit (whether the struck
// thing can be hurt), its enemies of each wound they give and each bounty they pay; a listener
// goes with its component, and every run starts with none.
#include <gtest/gtest.h>

#include <vector>

#include "kit_range.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyShooter.h"

using eng::Vec3;
using namespace eng::kit;

namespace {

// Collects what the kit announces, so that a test can fire a weapon or let time pass and then look
// at what was told. The component subscribes to the four kinds of event as it wakes and keeps a
// copy of each in a list per kind. The range below adds one such component to the kit's firing
// range and runs a frame, after which the tests act and read the lists.
class Listener : public eng::Component {
  ENG_COMPONENT(Listener)
 public:
  std::vector<WeaponShot> shots;
  std::vector<WeaponHit> hits;
  std::vector<BountyPaid> bounties;
  std::vector<PlayerHurt> hurts;
  void Awake() override {
    // The first argument ties the subscription to this component. The lambda holds a bare pointer
    // to it, so it must not be called once the component is gone.
    CombatEvents::onShot(this, [this](const WeaponShot& e) { shots.push_back(e); });
    CombatEvents::onHit(this, [this](const WeaponHit& e) { hits.push_back(e); });
    CombatEvents::onBounty(this, [this](const BountyPaid& e) { bounties.push_back(e); });
    CombatEvents::onPlayerHurt(this, [this](const PlayerHurt& e) { hurts.push_back(e); });
  }
};

struct Range : kit_test::KitRange {
  Listener* heard = nullptr;
  // The base range has already been built and has settled for a second by now, so nothing
  // announced in that time is in the lists.
  Range() {
    engine.Build([&](eng::Engine& e) { heard = e.CreateObject("Listener")->AddComponent<Listener>(); });
    engine.Frame();
  }
  void seconds(double s) { engine.RunSeconds(s); }
};

}  // namespace

TEST(CombatEvents, AWeaponTellsOfEachShotAndWhetherItsHitCanBeHurt) {
  struct Case {
    const char* name;
    bool aimAtCrate;  // behind the player
    bool target;
  } cases[] = {{"a creature ahead", false, true}, {"a plain crate behind", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Range range;
    // The view is a child of the player, so turning the body by 180 degrees points the rifle at
    // the crate 2.6 m behind.
    if (c.aimAtCrate) range.player->transform().setLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    range.engine.Frame();
    ASSERT_TRUE(range.rifle->Fire());
    ASSERT_EQ(range.heard->shots.size(), 1u);
    EXPECT_EQ(range.heard->shots[0].weapon, range.rifle);
    ASSERT_EQ(range.heard->hits.size(), 1u);
    const WeaponHit& hit = range.heard->hits[0];
    EXPECT_EQ(hit.weapon, range.rifle);
    EXPECT_EQ(hit.struck, c.aimAtCrate ? range.crate : range.target->gameObject());
    EXPECT_EQ(hit.target, c.target);
    // Tells a filled-in surface normal from a zero vector without demanding an exact length.
    EXPECT_GT(glm::length(hit.normal), 0.5f);
  }
}

TEST(CombatEvents, AShotIntoTheOpenIsAShotWithoutAHit) {
  Range range;
  // With the creature off, the level shot has nothing ahead of it: the crate is behind and the
  // floor lies below.
  range.target->gameObject()->SetActive(false);
  range.engine.Frame();
  ASSERT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.heard->shots.size(), 1u);
  EXPECT_TRUE(range.heard->hits.empty());
}

TEST(CombatEvents, AKitEnemyTellsOfTheWoundItGivesAndTheBountyItPays) {
  Range range;
  eng::kit::DamageReceiver* enemy = nullptr;
  range.engine.Build([&](eng::Engine& e) {
    eng::GameObject* body = e.CreateObject("Poacher");
    body->transform().setPosition(Vec3(6.0f, 0.5f, 6.0f));
    body->AddComponent<eng::BoxCollider>()->size = Vec3(0.6f, 2.0f, 0.6f);
    enemy = body->AddComponent<eng::kit::DamageReceiver>();
    enemy->hitPoints = 1.0f;
    body->AddComponent<eng::kit::EnemyShooter>();
  });
  range.seconds(3.0);
  ASSERT_FALSE(range.heard->hurts.empty()) << "the poacher shot the player";
  EXPECT_NEAR(range.heard->hurts[0].from.x, 6.0f, 1e-3f);
  // More than the single hit point set above, so one blow kills and the bounty is due.
  enemy->ApplyDamage(5.0f);
  ASSERT_EQ(range.heard->bounties.size(), 1u);
  EXPECT_EQ(range.heard->bounties[0].coins, 70) << "a kit enemy pays 70 coins";
}

TEST(CombatEvents, AListenerGoesWithItsComponentAndARunStartsWithNone) {
  // Declared outside the block because lambdas registered inside it hold a reference to it, and
  // one of them is still subscribed when that range ends.
  int told = 0;
  {
    Range range;
    eng::Component* owner = range.heard;
    CombatEvents::onShot(owner, [&](const WeaponShot&) { ++told; });
    ASSERT_TRUE(range.rifle->Fire());
    EXPECT_EQ(told, 1);
    range.engine.Destroy(owner);
    // Removal is carried out as frames run, so time must pass before the second shot. The range's
    // own listener pointer must not be used from here on.
    range.seconds(0.5);
    ASSERT_TRUE(range.rifle->Fire());
    EXPECT_EQ(told, 1) << "not told once its component is gone";
    // Its owner is alive when the range ends, so only the start of a new run can end this
    // subscription.
    CombatEvents::onShot(range.player->GetComponent<eng::kit::FPSPlayer>(), [&](const WeaponShot&) { ++told; });
  }
  Range next;  // a new run: the last run's listeners are forgotten
  ASSERT_TRUE(next.rifle->Fire());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(next.heard->shots.size(), 1u);
}
