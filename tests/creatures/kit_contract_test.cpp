// The kit and the game together: kit weapons and blasts count on dinosaurs and deer, the kit's
// enemies pay into the real wallet, mis-touches reach the real bridge, and the grenade button.
#include <gtest/gtest.h>

#include "creatures/GrenadeAmmoButton.h"
#include "hunt_field.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/Explosion.h"
#include "platform/kit/Weapon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "shared/Constant.h"
#include "TestPublisher.h"

using eng::Vec3;

namespace {

// The player 15 m south of a dinosaur, looking at it along a rifle.
struct Sights {
  HuntField field;
  DinoAi* dino = nullptr;
  eng::kit::Weapon* rifle = nullptr;

  Sights() {
    field.build([&](eng::Engine& e) {
      dino = field.addDino(e, Vec3(0.0f));
      // HuntField creates the player before it calls this function, so the object exists here and
      // can be brought in from its usual 150 m before the first frame runs.
      field.playerObject->transform().setPosition(Vec3(0.0f, 0.0f, -15.0f));
      // As a child of the player the view stands 0.5 m above its origin, and the unturned rifle
      // below it points along +z, straight at the dinosaur.
      eng::GameObject* view = e.CreateObject("View", field.playerObject);
      view->setTag("MainCamera");
      view->transform().setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
      view->AddComponent<eng::Camera>();
      rifle = e.CreateObject("Rifle", view)->AddComponent<eng::kit::Weapon>();
    });
  }
};

}  // namespace

TEST(KitContract, ThreeRifleShotsKillADinosaurWhichPaysFortyCoins) {
  Sights sights;
  for (int shot = 1; shot <= 3; ++shot) {
    ASSERT_TRUE(sights.rifle->Fire());
    // Gives the dinosaur frames to act on its new BulletHit, and the rifle time before the next
    // Fire, which must succeed. The shots leave 2, 3 and 4, and the third one brings the payment.
    sights.field.engine.RunSeconds(0.2);
    EXPECT_EQ(sights.dino->BulletHit, shot + 1);
  }
  EXPECT_EQ(sights.field.wallet->score, 40);
}

TEST(KitContract, AShotBarrelNextToADinosaurKillsItAtOnce) {
  Sights sights;
  eng::GameObject* barrel = sights.field.engine.CreateObject("Barrel");
  // The barrel is a 1 m cube centred at the rifle's height, 3 m in front of the dinosaur, so the
  // shot meets it first.
  barrel->transform().setPosition(Vec3(0.0f, 0.5f, -3.0f));
  barrel->AddComponent<eng::BoxCollider>()->size = Vec3(1.0f);
  barrel->AddComponent<eng::kit::Explosion>()->explodeOnHit = true;
  sights.field.engine.Frame();
  ASSERT_TRUE(sights.rifle->Fire());
  // Checked before another frame runs: shot, blast and damage all happen inside Fire. The payment
  // needs one more frame, in which the dinosaur finds itself dead.
  EXPECT_EQ(sights.dino->BulletHit, 4);
  sights.field.engine.Frame();
  EXPECT_EQ(sights.field.wallet->score, 40);
}

// The grenade lies 1.5 m from both creatures and goes off in its first frame without being hit.
// Both payments follow one frame later: 40 for the dinosaur and 50 for the deer make 90.
TEST(KitContract, OneBlastKillsAnUnhurtDinosaurAndDeerAtOnce) {
  HuntField field;
  DinoAi* dino = nullptr;
  DeerAi* deer = nullptr;
  field.build([&](eng::Engine& e) {
    dino = field.addDino(e, Vec3(0.0f));
    deer = field.addDeer(e, Vec3(3.0f, 0.0f, 0.0f));
  });
  eng::GameObject* grenade = field.engine.CreateObject("Grenade");
  grenade->transform().setPosition(Vec3(1.5f, 0.5f, 0.0f));
  grenade->AddComponent<eng::kit::Explosion>();
  field.engine.Frame();
  EXPECT_EQ(dino->BulletHit, 4);
  EXPECT_EQ(deer->BulletHit, 4);
  field.engine.Frame();
  EXPECT_EQ(field.wallet->score, 90);
}

TEST(KitContract, AKitEnemysDeathPaysSeventyCoinsIntoTheWallet) {
  HuntField field;
  field.build([](eng::Engine&) {});
  auto* poacher = field.engine.CreateObject("Poacher")->AddComponent<eng::kit::DamageReceiver>();
  poacher->ApplyDamage(100.0f);
  // The second blow lands on an enemy that is already dead. The wallet must still show 70 and not
  // 140.
  poacher->ApplyDamage(100.0f);
  EXPECT_EQ(field.wallet->score, 70);
}

TEST(KitContract, MisTouchesReachThePublisherBridge) {
  eng::Engine engine{onAndroid()};
  TestPublisher publisher(engine, true);
  eng::kit::FPSPlayer* player = nullptr;
  engine.Build([&](eng::Engine& e) { player = e.CreateObject("Player")->AddComponent<eng::kit::FPSPlayer>(); });
  // Cleared after the build, so that the count below takes in just what ApplyDamage logs.
  eng::Debug::clear();
  player->ApplyDamage(10.0f);
  EXPECT_EQ(eng::Debug::count("111"), 1);
  EXPECT_FALSE(eng::Debug::contains("FPSPlayer: no Constant bridge to report the mis-touch to", true));
}

// Pressing the button merely requests a video; the grenade is added when the video has been
// watched. That uses up the request, so a second watchVideo returns false and the ammo stays at 1.
TEST(GrenadeButton, GivesOneGrenadeOnlyForAWatchedVideo) {
  eng::Engine engine{onAndroid()};
  TestPublisher publisher(engine, true);
  eng::kit::Weapon* grenades = nullptr;
  GrenadeAmmoButton* button = nullptr;
  engine.Build([&](eng::Engine& e) {
    grenades = e.CreateObject("Grenades")->AddComponent<eng::kit::Weapon>();
    grenades->ammo = 0;
    button = e.CreateObject("GrenadeButton")->AddComponent<GrenadeAmmoButton>();
    button->grenades = grenades;
  });
  button->AddGrenade();
  EXPECT_EQ(grenades->ammo, 0);
  EXPECT_EQ(publisher.videosRequested(), 1);
  EXPECT_TRUE(publisher.watchVideo());
  EXPECT_EQ(grenades->ammo, 1);
  EXPECT_FALSE(publisher.watchVideo());  // one video, one grenade
  EXPECT_EQ(grenades->ammo, 1);
}

TEST(GrenadeButton, WithoutABridgeOffersNothing) {
  eng::Engine engine;
  eng::Debug::clear();
  GrenadeAmmoButton* button = nullptr;
  engine.Build([&](eng::Engine& e) { button = e.CreateObject("GrenadeButton")->AddComponent<GrenadeAmmoButton>(); });
  button->AddGrenade();
  EXPECT_TRUE(eng::Debug::contains("GrenadeAmmoButton: no Constant bridge, no grenade offered", true));
}
