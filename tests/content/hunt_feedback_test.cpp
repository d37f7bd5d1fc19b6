// The hunt's feedback in the real hunting grounds: the weapon in hand in every hunting scene, the
// hit mark for a hit and not for a miss, the coins of a kill by the crosshair, and a dinosaur's
// bite from behind shown at the screen's edge with an arrow to the biter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/play/PlaySession.h"
#include "content_support.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "hunt/DamageIndicator.h"
#include "hunt/HitMarker.h"
#include "hunt/KillBounty.h"
#include "hunt/Radar.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/render/Camera.h"
#include "shared/Keys.h"
#include "weapons/AmmoCounter.h"
#include "weapons/ViewModel.h"

using content_test::headlessOptions;
using eng::Vec3;

namespace {

struct Hunt {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{headlessOptions(), "", out};

  explicit Hunt(const char* scene) {
    eng::Debug::clear();
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
    engine().prefs().SetString(keys::mode, "modernDay");
    engine().scenes().LoadScene(scene);
    EXPECT_TRUE(session.untilScene(scene, 5.0));
    session.frames(30);
  }
  ~Hunt() { std::fclose(out); }
  eng::Engine& engine() { return session.engine(); }
  template <class T>
  T* find() {
    return engine().FindObjectOfType<T>();
  }
  void seconds(double s) { session.frames(static_cast<int>(std::ceil(s * 60.0))); }
  eng::Transform& eye() { return eng::Camera::main()->transform(); }
  // Stands the dinosaur on the ground at a point seen from the eye: metres to the right, ahead.
  void standDino(DinoAi* dino, float right, float ahead) {
    Vec3 forward = eye().forward(), across = eye().right();
    forward.y = across.y = 0.0f;
    const Vec3 at = eye().position() + glm::normalize(forward) * ahead + glm::normalize(across) * right;
    dino->transform().setPosition(content_test::onGround(engine(), at));
    session.frames(1);
  }
};

}  // namespace

TEST(HuntFeedback, EveryHuntingSceneHoldsTheWeaponInHandAndTheFeedbackHud) {
  for (const char* scene : {"Jungle", "Jungle1", "Mountain", "Arena"}) {
    SCOPED_TRACE(scene);
    Hunt hunt(scene);
    auto* view = hunt.find<ViewModel>();
    auto* hands = hunt.find<eng::kit::WeaponManager>();
    ASSERT_TRUE(view && hands);
    EXPECT_EQ(view->hands.size(), hands->weaponOrder.size());
    ASSERT_NE(view->shownModel(), nullptr);
    EXPECT_EQ(view->shownModel()->parent(), hands->currentWeapon()->gameObject());
    if (std::string(scene) == "Arena") continue;  // a test arena: the kit's enemies, no HUD
    EXPECT_NE(hunt.find<HitMarker>(), nullptr);
    EXPECT_NE(hunt.find<DamageIndicator>(), nullptr);
    EXPECT_NE(hunt.find<Radar>(), nullptr);
    auto* count = hunt.find<AmmoCounter>();
    ASSERT_NE(count, nullptr);
    // The jungles start with the room's weapon (the pistol on a fresh store); the mountain has no
    // loadout and starts with the kit's first weapon, the knife, which has no count.
    EXPECT_EQ(count->ammoText->text, std::string(scene) == "Mountain" ? "" : "12/60");
    EXPECT_TRUE(content_test::errorLines().empty()) << content_test::joined(content_test::errorLines());
  }
}

TEST(HuntFeedback, AHitOnADinosaurMarksTheCrosshairAMissDoesNotAndTheKillShowsItsCoins) {
  Hunt hunt("Jungle");
  auto* dino = hunt.find<DinoAi>();
  auto* marker = hunt.find<HitMarker>();
  auto* bounty = hunt.find<KillBounty>();
  auto* wallet = hunt.find<ScoreManager>();
  eng::kit::Weapon* pistol = hunt.find<eng::kit::WeaponManager>()->currentWeapon();
  ASSERT_TRUE(dino && marker && bounty && wallet && pistol);

  hunt.standDino(dino, 20.0f, 12.0f);
  ASSERT_TRUE(pistol->Fire());
  hunt.session.frames(1);
  EXPECT_FALSE(marker->showing()) << "a miss";
  EXPECT_EQ(dino->BulletHit, 1);

  const int coins = wallet->score;
  for (int shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE(shot);
    hunt.seconds(0.5);
    hunt.standDino(dino, 0.0f, 12.0f);
    ASSERT_TRUE(pistol->Fire());
    hunt.session.frames(1);
    EXPECT_TRUE(marker->showing());
    EXPECT_EQ(marker->hitsShown(), shot);
    EXPECT_EQ(dino->BulletHit, 1 + shot);
  }
  hunt.session.frames(2);
  EXPECT_EQ(wallet->score, coins + 40);
  EXPECT_EQ(bounty->shownText(), "+40");
  EXPECT_EQ(bounty->label->text, "+40");
}

TEST(HuntFeedback, ABiteFromBehindOnTheLeftFlashesTheEdgeAndPointsTheArrowThere) {
  Hunt hunt("Jungle");
  auto* dino = hunt.find<DinoAi>();
  auto* hurt = hunt.find<DamageIndicator>();
  auto* player = hunt.find<eng::kit::FPSPlayer>();
  ASSERT_TRUE(dino && hurt && player);
  dino->BulletHit = 2;  // hurt, so it comes for the player from anywhere
  const float before = player->hitPoints;
  for (int i = 0; i < 600 && player->hitPoints >= before; ++i) hunt.standDino(dino, -3.0f, -2.0f);
  ASSERT_LT(player->hitPoints, before) << "the dinosaur bit";
  EXPECT_GT(hurt->flash(), 0.5f);
  ASSERT_TRUE(hurt->arrowShowing());
  EXPECT_NEAR(hurt->arrowAngle(), -123.7f, 10.0f);
  EXPECT_GT(hurt->edgeStrength(DamageIndicator::Left), hurt->edgeStrength(DamageIndicator::Right));
  EXPECT_GT(hurt->edgeStrength(DamageIndicator::Bottom), hurt->edgeStrength(DamageIndicator::Top));
}
