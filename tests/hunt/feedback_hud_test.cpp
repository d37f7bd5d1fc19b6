// The hunt's feedback widgets: the hit mark, the coins of a kill, the red edges and the attacker's
// arrow, the low-health pulse, the radar and the spray, driven through the kit's weapons and the
// fight's announcements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "economy/ScoreManager.h"
#include "hunt/DamageIndicator.h"
#include "hunt/HitMarker.h"
#include "hunt/HitSpray.h"
#include "hunt/KillBounty.h"
#include "hunt/LowHealthWarning.h"
#include "hunt/Radar.h"
#include "hunt/ShownWithPanel.h"
#include "platform/engine.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using eng::Vec2;
using eng::Vec3;

namespace {

// Builds a small scene in code, causes one event and reads the widgets a frame later. The events
// are shots from the rifle, changes of the player's hit points and static CombatEvents
// announcements; the radar and the spray are also called directly. Field wires the HUD components
// to plain widgets and runs one frame, so that a test finds them idle. Time passes only by whole
// frames, counted as sixty a second.
eng::GameObject* widget(eng::Engine& e, const std::string& name, eng::GameObject* parent, Vec2 size = Vec2(10.0f)) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<eng::RectTransform>()->sizeDelta = size;
  return o;
}

// Hands back the component where widget hands back the object, because edges and glows hold
// images.
eng::Image* image(eng::Engine& e, const std::string& name, eng::GameObject* parent, Vec2 size = Vec2(10.0f)) {
  return widget(e, name, parent, size)->AddComponent<eng::Image>();
}

// The eye 1 m up at the origin looking north (+z), a rifle in its hands, the player's hit points,
// and the feedback components on a HUD object.
struct Field {
  // The engine owns the whole scene; the pointers below only look into it and end with it, or
  // sooner if a frame removes their object, as happens to a killed enemy.
  eng::Engine engine;
  eng::GameObject* eye = nullptr;
  eng::kit::Weapon* rifle = nullptr;
  eng::kit::FPSPlayer* player = nullptr;
  HitMarker* marker = nullptr;
  KillBounty* bounty = nullptr;
  DamageIndicator* hurt = nullptr;
  LowHealthWarning* low = nullptr;
  Radar* radar = nullptr;
  HitSpray* spray = nullptr;

  explicit Field(const std::function<void(eng::Engine&)>& scenery = {}) {
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      eng::GameObject* body = e.CreateObject("Player");
      body->setTag("Player");
      player = body->AddComponent<eng::kit::FPSPlayer>();
      // As a child of the body, the camera's local height of 1 m is its height above the player's
      // feet. The rifle hangs from the camera in turn, so turning the eye turns the aim.
      eye = e.CreateObject("Main Camera", body);
      eye->setTag("MainCamera");
      eye->transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
      eye->AddComponent<eng::Camera>();
      rifle = e.CreateObject("Rifle", eye)->AddComponent<eng::kit::Weapon>();

      eng::GameObject* hud = widget(e, "FeedbackHud", nullptr);
      marker = hud->AddComponent<HitMarker>();
      eng::GameObject* mark = widget(e, "HitMarker", hud);
      // No field lists the ticks: they are reached as children of the marker object, which is also
      // how the colour test reads them.
      for (int i = 0; i < 4; ++i) image(e, "Tick", mark);
      marker->marker = mark;
      bounty = hud->AddComponent<KillBounty>();
      bounty->label = widget(e, "KillBounty", hud)->AddComponent<eng::Text>();
      hurt = hud->AddComponent<DamageIndicator>();
      hurt->view = eye;
      hurt->player = player;
      // The index is a DamageIndicator::Edge value, as the tests look an edge up with
      // edges[c.strongest].
      for (std::size_t i = 0; i < 4; ++i) hurt->edges[i] = image(e, "Edge", hud);
      eng::GameObject* arrow = widget(e, "DamageArrow", hud);
      for (float size : {24.0f, 16.0f, 9.0f}) image(e, "Piece", arrow, Vec2(size));
      hurt->arrow = arrow;
      low = hud->AddComponent<LowHealthWarning>();
      low->player = player;
      eng::GameObject* glow = widget(e, "LowHealthEdges", hud);
      // The object is switched on and off as a whole, while the pulse shows in the alpha of the
      // glow images under it.
      low->warning = glow;
      low->glows.emplace_back(image(e, "Glow", glow));
      radar = hud->AddComponent<Radar>();
      radar->view = eye;
      eng::GameObject* face = widget(e, "Radar", hud);
      // Four marks, one more than the radar test has prey, so that it can also check that a spare
      // mark is hidden.
      for (int i = 0; i < 4; ++i) radar->marks.emplace_back(widget(e, "Prey", face));
      spray = hud->AddComponent<HitSpray>();
      // Runs last in the same Build, so a test's own objects exist before the first frame. The
      // check is needed because calling an empty std::function throws.
      if (scenery) scenery(e);
    });
    // Gives the components a frame to settle, after which the hit mark is hidden and no edge
    // flashes.
    engine.Frame();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // Rounds up so that the wait is never too short: 0.5 s is 30 frames and 0.51 s would be 31.
  void seconds(float s) { frames(static_cast<int>(std::ceil(s * 60.0f))); }
};

