// The character demos: a humanoid of capsules on a wide floor, watched from above and behind,
// with or without its vertical part (jumping and gravity).
#include "content/demos/ArtDemos.h"
#include "content/demos/DemoKit.h"
#include "demos/CharacterDemoController.h"
#include "demos/CharacterPhysicsController.h"
#include "platform/physics/CharacterController.h"

namespace artdemos {

namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;

// These colours are plain RGBA from 0 to 1. The clothes colour goes only to the torso, the skin
// colour to the head, nose and arms.
const Vec4 kCloth{0.25f, 0.35f, 0.6f, 1.0f};
const Vec4 kSkin{0.85f, 0.68f, 0.55f, 1.0f};
const Vec4 kGrass{0.35f, 0.55f, 0.3f, 1.0f};

// The body and its rig; the rig carries the animation controller.
eng::GameObject* humanoid(eng::Engine& e, eng::GameObject* parent, eng::GameObject*& rig) {
  eng::GameObject* body = object(e, "Character", parent, Vec3(0));
  rig = object(e, "Rig", body);
  shape(e, "Torso", PrimitiveShape::Capsule, Vec3(0, 1.0f, 0), Vec3(0.5f, 0.6f, 0.35f), kCloth, rig);
  shape(e, "Head", PrimitiveShape::Sphere, Vec3(0, 1.75f, 0), Vec3(0.3f), kSkin, rig);
  // The head is a plain sphere, so the nose on its +z side is what shows which way the character
  // faces.
  shape(e, "Nose", PrimitiveShape::Box, Vec3(0, 1.75f, 0.16f), Vec3(0.06f), kSkin, rig);
  // The sign of the offset picks both the place and the name: -0.35 gives "Arm L", 0.35 gives "Arm
  // R".
  for (float side : {-0.35f, 0.35f})
    shape(e, side < 0 ? "Arm L" : "Arm R", PrimitiveShape::Capsule, Vec3(side, 1.1f, 0), Vec3(0.15f, 0.4f, 0.15f),
          kSkin, rig);
  return body;
}

void characterScene(eng::Engine& e, bool withVerticalPart) {
  sun(e);
  mainCamera(e, Vec3(0, 9, -10), Vec3(0, 0, 2));
  eng::GameObject* ground = floor(e, "Floor", 60.0f, kGrass);
  // Six crates stand in a row at z = 8, four metres apart, with x running from -10 to 10. Their
  // centres are at half their height, so they rest on the floor's top at y = 0.
  for (int i = 0; i < 6; ++i)
    shape(e, "Crate", PrimitiveShape::Box, Vec3(-10.0f + 4.0f * static_cast<float>(i), 0.5f, 8.0f), Vec3(1.0f),
          Vec4(0.6f, 0.45f, 0.25f, 1));
  // humanoid() fills this in through its reference parameter, so it has to run before
  // characterAnimator() dereferences the rig.
  eng::GameObject* rig = nullptr;
  eng::GameObject* body = humanoid(e, nullptr, rig);
  characterAnimator(*body, *rig, false);
  if (withVerticalPart) {
    // The body starts a little above the floor, so the capsule does not begin inside the floor's
    // collider.
    body->transform().setPosition(Vec3(0, 0.1f, 0));
    auto* capsule = body->AddComponent<eng::CharacterController>();
    capsule->center = Vec3(0, 1.0f, 0);
    capsule->radius = 0.35f;
    body->AddComponent<CharacterPhysicsController>()->floorPlane = ground;
  } else {
    // Without a CharacterController on the body, RootMotionWalker moves the transform directly
    // instead of calling Move().
    body->AddComponent<CharacterDemoController>()->floorPlane = ground;
  }
}

}  // namespace

void buildCharacterDemo(eng::Engine& e) { characterScene(e, true); }
void buildCharacterDemoSimple(eng::Engine& e) { characterScene(e, false); }

}  // namespace artdemos
