// The ability demo: the character on a floor it belongs to, three enemies, an attack plane at
// waist height, and three abilities, chosen by typing their digit: a three-swing melee combo
// (weapon state 0), a fireball (1) and a lightning bolt (2).
#include <string>

#include "content/demos/AbilityPicker.h"
#include "content/demos/ArtDemos.h"
#include "content/demos/DemoKit.h"
#include "demos/ASCLBasicController.h"
#include "demos/Enemy.h"
#include "demos/Hit.h"
#include "demos/Missile.h"
#include "demos/RayShot.h"
#include "demos/SelfDestroy.h"
#include "demos/killParticle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"

namespace artdemos {

namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;

// Builds the ability demo's scene and the prefabs its attacks spawn. The prefab functions return
// lambdas, so a damage number, impact, fireball or bolt comes into being only when its lambda
// runs, and each run makes a fresh object. The scene builder lays out the floor, aiming plane and
// enemies first, then the character, because the controller is handed the floor and the plane. The
// projectile prefabs need the controller itself, so the ability list is filled in last.
const Vec4 kStone{0.55f, 0.55f, 0.5f, 1.0f};

eng::Prefab damageNumber() {
  return [](eng::Engine& e) {
    eng::GameObject* root = object(e, "Hit report");
    // Zero scale hides both texts at first; they show only once something enlarges this root.
    root->transform().setLocalScale(Vec3(0.0f));
    auto* hit = root->AddComponent<Hit>();
    auto text = [&](const char* name, Vec4 colour, Vec3 offset) {
      auto* mesh = object(e, name, root, offset)->AddComponent<eng::TextMesh>();
      mesh->color = colour;
      mesh->characterSize = 0.1f;
      mesh->anchor = eng::TextAnchor::MiddleCenter;
      return mesh;
    };
    // The dark copy sits slightly right, down and 0.01 further along z, so with the root unrotated
    // it lies behind the yellow one as seen from the demo's camera and shows as an edge.
    hit->black = text("Shadow", Vec4(0, 0, 0, 1), Vec3(0.03f, -0.03f, 0.01f));
    hit->yellow = text("Number", Vec4(1.0f, 0.92f, 0.016f, 1.0f), Vec3(0));
    hit->lifespan = 1.2f;
    hit->fadeTime = 0.6f;
    hit->fadeSpeed = 0.6f;
    hit->maxSize = 0.6f;
    hit->speed = 1.0f;
    return root;
  };
}

eng::Prefab impact() {
  return [](eng::Engine& e) {
    eng::GameObject* spark = shape(e, "Impact", PrimitiveShape::Sphere, Vec3(0), Vec3(0.4f), Vec4(1.0f, 0.55f, 0.1f, 1));
    spark->AddComponent<killParticle>()->lifespan = 0.4f;
    return spark;
  };
}

// The shots start at the character's hand, facing where it faces.
eng::Prefab fireball(eng::Ref<ASCLBasicController> hero) {
  // The lambda keeps a reference to the hero, not a position, so each shot starts from where the
  // character stands when it is built. Without a hero the ball stays at the origin, unrotated.
  return [hero](eng::Engine& e) {
    eng::GameObject* ball = shape(e, "Fireball", PrimitiveShape::Sphere, Vec3(0), Vec3(0.35f), Vec4(1.0f, 0.4f, 0.05f, 1));
    if (ASCLBasicController* h = hero.get()) {
      // For a hero at the origin with forward (0, 0, 1), the ball starts at (0, 1.2, 0.6).
      ball->transform().setPosition(h->transform().position() + Vec3(0, 1.2f, 0) + h->transform().forward() * 0.6f);
      ball->transform().setRotation(h->transform().rotation());
    }
    auto* missile = ball->AddComponent<Missile>();
    missile->lifespan = 3.0f;
    missile->hitReport = damageNumber();
    missile->particleHit = impact();
    return ball;
  };
}

eng::Prefab lightning(eng::Ref<ASCLBasicController> hero) {
  return [hero](eng::Engine& e) {
    eng::GameObject* bolt = object(e, "Lightning");
    if (ASCLBasicController* h = hero.get())
      bolt->transform().setPosition(h->transform().position() + Vec3(0, 1.2f, 0) + h->transform().forward() * 0.4f);
    auto* line = bolt->AddComponent<eng::LineRenderer>();
    line->color = Vec4(0.6f, 0.8f, 1.0f, 1.0f);
    line->width = 0.08f;
    // Two points make one straight segment; their positions are not set here.
    line->setPositionCount(2);
    auto* shot = bolt->AddComponent<RayShot>();
    shot->lifespan = 0.3f;
    shot->hitReport = damageNumber();
    eng::GameObject* end = shape(e, "Ray end", PrimitiveShape::Sphere, Vec3(0), Vec3(0.3f), Vec4(0.7f, 0.9f, 1, 1), bolt);
    // The end marker is a child of the bolt and stays hidden until it is activated.
    end->SetActive(false);
    shot->rayEnd = end;
    return bolt;
  };
}

// Type 0 marks a melee hit, which carries no missile; the projectile abilities below use types 1
// and 2.
AbilityCollision meleeSwing(float damage, float range, float angle) {
  AbilityCollision c;
  c.type = 0;
  c.damage = damage;
  c.range = range;
  c.angle = angle;
  return c;
}

// `at` is the spot on the ground: the capsule's centre is raised one unit above it.
void enemy(eng::Engine& e, const std::string& name, Vec3 at) {
  eng::GameObject* foe = shape(e, name, PrimitiveShape::Capsule, at + Vec3(0, 1, 0), Vec3(0.8f, 1.0f, 0.8f),
                               Vec4(0.7f, 0.2f, 0.2f, 1));
  foe->AddComponent<eng::CapsuleCollider>()->radius = 0.5f;
  auto* target = foe->AddComponent<Enemy>();
  target->cursorTexture = eng::makePicture("TargetCursor");
}

}  // namespace

