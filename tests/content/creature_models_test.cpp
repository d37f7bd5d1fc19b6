// The hunt's dinosaurs and deer as built for the scenes: a shot at any visible part (head, neck,
// tail, legs, body) lands on the creature through the kit's weapon, a blast at its tail kills it,
// the crosshair sees prey on its head, and each creature keeps to a dozen parts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/hunting/CreatureModels.h"
#include "creatures/CreatureDetail.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "creatures/ViewCentre.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "platform/engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/Explosion.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/log.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shared/Keys.h"

using eng::Vec3;

namespace {

// Flat ground with the waypoints and the level manager, the player far away (so the prey keep
// calm), and a free view with a rifle to shoot from anywhere.
struct Range {
  eng::Engine engine;
  eng::GameObject* view = nullptr;
  eng::kit::Weapon* rifle = nullptr;
  eng::GameObject* prey = nullptr;
  ScoreManager* wallet = nullptr;

  explicit Range(bool dino) {
    eng::Debug::clear();
    engine.prefs().SetString(keys::mode, keys::modeModernDay);
    engine.Build([&](eng::Engine& e) {
      e.CreateObject("Ground")->AddComponent<eng::NavMeshSurface>()->size = Vec3(400.0f, 1.0f, 400.0f);
      for (int i = 0; i < 20; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 20.0f;
        e.CreateObject("Waypoint" + std::to_string(i + 1))->transform().setPosition(Vec3(40.0f * std::cos(angle), 0.0f, 40.0f * std::sin(angle)));
      }
      eng::GameObject* manager = e.CreateObject("GameManager");
      auto* master = manager->AddComponent<GameMaster>();
      wallet = manager->AddComponent<ScoreManager>();
      master->enemyLevels.push_back(e.CreateObject("Prey"));
      eng::GameObject* player = e.CreateObject("Player");
      player->setTag("Player");
      player->transform().setPosition(Vec3(0.0f, 0.0f, -150.0f));
      master->PlayerHealth = player->AddComponent<eng::kit::FPSPlayer>();
      view = e.CreateObject("View");
      view->setTag("MainCamera");
      view->AddComponent<eng::Camera>();
      rifle = e.CreateObject("Rifle", view)->AddComponent<eng::kit::Weapon>();
      content::CreatureModels models(e);
      eng::Component* ai = dino ? static_cast<eng::Component*>(models.dino(nullptr, Vec3(0.0f), view, 0))
                                : static_cast<eng::Component*>(models.deer(nullptr, Vec3(0.0f), view));
      prey = ai->gameObject();
    });
    engine.RunFrames(3);
  }

  // Parts hang under the creature's model.
  eng::GameObject* part(const std::string& name) const {
    for (const char* model : {"Model/", "DeerModel/"})
      if (eng::GameObject* found = prey->FindChild(model + name)) return found;
    return nullptr;
  }
  int hits() const {
    if (auto* dino = prey->GetComponent<DinoAi>()) return dino->BulletHit;
    return prey->GetComponent<DeerAi>()->BulletHit;
  }
  float hitPoints() const { return prey->GetComponent<eng::kit::DamageReceiver>()->hitPoints; }

  // Puts the view 8 m to the creature's right at the part's height, looking at the part, with the
  // colliders where the pose has just put them. Returns the name of what the view centre meets.
  std::string aimAt(const eng::GameObject& target) {
    eng::Physics::SyncTransforms();
    const Vec3 at = target.transform().position();
    view->transform().setPosition(at + prey->transform().right() * 8.0f);
    view->transform().LookAt(at);
    eng::RaycastHit hit;
    const eng::Ray ray = view->GetComponent<eng::Camera>()->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f));
    return eng::Physics::Raycast(ray, hit, 100.0f) ? hit.gameObject()->name() : "";
  }
};

TEST(CreatureModels, AShotAtAnyVisiblePartCountsAsAHitOnTheCreature) {
  const struct {
    bool dino;
    const char* part;
  } cases[] = {{true, "Head"},  {true, "Neck"}, {true, "Torso"}, {true, "Tail"}, {true, "TailTip"}, {true, "LegR"},
               {false, "Head"}, {false, "Neck"}, {false, "Torso"}, {false, "Tail"}, {false, "LegFR"}};
  for (const auto& c : cases) {
    Range range(c.dino);
    const eng::GameObject* target = range.part(c.part);
    ASSERT_NE(target, nullptr) << c.part;
    ASSERT_EQ(range.aimAt(*target), c.part) << "the view centre meets the " << c.part << " first";
    const float before = range.hitPoints();
    ASSERT_TRUE(range.rifle->Fire());
    EXPECT_EQ(range.hits(), 2) << (c.dino ? "dinosaur " : "deer ") << c.part;
    EXPECT_FLOAT_EQ(range.hitPoints(), before - range.rifle->damage) << "the kit's damage reaches the creature";
    // The crosshair and the health bar see the prey itself.
    eng::GameObject* seen = creatures::objectAtViewCentre(*range.view->GetComponent<eng::Camera>());
    EXPECT_EQ(seen, range.prey);
    EXPECT_TRUE(seen && seen->CompareTag("Flesh"));
  }
}