// A box 2 m wide. Placed at (0, 1, 10) it stands squarely in the line of sight of the eye, which
// looks along +z from 1 m up.
eng::GameObject* block(eng::Engine& e, const std::string& name, Vec3 at) {
  eng::GameObject* o = e.CreateObject(name);
  o->transform().setPosition(at);
  o->AddComponent<eng::BoxCollider>()->size = Vec3(2.0f);
  return o;
}

}  // namespace

TEST(HitMarker, ShowsForAHitOnWhatCanBeHurtAndNotForAMiss) {
  struct Case {
    const char* name;
    bool enemyAhead;
    bool wallAhead;
    bool marked;
    bool blood;
  } cases[] = {
      {"a shot into an enemy", true, false, true, true},
      {"a shot into a plain wall", false, true, false, false},
      {"a shot into the open sky", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field field([&](eng::Engine& e) {
      // Enemy and wall have the same collider at the same place; the DamageReceiver alone decides
      // whether a hit is marked.
      if (c.enemyAhead) block(e, "Enemy", Vec3(0.0f, 1.0f, 10.0f))->AddComponent<eng::kit::DamageReceiver>();
      if (c.wallAhead) block(e, "Wall", Vec3(0.0f, 1.0f, 10.0f));
    });
    ASSERT_FALSE(field.marker->showing());
    EXPECT_FALSE(field.marker->marker->activeSelf());
    // Without a shot the checks below would mean nothing, so a refused shot ends the case here.
    ASSERT_TRUE(field.rifle->Fire());
    field.frames(1);
    EXPECT_EQ(field.marker->showing(), c.marked);
    EXPECT_EQ(field.marker->marker->activeSelf(), c.marked);
    EXPECT_EQ(field.marker->hitsShown(), c.marked ? 1 : 0);
    EXPECT_EQ(field.spray->flying() > 0, c.enemyAhead || c.wallAhead) << "a spray wherever the shot lands";
    field.seconds(0.5f);
    EXPECT_FALSE(field.marker->showing()) << "the mark shows only for a moment";
    EXPECT_FALSE(field.marker->marker->activeSelf());
    // The spray may outlast the mark: the mark must be gone half a second after the shot, the bits
    // only after a full second.
    field.seconds(0.5f);
    EXPECT_EQ(field.spray->flying(), 0) << "the bits of the spray are gone";
  }
}

TEST(HitMarker, AKillShowsTheMarkLongerInTheKillColour) {
  Field field([](eng::Engine& e) { block(e, "Enemy", Vec3(0.0f, 1.0f, 10.0f))->AddComponent<eng::kit::DamageReceiver>(); });
  ASSERT_TRUE(field.rifle->Fire());
  field.frames(1);
  EXPECT_TRUE(field.marker->showing());
  EXPECT_FALSE(field.marker->showingKill());
  // Turning the colour into a vec3 drops its alpha, so the comparison holds however far the mark
  // has faded.
  EXPECT_EQ(glm::vec3(field.marker->marker->child(0)->GetComponent<eng::Image>()->color), glm::vec3(field.marker->hitColour));
  // The marker learns of a kill from this announcement and not from the enemy, which need not die
  // here. The mark already showing for the hit is turned into a kill mark.
  eng::kit::CombatEvents::announce(eng::kit::BountyPaid{40, Vec3(0.0f, 1.0f, 10.0f)});
  field.frames(1);
  EXPECT_TRUE(field.marker->showingKill());
  EXPECT_EQ(glm::vec3(field.marker->marker->child(0)->GetComponent<eng::Image>()->color), glm::vec3(field.marker->killColour));
  // With the frame before, this is 22 frames or about 0.37 s after the kill, and the next wait
  // ends at about 0.67 s. A changed kill duration has to stay between the two for this test to
  // pass.
  field.seconds(0.35f);
  EXPECT_TRUE(field.marker->showingKill()) << "longer than a hit";
  field.seconds(0.3f);
  EXPECT_FALSE(field.marker->showing());
}

TEST(HitSpray, IsRedOnATargetAndNeverMoreThanItsLimit) {
  Field field;
  field.spray->Spray(Vec3(0.0f, 1.0f, 5.0f), Vec3(0.0f, 0.0f, -1.0f), true);
  EXPECT_EQ(field.spray->flying(), field.spray->bitsPerHit);
  // No frame runs between the calls, so no bit can expire and only the limit holds the number
  // down. The count must end exactly at mostBits, so a full spray still fills up to the limit.
  for (int i = 0; i < 40; ++i) field.spray->Spray(Vec3(0.0f, 1.0f, 5.0f), Vec3(0.0f, 1.0f, 0.0f), false);
  EXPECT_EQ(field.spray->flying(), field.spray->mostBits);
}

TEST(KillBounty, ShowsTheCoinsAKillPaidAndAddsUpKillsWhileItShows) {
  Field field;
  EXPECT_EQ(field.bounty->shownText(), "");
  eng::kit::CombatEvents::announce(eng::kit::BountyPaid{40, Vec3(0.0f)});
  field.frames(1);
  EXPECT_EQ(field.bounty->shownText(), "+40");
  EXPECT_EQ(field.bounty->label->text, "+40");
  // Arrives while the +40 is still showing, so the two add up to +90. Once the text has gone the
  // sum is dropped too, and the next 50 reads +50 and not +140.
  eng::kit::CombatEvents::announce(eng::kit::BountyPaid{50, Vec3(0.0f)});
  field.frames(1);
  EXPECT_EQ(field.bounty->label->text, "+90");
  field.seconds(1.5f);
  EXPECT_EQ(field.bounty->label->text, "") << "the coins fade away";
  eng::kit::CombatEvents::announce(eng::kit::BountyPaid{50, Vec3(0.0f)});
  field.frames(1);
  EXPECT_EQ(field.bounty->label->text, "+50") << "a later kill starts afresh";
}

TEST(KillBounty, AKitEnemyKilledByTheRifleShowsTheBountyItPaid) {
  for (bool wallet : {true, false}) {
    SCOPED_TRACE(wallet ? "the scene has a wallet" : "no wallet: nothing paid, nothing shown");
    eng::kit::DamageReceiver* enemy = nullptr;
    ScoreManager* coins = nullptr;
    Field field([&](eng::Engine& e) {
      enemy = block(e, "Enemy", Vec3(0.0f, 1.0f, 10.0f))->AddComponent<eng::kit::DamageReceiver>();
      // Few enough for a single rifle shot to kill.
      enemy->hitPoints = 10.0f;
      if (wallet) coins = e.CreateObject("GameManager")->AddComponent<ScoreManager>();
    });
    ASSERT_TRUE(field.rifle->Fire());
    EXPECT_TRUE(enemy->dead());  // read before its removal at the end of the frame
    field.frames(1);
    const int bounty = eng::kit::DamageReceiver::kKillBounty;
    // The enemy dies in both cases, but the label follows the payment and not the death, so
    // without a wallet it stays empty.
    EXPECT_EQ(field.bounty->shownText(), wallet ? "+" + std::to_string(bounty) : "");
    if (coins) {
      // The engine is new and the wallet started at zero, so the balance is the bounty alone.
      EXPECT_EQ(coins->score, bounty);
    }
  }
}

TEST(DamageIndicator, ABiteFlashesTheEdgesAndPointsTheArrowAtTheBiter) {
  struct Case {
    const char* name;
    float viewYaw;  // degrees, 0 looking north (+z), 90 east
    Vec3 biter;
    // Measured clockwise from straight ahead, as atan2(x, z) of the biter less viewYaw. For (-5,
    // -3) that is -120.96 degrees, further to the left than behind, so Left is strongest. North
    // has bearing 0, and seen while facing east it becomes 0 - 90 = -90.
    float angle;    // expected, relative to the view
    DamageIndicator::Edge strongest;
  } cases[] = {
      {"behind and to the left", 0.0f, Vec3(-5.0f, 0.0f, -3.0f), -120.96f, DamageIndicator::Left},
      {"straight behind", 0.0f, Vec3(0.0f, 0.0f, -5.0f), 180.0f, DamageIndicator::Bottom},
      {"to the right", 0.0f, Vec3(5.0f, 0.0f, 0.0f), 90.0f, DamageIndicator::Right},
      {"ahead", 0.0f, Vec3(0.0f, 0.0f, 6.0f), 0.0f, DamageIndicator::Top},
      {"north while looking east is on the left", 90.0f, Vec3(0.0f, 0.0f, 6.0f), -90.0f, DamageIndicator::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field field;
    field.eye->transform().setLocalEulerAngles(Vec3(0.0f, c.viewYaw, 0.0f));
    field.frames(1);
    EXPECT_EQ(field.hurt->flash(), 0.0f);
    EXPECT_FALSE(field.hurt->arrow->activeSelf());

    // The drop and its announcement fall in the same frame, so they are taken as one bite with a
    // direction. A drop alone would light the edges without an arrow.
    field.player->hitPoints -= 10.0f;  // the bite, as a dinosaur takes it
    // The biter is raised by 1 m, which leaves the expected angle as it is, because only x and z
    // enter into it.
    eng::kit::CombatEvents::announce(eng::kit::PlayerHurt{c.biter + Vec3(0.0f, 1.0f, 0.0f), 10.0f});
    field.frames(1);
    EXPECT_GT(field.hurt->flash(), 0.5f);
    ASSERT_TRUE(field.hurt->arrowShowing());
    EXPECT_TRUE(field.hurt->arrow->activeSelf());
    const float angle = field.hurt->arrowAngle();
    // The remainder folds the difference into -180 to 180, so that both ways of writing straight
    // behind count as equal: -179.9 against 180 differs by 359.9, which folds to 0.1.
    EXPECT_NEAR(std::abs(std::remainder(angle - c.angle, 360.0f)), 0.0f, 1.0f) << angle;
    // On screen the arrow's pieces lie along that direction from the crosshair.
    const Vec2 towards(std::sin(c.angle / 57.29578f), std::cos(c.angle / 57.29578f));
    const Vec2 at = field.hurt->arrow->child(0)->GetComponent<eng::RectTransform>()->anchoredPosition;
    // Both vectors have x to the right and y up, so -120.96 degrees points to the lower left,
    // about (-0.86, -0.51). A dot product above 0.99 allows roughly 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(at), towards), 0.99f);
    for (auto edge : {DamageIndicator::Top, DamageIndicator::Bottom, DamageIndicator::Left, DamageIndicator::Right}) {
      if (edge == c.strongest) continue;
      // A slanting bite may light two edges, as the first case can with Left and Bottom; the
      // nearer one must still be strictly brighter than the other three.
      EXPECT_GT(field.hurt->edgeStrength(c.strongest), field.hurt->edgeStrength(edge));
    }
    EXPECT_GT(field.hurt->edges[c.strongest]->color.w, 0.0f);

    field.seconds(2.0f);
    EXPECT_EQ(field.hurt->flash(), 0.0f);
    EXPECT_FALSE(field.hurt->arrow->activeSelf()) << "the arrow fades";
  }
}

TEST(DamageIndicator, AnUnannouncedDropFlashesEveryEdgeWithoutAnArrow) {
  Field field;
  // Lowers the hit points without announcing PlayerHurt. The indicator notices the drop by
  // watching the player, but has no direction, so all edges must be lit alike.
  field.player->ApplyDamage(20.0f);
  field.frames(1);
  EXPECT_GT(field.hurt->flash(), 0.5f);
  EXPECT_FALSE(field.hurt->arrowShowing() && field.hurt->arrow->activeSelf());
  EXPECT_FLOAT_EQ(field.hurt->edgeStrength(DamageIndicator::Top), field.hurt->edgeStrength(DamageIndicator::Left));
}

TEST(LowHealthWarning, PulsesOnlyBelowItsThreshold) {
  struct Case {
    float hitPoints;
    // The threshold itself does not count as low: 30 is off and 29 is on. Hit points below zero
    // keep the warning on.
    bool on;
  } cases[] = {{100.0f, false}, {30.0f, false}, {29.0f, true}, {5.0f, true}, {-10.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    Field field;
    field.player->hitPoints = c.hitPoints;
    field.frames(2);
    EXPECT_EQ(field.low->warningOn(), c.on);
    EXPECT_EQ(field.low->warning->activeSelf(), c.on);
    if (!c.on) continue;
    // Started at the wrong ends on purpose, so that the first sample replaces both. Over the 60
    // frames, one second, the alpha must then swing by more than 0.1.
    float least = 1.0f, most = 0.0f;
    for (int i = 0; i < 60; ++i) {
      field.frames(1);
      least = std::min(least, field.low->glows[0]->color.w);
      most = std::max(most, field.low->glows[0]->color.w);
    }
    EXPECT_GT(most - least, 0.1f) << "it pulses";
  }
}

TEST(Radar, MarksPreyAroundTheViewWithAheadUpAndFarPreyOnTheRim) {
  Field field([](eng::Engine& e) {
    e.CreateObject("Ahead")->setTag("Flesh");
    e.CreateObject("Right")->setTag("Flesh");
    e.CreateObject("Far")->setTag("Flesh");
    e.CreateObject("Other");
  });
  field.engine.Find("Ahead")->transform().setPosition(Vec3(0.0f, 0.0f, 20.0f));
  field.engine.Find("Right")->transform().setPosition(Vec3(30.0f, 0.0f, 0.0f));
  field.engine.Find("Far")->transform().setPosition(Vec3(0.0f, 0.0f, -500.0f));
  // The prey is moved after Field's first frame, so the radar is refreshed by hand to take in the
  // new places without running another.
  field.radar->Refresh();
  const auto& marks = field.radar->shownMarks();
  ASSERT_EQ(marks.size(), 3u) << "only prey is marked";
  // Radar units per metre: prey at the full range lands exactly on the rim.
  const float unit = field.radar->halfSize / field.radar->range;
  EXPECT_NEAR(marks[0].x, 0.0f, 1e-3f);
  // The marks are sorted by distance, here 20, 30 and 500 m, and the indices below rely on that
  // order.
  EXPECT_NEAR(marks[0].y, 20.0f * unit, 1e-3f) << "nearest first, ahead is up";
  EXPECT_NEAR(marks[1].x, 30.0f * unit, 1e-3f);
  // Unclamped, 500 m behind would lie at -500 * unit, well off the face; it is drawn in to the rim
  // and keeps its direction.
  EXPECT_NEAR(marks[2].y, -field.radar->halfSize, 1e-3f) << "far prey sits on the rim";
  EXPECT_TRUE(field.radar->marks[2]->activeSelf());
  EXPECT_FALSE(field.radar->marks[3]->activeSelf());

  field.eye->transform().setLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // looking east
  field.radar->Refresh();
  // Turning the view changes directions but not distances, so index 0 is still the prey 20 m to
  // the north, now at -90 degrees.
  EXPECT_NEAR(field.radar->shownMarks()[0].x, -20.0f * unit, 1e-3f) << "north is now on the left";
  EXPECT_NEAR(field.radar->shownMarks()[1].y, 30.0f * unit, 1e-3f) << "east is now ahead";
}

TEST(ShownWithPanel, TheFeedbackHidesWithThePlayPanel) {
  eng::Engine engine;
  eng::GameObject *play = nullptr, *widgets = nullptr;
  engine.Build([&](eng::Engine& e) {
    play = widget(e, "GamePlayPanel", nullptr);
    eng::GameObject* root = widget(e, "FeedbackHud", nullptr);
    widgets = widget(e, "Widgets", root);
    // The component sits on the root and switches the child. It never turns off its own object and
    // so can bring the widgets back when the panel returns.
    auto* follow = root->AddComponent<ShownWithPanel>();
    follow->panel = play;
    follow->widgets = widgets;
  });
  engine.Frame();
  EXPECT_TRUE(widgets->activeSelf());
  play->SetActive(false);
  engine.Frame();
  EXPECT_FALSE(widgets->activeSelf());
  play->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(widgets->activeSelf());
}

TEST(FeedbackHud, MissingReferencesAreLoggedAndNothingBreaks) {
  eng::Debug::clear();
  eng::Engine engine;
  engine.Build([](eng::Engine& e) {
    eng::GameObject* hud = e.CreateObject("Bare");
    hud->AddComponent<HitMarker>();
    hud->AddComponent<KillBounty>();
    hud->AddComponent<DamageIndicator>();
    hud->AddComponent<LowHealthWarning>();
    hud->AddComponent<Radar>();
    hud->AddComponent<ShownWithPanel>();
  });
  engine.Frame();
  // Sent with neither weapon nor target, to components whose own references are unset as well, so
  // each handler has to cope with null.
  eng::kit::CombatEvents::announce(eng::kit::WeaponHit{nullptr, nullptr, Vec3(0.0f), Vec3(0.0f), true});
  eng::kit::CombatEvents::announce(eng::kit::BountyPaid{40, Vec3(0.0f)});
  eng::kit::CombatEvents::announce(eng::kit::PlayerHurt{Vec3(1.0f), 10.0f});
  for (int i = 0; i < 5; ++i) engine.Frame();
  int errors = 0;
  for (const eng::LogLine& line : eng::Debug::lines()) errors += line.level == eng::LogLevel::Error ? 1 : 0;
  for (const char* line : {"HitMarker on Bare: no marker widgets to show", "KillBounty on Bare: no label to show the coins in",
                           "DamageIndicator on Bare: no view to take directions from",
                           "DamageIndicator on Bare: no FPSPlayer to watch", "LowHealthWarning on Bare: no FPSPlayer to watch",
                           "Radar on Bare: no view to turn the radar with"})
    EXPECT_TRUE(eng::Debug::contains(line, true)) << line;
  // DamageIndicator reports two missing references, and HitMarker, KillBounty, LowHealthWarning
  // and Radar one each. ShownWithPanel without a panel logs no error. The six frames and three
  // announcements must add nothing to that.
  EXPECT_EQ(errors, 6) << "one line for each missing reference, not one a frame";
}