void buildAbilityDemo(eng::Engine& e) {
  sun(e);
  mainCamera(e, Vec3(0, 12, -11), Vec3(0, 0, 2));
  eng::GameObject* ground = floor(e, "Floor", 30.0f, kStone);
  eng::GameObject* plane = object(e, "Attack plane", nullptr, Vec3(0, 1.0f, 0));
  auto* aim = plane->AddComponent<eng::BoxCollider>();
  // Centred at y = 1 and 0.01 thick, the box spans 0.995 to 1.005, wide enough to reach far past
  // the floor. It is a trigger, so it blocks nothing, and it starts disabled.
  aim->size = Vec3(200.0f, 0.01f, 200.0f);
  aim->isTrigger = true;
  aim->setEnabled(false);
  // The enemies stand at x = -4, 0 and 4, all at z = 6.
  for (int i = 0; i < 3; ++i) enemy(e, "Enemy " + std::to_string(i + 1), Vec3(-4.0f + 4.0f * static_cast<float>(i), 0, 6));

  eng::GameObject* rig = nullptr;
  eng::GameObject* body = object(e, "Character", ground);
  rig = object(e, "Rig", body);
  shape(e, "Torso", PrimitiveShape::Capsule, Vec3(0, 1.0f, 0), Vec3(0.5f, 0.6f, 0.35f), Vec4(0.5f, 0.3f, 0.6f, 1), rig);
  shape(e, "Head", PrimitiveShape::Sphere, Vec3(0, 1.75f, 0), Vec3(0.3f), Vec4(0.85f, 0.68f, 0.55f, 1), rig);
  shape(e, "Staff", PrimitiveShape::Cylinder, Vec3(0.35f, 1.0f, 0.2f), Vec3(0.05f, 0.8f, 0.05f), Vec4(0.45f, 0.28f, 0.15f, 1),
        rig);
  characterAnimator(*body, *rig, true);

  auto* hero = body->AddComponent<ASCLBasicController>();
  // The same ground object is the character's parent, its floor collider and its destination
  // floor, so replacing it means changing all three.
  hero->floorPlane = ground->GetComponent<eng::Collider>();
  hero->attackPlane = aim;
  hero->hitReport = damageNumber();
  hero->particleHit = impact();
  hero->movementTarget = shape(e, "Move marker", PrimitiveShape::Cylinder, Vec3(0), Vec3(0.6f, 0.02f, 0.6f),
                               Vec4(0.3f, 0.9f, 0.3f, 1))
                             ->GetComponent<eng::MeshRenderer>();
  hero->destFloor = ground;
  Ability combo{0, {meleeSwing(10, 2.5f, 90), meleeSwing(15, 2.5f, 120), meleeSwing(30, 3.0f, 60)}};
  AbilityCollision ball;
  ball.type = 1;
  ball.speed = 12.0f;
  ball.damage = 20;
  ball.missile = fireball(hero);
  AbilityCollision bolt;
  bolt.type = 2;
  bolt.range = 25.0f;
  bolt.damage = 35;
  bolt.missile = lightning(hero);
  // The order matters: AbilityPicker stores the typed digit as the weapon state after checking it
  // against this list's size, so positions 0, 1 and 2 must stay combo, fireball and lightning to
  // match the on-screen help.
  hero->abilities = {combo, Ability{1, {ball}}, Ability{2, {bolt}}};
  body->AddComponent<AbilityPicker>()->hero = hero;
  // Smoke puffs where the character stood at the start, gone after a second.
  shape(e, "Puff", PrimitiveShape::Sphere, Vec3(0, 0.3f, 0), Vec3(0.8f), Vec4(0.8f, 0.8f, 0.8f, 1))
      ->AddComponent<SelfDestroy>();
}

}  // namespace artdemos
