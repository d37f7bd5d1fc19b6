// The first-person kit: the mis-touch reports, weapon choice by owned flags, hitscan, melee
// reach, reloads, the kill bounty of damage receivers, explosions and grenades.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "kit_range.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyShooter.h"
#include "platform/kit/Explosion.h"

using eng::Vec3;
using kit_test::KitRange;

// Plays the first-person kit on the KitRange scene and checks hit points, hits, ammunition, coins
// and log lines. Each test builds its own range, which settles for a second, then injects input or
// calls the kit's components directly and runs frames of 0.02 s. Hits are counted by the Target
// creature, mis-touch reports by the bridge component and bounties by the wallet component. Waits
// are simulated time: they let weapons cool down, fuses burn and bodies settle.
TEST(MisTouch, EveryHookOfOrdinaryPlayReportsOnceAndLogs111) {
  struct Case {
    const char* name;
    std::function<void(KitRange&)> play;
    int reports;
  } cases[] = {
      {"the player is hurt", [](KitRange& r) { r.hitPoints->ApplyDamage(10.0f); }, 1},
      {"the player falls, once however long it lies",
       [](KitRange& r) {
         // Set directly, since ApplyDamage would add the report for being hurt. The ten frames
         // show that lying dead is not reported again.
         r.hitPoints->hitPoints = 0.0f;
         r.engine.RunFrames(10);
       },
       1},
      {"a jump: pressed, taking off and landing",
       [](KitRange& r) {
         r.input().tapKey("space");
         // Two seconds cover the whole jump, so the landing is included as the third report.
         r.engine.RunSeconds(2.0);
       },
       3},
      {"crouching", [](KitRange& r) {
         r.input().tapKey("c");
         r.engine.Frame();
       }, 1},
      {"a sprint starts",
       [](KitRange& r) {
         r.input().pressKey("left shift");
         // A sprint needs forward movement as well as the key.
         r.input().setAxis("Vertical", 1.0f);
         r.engine.RunFrames(5);
       },
       1},
      {"a reload starts and cuts the sprint short",
       [](KitRange& r) {
         r.input().pressKey("left shift");
         r.input().setAxis("Vertical", 1.0f);
         r.engine.RunFrames(5);
         // Leaves room in the clip for a reload. The three reports are the sprint starting, the
         // reload starting and the sprint being cut short.
         r.rifle->bulletsLeft = 10;
         r.input().tapKey("r");
         r.engine.RunFrames(5);
       },
       3},
      {"a weapon change", [](KitRange& r) {
         r.input().tapKey("e");
         r.engine.Frame();
       }, 1},
      {"a switch to the grenades", [](KitRange& r) {
         r.input().tapKey("g");
         r.engine.Frame();
       }, 1},
      {"a weapon dropped", [](KitRange& r) { r.weapons->DropWeapon(); }, 1},
      {"a spent case ejected", [](KitRange& r) {
         r.rifle->Fire();
         // The case leaves the rifle after the shot, so the report needs this time to arrive.
         r.engine.RunSeconds(0.2);
       }, 1},
      {"a crate dragged",
       [](KitRange& r) {
         // The crate stands behind the player, who has to face it before the drag key can grab it.
         // Holding the key for ten frames still makes one report.
         r.player->transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
         r.engine.Frame();
         r.input().pressKey("f");
         r.engine.RunFrames(10);
       },
       1},
      {"an enemy's shot, and the player it hurts",
       [](KitRange& r) {
         eng::GameObject* poacher = r.engine.CreateObject("Poacher");
         poacher->transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
         // An interval far longer than the five frames allows just one shot, so the two reports
         // are that shot and the wound.
         poacher->AddComponent<eng::kit::EnemyShooter>()->shotInterval = 100.0f;
         r.engine.RunFrames(5);
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KitRange range;
    // Taken after the range has settled, so reports from the player coming to rest on the floor
    // are left out.
    const int before = range.misTouches();
    const int logsBefore = eng::Debug::count("111");
    c.play(range);
    EXPECT_EQ(range.misTouches() - before, c.reports);
    EXPECT_EQ(eng::Debug::count("111") - logsBefore, c.reports);
  }
}

TEST(MisTouch, WithoutABridgeIsAnErrorLineAndNo111) {
  KitRange range(false);
  range.hitPoints->ApplyDamage(5.0f);
  EXPECT_EQ(eng::Debug::count("FPSPlayer: no Constant bridge to report the mis-touch to"), 1);
  EXPECT_EQ(eng::Debug::count("111"), 0);
  // The missing bridge costs only the report: the 5 damage still counts, 100 - 5 = 95.
  EXPECT_EQ(range.hitPoints->hitPoints, 95.0f);
}

TEST(WeaponManager, SelectsOnlyOwnedWeaponsButStartsWithTheStartWeaponAsGiven) {
  KitRange range;
  EXPECT_EQ(range.weapons->currentIndex(), 1);
  // Ownership is checked when a weapon is chosen, not while it is held, so the start weapon stays
  // in hand.
  range.rifle->haveWeapon = false;  // the trial weapon stays in hand
  range.engine.Frame();
  EXPECT_EQ(range.weapons->currentWeapon(), range.rifle);

  // The number keys count from 1, so key 1 is index 0 and key 2 is the rifle at index 1.
  range.input().tapKey("1");
  range.engine.Frame();
  EXPECT_EQ(range.weapons->currentIndex(), 0);
  range.input().tapKey("2");  // the rifle, not owned
  range.engine.Frame();
  EXPECT_EQ(range.weapons->currentIndex(), 0);
  // From index 0 the next weapon would be 1, but it is not owned, so the choice moves on to 2;
  // going back with q skips it the same way.
  range.input().tapKey("e");  // next skips the rifle
  range.engine.Frame();
  EXPECT_EQ(range.weapons->currentIndex(), 2);
  range.input().tapKey("q");
  range.engine.Frame();
  EXPECT_EQ(range.weapons->currentIndex(), 0);
  // Only the weapon in hand has its object switched on.
  EXPECT_TRUE(range.knife->gameObject()->activeSelf());
  EXPECT_FALSE(range.grenades->gameObject()->activeSelf());
}

TEST(WeaponManager, AStartWeaponOutsideTheOrderFallsBackToTheFirstOwned) {
  KitRange range;
  range.weapons->startWeaponIndex = 7;
  // Called by hand to make the start choice again, because the range has already started. Index 7
  // is outside the three weapons, and the knife at 0 is the first one owned.
  range.weapons->Start();
  EXPECT_EQ(range.weapons->currentIndex(), 0);
  EXPECT_TRUE(eng::Debug::contains("WeaponManager: start weapon 7 is not in the kit's order, taking the first owned weapon", true));
}

TEST(Weapon, RifleShotsFromTheViewCentreCountOneHitEachAndTheClipReloadsFromSpare) {
  KitRange range;
  // Two rounds in the clip and one spare: two shots empty the clip, and the reload can add only
  // the one spare, giving 1 in the clip and 0 left over.
  range.rifle->bulletsPerClip = 2;
  range.rifle->bulletsLeft = 2;
  range.rifle->ammo = 1;
  EXPECT_TRUE(range.rifle->Fire());
  EXPECT_FALSE(range.rifle->Fire());  // still cooling down
  range.engine.RunSeconds(0.2);
  EXPECT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.target->hits, 2);
  range.engine.RunSeconds(0.2);
  // Firing on empty returns false but has an effect: it starts the reload that the next line
  // checks.
  EXPECT_FALSE(range.rifle->Fire());  // empty: reloading instead
  EXPECT_TRUE(range.rifle->reloading());
  range.engine.RunSeconds(1.6);
  EXPECT_EQ(range.rifle->bulletsLeft, 1);
  EXPECT_EQ(range.rifle->ammo, 0);
  EXPECT_FALSE(range.rifle->Reload());  // no spare left
}

TEST(Weapon, AMeleeBlowReachesItsRangeAndNoFurther) {
  struct Case {
    float faceAhead;  // metres from the view to the target's near face
    int hits;
  } cases[] = {{1.5f, 1}, {4.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faceAhead);
    KitRange range;
    // The view is at z = 0.6 and the box reaches 1 m from its centre, so a face 1.5 m ahead needs
    // the centre at 3.1. The knife's range of 2.5 m covers 1.5 but not 4.5.
    range.target->transform().setPosition(Vec3(0.0f, 1.7f, 0.6f + c.faceAhead + 1.0f));
    range.engine.Frame();
    EXPECT_TRUE(range.knife->Fire());
    EXPECT_EQ(range.target->hits, c.hits);
  }
}

TEST(DamageReceiver, AKitEnemyPaysSeventyCoinsOncePerDeathWithOrWithoutRagdoll) {
  for (bool ragdoll : {false, true}) {
    SCOPED_TRACE(ragdoll ? "ragdoll" : "no ragdoll");
    KitRange range;
    eng::GameObject* poacher = range.engine.CreateObject("Poacher");
    auto* health = poacher->AddComponent<eng::kit::DamageReceiver>();
    // The blows take 30 to 10 and then below 0; the third strikes a body already dead and must not
    // pay or make a ragdoll again.
    health->hitPoints = 30.0f;
    int ragdolls = 0;
    if (ragdoll)
      health->deadReplacement = [&](eng::Engine& e) {
        ++ragdolls;
        return e.CreateObject("PoacherRagdoll");
      };
    // Turns empty once the object is gone, where a plain pointer would dangle.
    eng::Ref<eng::GameObject> body(poacher);
    health->ApplyDamage(20.0f);
    EXPECT_EQ(range.wallet->score, 0);
    health->ApplyDamage(20.0f);
    health->ApplyDamage(20.0f);
    EXPECT_EQ(range.wallet->score, 70);
    EXPECT_EQ(ragdolls, ragdoll ? 1 : 0);
    // The body is removed with this frame, and the removal must not pay a second time.
    range.engine.Frame();
    EXPECT_FALSE(body);
    EXPECT_EQ(range.wallet->score, 70);
  }
}

TEST(DamageReceiver, WithoutAWalletTheBountyIsAnErrorLine) {
  KitRange range(false);
  auto* health = range.engine.CreateObject("Poacher")->AddComponent<eng::kit::DamageReceiver>();
  health->ApplyDamage(500.0f);
  EXPECT_TRUE(eng::Debug::contains("DamageReceiver on Poacher: no ScoreManager in the scene, 70 coins not paid", true));
}

TEST(Explosion, TellsCreaturesInsideItsRadiusHurtsLessTowardsTheEdgeAndSetsOffBarrels) {
  KitRange range;
  auto place = [&](const char* name, Vec3 at) {
    eng::GameObject* o = range.engine.CreateObject(name);
    o->transform().setPosition(at);
    o->AddComponent<eng::BoxCollider>()->size = Vec3(0.5f);
    return o;
  };
  auto* nearCreature = place("Near", Vec3(52.0f, 1.0f, 2.0f))->AddComponent<kit_test::Target>();
  auto* farCreature = place("Far", Vec3(50.0f, 1.0f, 9.0f))->AddComponent<kit_test::Target>();
  auto* inner = place("Inner", Vec3(51.0f, 1.0f, 0.0f))->AddComponent<eng::kit::DamageReceiver>();
  auto* outer = place("Outer", Vec3(54.0f, 1.0f, 0.0f))->AddComponent<eng::kit::DamageReceiver>();
  // Enough hit points to outlast the blast, so the loss can be read off afterwards.
  inner->hitPoints = outer->hitPoints = 1000.0f;
  // A harmless barrel, so only the creature beyond it shows that it went off.
  eng::GameObject* barrel = place("Barrel", Vec3(50.0f, 1.0f, -5.0f));
  auto* barrelBlast = barrel->AddComponent<eng::kit::Explosion>();
  barrelBlast->explodeOnHit = true;
  // Inner is only about 5.1 m from the barrel, so damage from this second blast would upset the
  // sums below.
  barrelBlast->damage = 0.0f;
  barrelBlast->force = 0.0f;
  // 10 m from the main blast and out of its reach, but only 5 m from the barrel.
  auto* farthest = place("BeyondBarrel", Vec3(50.0f, 1.0f, -10.0f))->AddComponent<kit_test::Target>();
  range.engine.Frame();

  eng::GameObject* grenade = range.engine.CreateObject("Blast");
  grenade->transform().setPosition(Vec3(50.0f, 1.0f, 0.0f));
  auto* blast = grenade->AddComponent<eng::kit::Explosion>();
  blast->damage = 100.0f;
  // Explode is called by hand below, so no fuse is wanted.
  blast->fuse = -1.0f;
  blast->Explode();
  EXPECT_EQ(nearCreature->explosions, 1);
  EXPECT_EQ(farCreature->explosions, 0);
  // Damage falls in a straight line to 0 at 6 m: at 1 m it is 100 * 5/6 = 83.3 and at 4 m 100 *
  // 2/6 = 33.3.
  EXPECT_NEAR(inner->hitPoints, 1000.0f - 100.0f * (1.0f - 1.0f / 6.0f), 1e-3f);
  EXPECT_NEAR(outer->hitPoints, 1000.0f - 100.0f * (1.0f - 4.0f / 6.0f), 1e-3f);
  EXPECT_TRUE(barrelBlast->exploded());
  EXPECT_EQ(farthest->explosions, 1);  // reached only by the barrel
  blast->Explode();                    // a blast goes off once
  EXPECT_EQ(nearCreature->explosions, 1);
}

TEST(Grenade, AThrownGrenadeGoesOffAfterItsFuseAndTheClipEmpties) {
  KitRange range;
  range.target->transform().setPosition(Vec3(0.0f, 1.0f, 10.0f));
  range.grenades->throwDistance = 9.0f;
  range.engine.Frame();
  ASSERT_TRUE(range.weapons->SelectWeapon(2));
  EXPECT_TRUE(range.grenades->Fire());
  EXPECT_EQ(range.grenades->bulletsLeft, 0);
  // The two waits enclose the fuse: nothing by 1.9 s, gone off by 2.1 s.
  range.engine.RunSeconds(1.9);
  EXPECT_EQ(range.target->explosions, 0);
  range.engine.RunSeconds(0.2);
  EXPECT_EQ(range.target->explosions, 1);
  // The clip held one grenade and there are no spares, so Fire fails without starting a reload.
  EXPECT_FALSE(range.grenades->Fire());
  EXPECT_FALSE(range.grenades->reloading());  // nothing to reload from
  // The new grenade goes to the spares, not into the clip, so the first Fire only starts a reload
  // and a second one after the wait throws it.
  range.grenades->AddAmmo(1);
  EXPECT_FALSE(range.grenades->Fire());  // the new grenade is taken up first
  EXPECT_TRUE(range.grenades->reloading());
  range.engine.RunSeconds(2.0);
  EXPECT_TRUE(range.grenades->Fire());
}

TEST(PlayerWalker, WalksSprintsAndJumpsOnTheFloorAndLooksWithTheMouse) {
  KitRange range;
  ASSERT_TRUE(range.player->GetComponent<eng::CharacterController>()->isGrounded());
  const Vec3 start = range.player->transform().position();
  range.input().setAxis("Horizontal", 1.0f);  // east, away from the crate and the target
  range.engine.RunSeconds(1.0);
  // One second of walking covers about walkSpeed metres; the 0.3 leaves room for getting up to
  // speed.
  EXPECT_NEAR(range.player->transform().position().x - start.x, range.walker->walkSpeed, 0.3f);
  range.input().setAxis("Horizontal", 0.0f);

  range.input().tapKey("space");
  float highest = 0.0f;
  // 100 frames are 2 s, long enough to rise and land, and the height afterwards must match the
  // start.
  for (int frame = 0; frame < 100; ++frame) {
    range.engine.Frame();
    highest = std::max(highest, range.player->transform().position().y - start.y);
  }
  EXPECT_GT(highest, 0.5f);
  EXPECT_NEAR(range.player->transform().position().y, start.y, 0.05f);

  range.input().setAxis("Mouse X", 45.0f);  // 90 degrees at sensitivity 2
  range.engine.Frame();
  // An axis keeps its value until changed, so without this each later frame would turn the player
  // another 90 degrees.
  range.input().setAxis("Mouse X", 0.0f);
  EXPECT_NEAR(glm::dot(range.player->transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);
}

TEST(DamageReceiver, OnAGameCreatureOnlyMeasuresAndNeitherPaysNorRemoves) {
  KitRange range;
  // The target is a HittableCreature, so the receiver only notes its death: 50 damage against 10
  // hit points makes it dead, but the object stays and no coins are paid.
  auto* health = range.target->gameObject()->AddComponent<eng::kit::DamageReceiver>();
  health->hitPoints = 10.0f;
  eng::Ref<eng::GameObject> body(range.target->gameObject());
  health->ApplyDamage(50.0f);
  range.engine.Frame();
  EXPECT_TRUE(health->dead());
  EXPECT_TRUE(body);
  EXPECT_EQ(range.wallet->score, 0);
}

TEST(EnemyShooter, HurtsThePlayerInSightAndRangeOnlyEveryIntervalWhileAlive) {
  struct Case {
    const char* name;
    float east;   // metres from the player
    bool wall;    // a wall between them
    float hitPointsAfter;
  } cases[] = {{"in sight, two shots in 2 s", 10.0f, false, 90.0f},
               {"behind a wall", 10.0f, true, 100.0f},
               {"out of range", 40.0f, false, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitRange range;
    if (c.wall) {
      eng::GameObject* wall = range.engine.CreateObject("Wall");
      // Halfway to the poacher and 3 m high from the floor up, so it covers the line between the
      // two.
      wall->transform().setPosition(Vec3(5.0f, 1.5f, 0.0f));
      wall->AddComponent<eng::BoxCollider>()->size = Vec3(0.5f, 3.0f, 3.0f);
    }
    eng::GameObject* poacher = range.engine.CreateObject("Poacher");
    poacher->transform().setPosition(Vec3(c.east, 0.0f, 0.0f));
    auto* gun = poacher->AddComponent<eng::kit::EnemyShooter>();
    // In 2 s there is room for a first shot and one more 1.5 s later; at 5 points each the player
    // goes from 100 to 90.
    gun->shotInterval = 1.5f;
    range.engine.RunSeconds(2.0);
    EXPECT_EQ(range.hitPoints->hitPoints, c.hitPointsAfter);
  }
  KitRange range;
  eng::GameObject* poacher = range.engine.CreateObject("Poacher");
  poacher->transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
  // A Ref, so the assertion below can tell that the shooter still exists. Had it been removed, its
  // silence would prove nothing.
  eng::Ref<eng::kit::EnemyShooter> gun(poacher->AddComponent<eng::kit::EnemyShooter>());
  auto* health = poacher->AddComponent<eng::kit::DamageReceiver>();
  // Keeps the dead body in the scene for the whole wait, so it is the death that stops the shots
  // and not the removal.
  health->removeDelay = 10.0f;  // the body lies there, gun in hand
  health->ApplyDamage(1000.0f);  // dead before its first shot
  range.engine.RunSeconds(2.0);
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->shotsFired(), 0);
  EXPECT_EQ(range.hitPoints->hitPoints, 100.0f);
}

TEST(ObjectDragger, HoldsAGrabbedCrateInFrontOfTheViewWhileTheKeyIsHeld) {
  KitRange range;
  range.player->transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
  range.engine.Frame();
  auto* hands = range.player->GetComponentInChildren<eng::kit::ObjectDragger>();
  range.input().pressKey("f");
  // Time for the crate to be drawn to its holding point, which is checked to within 5 cm.
  range.engine.RunSeconds(1.0);
  EXPECT_TRUE(hands->dragging());
  Vec3 view = range.engine.FindWithTag("MainCamera")->transform().position();
  // Held 2 m beyond the near plane, which lies 0.3 m ahead of the view.
  EXPECT_NEAR(glm::distance(range.crate->transform().position(), view + Vec3(0.0f, 0.0f, -2.3f)), 0.0f, 0.05f);
  range.input().releaseKey("f");
  range.engine.Frame();
  range.engine.Frame();
  EXPECT_FALSE(hands->dragging());
}

TEST(WeaponManager, AClickWhosePressAndReleaseCameBeforeOneFrameFiresOnceAndAHeldButtonKeepsFiring) {
  KitRange range;
  const int clip = range.rifle->bulletsLeft;
  // Both events come before the frame, so the button is never seen as held; the weapon has to
  // react to the press itself.
  range.input().pressMouse(0);
  range.input().releaseMouse(0);
  range.engine.Frame();
  EXPECT_EQ(range.target->hits, 1);
  // Several times the pause between shots, so a trigger that stuck would show up as extra hits.
  range.engine.RunSeconds(0.5);
  EXPECT_EQ(range.target->hits, 1) << "one click, one shot";
  EXPECT_EQ(range.rifle->bulletsLeft, clip - 1);

  range.input().pressMouse(0);
  range.engine.RunSeconds(1.0);  // 0.1 s between shots
  range.input().releaseMouse(0);
  range.engine.RunSeconds(0.5);
  // One hit from the click and about ten from a second of fire at 0.1 s a shot; the margin of 1
  // allows for where the shots fall between frames.
  EXPECT_NEAR(range.target->hits, 1 + 10, 1);
}

TEST(WeaponManager, AnOnScreenTriggerFiresOnceForATapAndOnWhileHeld) {
  struct Case {
    const char* what;
    bool held;
    int releaseAfterFrames;
    int shots;
  } cases[] = {{"a tap", false, 0, 1}, {"held half a second", true, 25, 5}};
  for (const Case& c : cases) {
    KitRange range;
    range.weapons->PullTrigger(c.held);
    range.engine.RunFrames(c.releaseAfterFrames);
    range.weapons->ReleaseTrigger();
    range.engine.RunSeconds(0.5);
    EXPECT_NEAR(range.target->hits, c.shots, c.held ? 1 : 0) << c.what;
  }
}

TEST(WeaponManager, AThrownGrenadeLeavesTheWeaponInHandAndTakesTheNextFromTheSpares) {
  KitRange range;
  // With the grenade already in the clip this makes two throws in all, so the third must fail.
  range.grenades->ammo = 1;
  range.target->transform().setPosition(Vec3(0.0f, 1.0f, 10.0f));
  range.grenades->throwDistance = 9.0f;
  EXPECT_TRUE(range.weapons->ThrowGrenade());
  // ThrowGrenade uses the grenades without selecting them: the rifle stays in hand and visible,
  // and the grenades stay hidden.
  EXPECT_EQ(range.weapons->currentWeapon(), range.rifle);
  EXPECT_TRUE(range.rifle->gameObject()->activeSelf());
  EXPECT_FALSE(range.grenades->gameObject()->activeSelf());
  // Outlasts the fuse, so the explosion can be counted before the next throw.
  range.engine.RunSeconds(2.5);
  EXPECT_EQ(range.target->explosions, 1);
  EXPECT_TRUE(range.weapons->ThrowGrenade()) << "the spare, without a reload";
  EXPECT_EQ(range.grenades->ammo, 0);
  range.engine.RunSeconds(0.5);
  EXPECT_FALSE(range.weapons->ThrowGrenade()) << "none left";
  EXPECT_EQ(range.weapons->currentWeapon(), range.rifle);
}

TEST(PlayerWalker, ThePlayersLookSettingsScaleAndTurnOverMouseAndOnScreenLook) {
  struct Case {
    const char* what;
    float scale;
    bool invert;
    bool onScreen;
    float yaw, pitch;  // degrees after one frame of 10 units right and 5 up
  } cases[] = {
      {"mouse, as set up", 1.0f, false, false, 20.0f, -10.0f},
      {"mouse, twice as fast", 2.0f, false, false, 40.0f, -20.0f},
      {"mouse, turned over", 1.0f, true, false, 20.0f, 10.0f},
      {"on screen, half as fast and turned over", 0.5f, true, true, 10.0f, 5.0f},
  };
  for (const Case& c : cases) {
    KitRange range;
    range.walker->lookScale = c.scale;
    range.walker->invertLook = c.invert;
    if (c.onScreen) {
      range.walker->AddLook(eng::Vec2(10.0f, 5.0f));
    } else {
      range.input().setAxis("Mouse X", 10.0f);
      range.input().setAxis("Mouse Y", 5.0f);
    }
    range.engine.Frame();
    range.input().setAxis("Mouse X", 0.0f);
    range.input().setAxis("Mouse Y", 0.0f);
    // The mouse axes are zeroed first because they would otherwise turn the view again. The
    // on-screen look is left alone, so a second helping of it would double the angles.
    range.engine.Frame();  // the on-screen look is taken once
    EXPECT_NEAR(range.player->transform().eulerAngles().y, c.yaw, 0.01f) << c.what;
    const float pitch = range.walker->view->transform().localEulerAngles().x;
    // Euler angles can read from 0 to 360, so a pitch of -10 may come back as 350 and is brought
    // back below zero before comparing.
    EXPECT_NEAR(pitch > 180.0f ? pitch - 360.0f : pitch, c.pitch, 0.01f) << c.what;
  }
}

TEST(PlayerWalker, AnOnScreenStickWalksAndItsJumpLeavesTheFloor) {
  KitRange range;
  const Vec3 start = range.player->transform().position();
  range.walker->SetWalkInput(eng::Vec2(1.0f, 0.0f));
  range.engine.RunSeconds(1.0);
  // The stick's value holds until it is set again, so it is centred before the jump is measured.
  range.walker->SetWalkInput(eng::Vec2(0.0f));
  EXPECT_NEAR(range.player->transform().position().x - start.x, range.walker->walkSpeed, 0.3f);
  // Called between frames; the rise shows once the frames below run.
  range.walker->Jump();
  float highest = 0.0f;
  for (int frame = 0; frame < 100; ++frame) {
    range.engine.Frame();
    highest = std::max(highest, range.player->transform().position().y - start.y);
  }
  EXPECT_GT(highest, 0.5f);
}