TEST(CreatureModels, AShotPastTheHeadCountsNothing) {
  Range range(true);
  const eng::GameObject* head = range.part("Head");
  ASSERT_NE(head, nullptr);
  range.aimAt(*head);
  range.view->transform().LookAt(head->transform().position() + Vec3(0.0f, 3.0f, 0.0f));
  ASSERT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.hits(), 1);
  EXPECT_FLOAT_EQ(range.hitPoints(), 1000.0f);
}

TEST(CreatureModels, ThreeShotsAtTheTailKillTheDinosaurWhichPaysOnce) {
  Range range(true);
  for (int shot = 0; shot < 3; ++shot) {
    range.engine.RunSeconds(0.5);
    const eng::GameObject* tail = range.part("TailTip");
    ASSERT_NE(tail, nullptr);
    range.aimAt(*tail);
    ASSERT_TRUE(range.rifle->Fire());
  }
  EXPECT_EQ(range.hits(), 4);
  range.engine.RunSeconds(1.0);
  EXPECT_EQ(range.wallet->score, 40);
}

TEST(CreatureModels, ABlastAtTheTailKillsTheCreatureAtOnce) {
  Range range(true);
  eng::Physics::SyncTransforms();
  ASSERT_NE(range.part("TailTip"), nullptr);
  // Far behind the body: only the tail lies in the blast.
  eng::GameObject* blast = range.engine.CreateObject("Grenade");
  blast->transform().setPosition(range.part("TailTip")->transform().position() - range.prey->transform().forward() * 0.8f);
  auto* explosion = blast->AddComponent<eng::kit::Explosion>();
  explosion->radius = 1.0f;
  range.engine.Frame();
  EXPECT_EQ(range.hits(), 4);
}

// Shapes drawn now, and the materials of all of them.
struct Looks {
  std::size_t drawn = 0;
  std::set<const eng::Material*> materials;
};
Looks looksOf(const eng::GameObject& prey) {
  Looks out;
  for (const eng::MeshRenderer* shape : prey.GetComponentsInChildren<eng::MeshRenderer>()) {
    if (shape->enabled()) ++out.drawn;
    out.materials.insert(shape->sharedMaterial().get());
  }
  return out;
}

TEST(CreatureModels, EachCreatureDrawsADozenPartsInAHandfulOfLooks) {
  for (bool dino : {true, false}) {
    Range range(dino);
    const Looks near = looksOf(*range.prey);
    EXPECT_GE(near.drawn, 10u);
    EXPECT_LE(near.drawn, static_cast<std::size_t>(content::CreatureModels::kParts));
    EXPECT_LE(near.materials.size(), 3u) << "the parts share their kind's skins";
  }
}

TEST(CreatureModels, FarFromTheCameraACreatureDropsItsSmallPartsAndItsBodyBecomesABlock) {
  Range range(true);
  auto* detail = range.prey->GetComponent<CreatureDetail>();
  ASSERT_NE(detail, nullptr);
  auto* jaw = range.part("Jaw")->GetComponent<eng::MeshRenderer>();
  auto* body = range.part("Torso")->GetComponent<eng::MeshRenderer>();
  auto* block = range.part("Torso/Block")->GetComponent<eng::MeshRenderer>();
  const struct {
    float metres;
    bool far;
  } steps[] = {{10.0f, false}, {41.0f, false}, {43.0f, true}, {39.0f, true}, {37.0f, false}, {100.0f, true}};
  for (const auto& step : steps) {
    range.view->transform().setPosition(range.prey->transform().position() + Vec3(step.metres, 0.0f, 0.0f));
    range.engine.Frame();
    EXPECT_EQ(detail->far(), step.far) << step.metres << " m";
    EXPECT_EQ(jaw->enabled(), !step.far);
    EXPECT_EQ(body->enabled(), !step.far);
    EXPECT_EQ(block->enabled(), step.far);
  }
  EXPECT_LT(looksOf(*range.prey).drawn, 10u);
  // Its colliders stay as they were: a shot at the tail still counts from afar.
  range.aimAt(*range.part("TailTip"));
  range.view->transform().setPosition(range.prey->transform().position() + range.prey->transform().right() * 60.0f);
  range.view->transform().LookAt(range.part("TailTip")->transform().position());
  range.engine.Frame();
  eng::Physics::SyncTransforms();
  range.view->transform().LookAt(range.part("TailTip")->transform().position());
  ASSERT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.hits(), 2);
}

}  // namespace
