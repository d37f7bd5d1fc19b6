// The hunt's dinosaurs and deer as built for the scenes from their model files: a shot at any
// visible part (head, neck, tail, legs, body) lands on the creature through the kit's weapon, the
// colliders follow the bones as the clips move them, a blast at its tail kills it, the crosshair
// sees prey on its head, and every creature of a kind shares one model.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/hunting/CreatureModels.h"
#include "creatures/CreaturePose.h"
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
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

  explicit Range(bool dino, int kind = 0) {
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
      eng::Component* ai = dino ? static_cast<eng::Component*>(models.dino(nullptr, Vec3(0.0f), view, kind))
                                : static_cast<eng::Component*>(models.deer(nullptr, Vec3(0.0f), view));
      prey = ai->gameObject();
    });
    engine.RunFrames(3);
  }

  // The bones' colliders hang under the creature's model, named as the bones.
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

  // The middle of the part's collider in the world.
  static Vec3 middleOf(const eng::GameObject& target) {
    const auto* box = target.GetComponent<eng::BoxCollider>();
    return box ? target.transform().TransformPoint(box->center) : target.transform().position();
  }

  // Puts the view 8 m to the creature's right at the part's height, looking at the part, with the
  // colliders where the pose has just put them. Returns the name of what the view centre meets.
  std::string aimAt(const eng::GameObject& target) {
    eng::Physics::SyncTransforms();
    const Vec3 at = middleOf(target);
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
  } cases[] = {{true, "head"},  {true, "neck"},  {true, "torso"}, {true, "tail_1"}, {true, "tail_3"}, {true, "leg_r_upper"},
               {true, "leg_r_lower"}, {false, "head"}, {false, "neck"}, {false, "torso"}, {false, "leg_fr_upper"}};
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
  const eng::GameObject* head = range.part("head");
  ASSERT_NE(head, nullptr);
  range.aimAt(*head);
  range.view->transform().LookAt(Range::middleOf(*head) + Vec3(0.0f, 3.0f, 0.0f));
  ASSERT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.hits(), 1);
  EXPECT_FLOAT_EQ(range.hitPoints(), 1000.0f);
}

TEST(CreatureModels, ThreeShotsAtTheTailKillTheDinosaurWhichPaysOnce) {
  Range range(true);
  for (int shot = 0; shot < 3; ++shot) {
    range.engine.RunSeconds(0.5);
    const eng::GameObject* tail = range.part("tail_3");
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
  ASSERT_NE(range.part("tail_3"), nullptr);
  // Far behind the body: only the tail lies in the blast.
  eng::GameObject* blast = range.engine.CreateObject("Grenade");
  blast->transform().setPosition(Range::middleOf(*range.part("tail_3")) - range.prey->transform().forward() * 0.8f);
  auto* explosion = blast->AddComponent<eng::kit::Explosion>();
  explosion->radius = 1.0f;
  range.engine.Frame();
  EXPECT_EQ(range.hits(), 4);
}

TEST(CreatureModels, EveryCreatureOfAKindSharesOneModelAndLook) {
  eng::Engine engine;
  std::vector<eng::SkinnedMeshRenderer*> rex, raptors;
  engine.Build([&](eng::Engine& e) {
    content::CreatureModels models(e);
    for (int i = 0; i < 4; ++i) {
      DinoAi* d = models.dino(nullptr, Vec3(10.0f * i, 0.0f, 0.0f), nullptr, i);
      (i % 2 ? raptors : rex).push_back(d->gameObject()->GetComponentInChildren<eng::SkinnedMeshRenderer>());
    }
  });
  ASSERT_NE(rex[0]->model(), nullptr);
  ASSERT_NE(raptors[0]->model(), nullptr);
  EXPECT_EQ(rex[0]->model(), rex[1]->model());
  EXPECT_EQ(raptors[0]->model(), raptors[1]->model());
  EXPECT_NE(rex[0]->model(), raptors[0]->model()) << "each species its own silhouette";
  EXPECT_EQ(rex[0]->sharedMaterial(), rex[1]->sharedMaterial());
  EXPECT_TRUE(rex[0]->model()->path.find("dinosaur.glb") != std::string::npos);
  EXPECT_TRUE(raptors[0]->model()->path.find("raptor.glb") != std::string::npos);
}

// The hit colliders follow the bones: a running raptor's head moves against its body with the run
// clip, and a shot at where the head is drawn, frame after frame, hits the raptor.
TEST(CreatureModels, AShotAtARunningRaptorsHeadHitsIt) {
  Range range(true, 1);
  auto* clips = range.prey->GetComponent<eng::Animation>();
  ASSERT_NE(clips, nullptr);
  const eng::GameObject* head = range.part("head");
  ASSERT_NE(head, nullptr);
  clips->CrossFade("run_01", 0.1f);
  float lowest = 1e9f, highest = -1e9f;
  int hits = range.hits();
  for (int shot = 0; shot < 6; ++shot) {  // moments 1 and 4 shoot
    range.engine.RunSeconds(0.13);
    const Vec3 local = range.prey->transform().InverseTransformPoint(Range::middleOf(*head));
    lowest = std::min(lowest, local.y);
    highest = std::max(highest, local.y);
    ASSERT_EQ(range.aimAt(*head), "head") << "moment " << shot;
    // Two shots of the three that would kill it, so it runs on.
    if (shot % 3 != 1) continue;
    ASSERT_TRUE(range.rifle->Fire());
    EXPECT_EQ(range.hits(), hits + 1) << "moment " << shot;
    hits = range.hits();
  }
  EXPECT_GT(highest - lowest, 0.02f) << "the head collider moves with the run clip";
}

TEST(CreatureModels, ColliderBoxesAreTheSizeOfTheirBonesPartOfTheSkin) {
  Range range(true);
  const auto* torso = range.part("torso")->GetComponent<eng::BoxCollider>();
  const auto* head = range.part("head")->GetComponent<eng::BoxCollider>();
  ASSERT_NE(torso, nullptr);
  ASSERT_NE(head, nullptr);
  const float torsoVolume = torso->size.x * torso->size.y * torso->size.z;
  const float headVolume = head->size.x * head->size.y * head->size.z;
  EXPECT_GT(torsoVolume, headVolume) << "the big dinosaur's body outweighs its head";
  EXPECT_GT(headVolume, 0.05f) << "the head is a real target";
}

TEST(CreatureModels, FromAfarTheCollidersStillCount) {
  Range range(true);
  range.view->transform().setPosition(range.prey->transform().position() + range.prey->transform().right() * 60.0f);
  range.engine.Frame();
  eng::Physics::SyncTransforms();
  range.view->transform().LookAt(Range::middleOf(*range.part("tail_1")));
  ASSERT_TRUE(range.rifle->Fire());
  EXPECT_EQ(range.hits(), 2);
}

}  // namespace
