// The creature viewer: a small hunter whose first child is its "Comp" body, a raptor and a
// horned grazer on a sandy floor, watched by the orbiting camera.
#include "content/demos/ArtDemos.h"
#include "content/demos/CreatureController.h"
#include "content/demos/DemoKit.h"
#include "demos/camera_cs.h"
#include "platform/animation/Animation.h"
#include "platform/assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace artdemos {

namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;

const Vec4 kSand{0.76f, 0.7f, 0.5f, 1.0f};
// Applied to each part's offset and scale alike, so the proportions hold: the body centre at
// height 2.0 comes down to 0.6 and the head's scale of 1.2 to 0.36.
constexpr float kCompModelUnit = 0.3f;

eng::GameObject* compsognathus(eng::Engine& e) {
  eng::GameObject* root = object(e, "Compsognathus", nullptr, Vec3(0.0f));
  // The viewer recognises this creature by its first child's name.
  eng::GameObject* comp = shape(e, "Comp", PrimitiveShape::Capsule, Vec3(0, 2.0f, 0), Vec3(1.4f, 2.0f, 1.4f),
                                Vec4(0.45f, 0.55f, 0.25f, 1.0f), root);
  comp->transform().setLocalEulerAngles(Vec3(90, 0, 0));
  shape(e, "Head", PrimitiveShape::Sphere, Vec3(0, 2.6f, 2.3f), Vec3(1.2f), Vec4(0.45f, 0.55f, 0.25f, 1.0f), root);
  eng::GameObject* eyeL = shape(e, "Eye L", PrimitiveShape::Sphere, Vec3(-0.45f, 2.9f, 2.7f), Vec3(0.25f),
                                Vec4(1, 0.8f, 0.1f, 1), root);
  eng::GameObject* eyeR = shape(e, "Eye R", PrimitiveShape::Sphere, Vec3(0.45f, 2.9f, 2.7f), Vec3(0.25f),
                                Vec4(1, 0.8f, 0.1f, 1), root);
  shape(e, "Tail", PrimitiveShape::Capsule, Vec3(0, 2.2f, -3.0f), Vec3(0.5f, 2.0f, 0.5f), Vec4(0.4f, 0.5f, 0.2f, 1),
        root)
      ->transform()
      .setLocalEulerAngles(Vec3(80, 0, 0));
  // The sign of side picks the name as well as the place. A capsule is two units tall at scale 1,
  // so 0.9 for both height and scale puts the foot at y = 0, and the shrink below keeps it there.
  for (float side : {-0.5f, 0.5f})
    shape(e, side < 0 ? "Leg L" : "Leg R", PrimitiveShape::Capsule, Vec3(side, 0.9f, 0), Vec3(0.3f, 0.9f, 0.3f),
          Vec4(0.4f, 0.5f, 0.2f, 1), root);
  // Modelled a few times too big; the viewer frames the small hunter at 5 model units.
  for (eng::GameObject* part : root->children()) {
    // Scaling alone would leave the small parts at their old distances, so the position shrinks
    // too. The loop reaches just the children present by now: a part added after it would stand
    // more than three times too large.
    part->transform().setLocalPosition(part->transform().localPosition() * kCompModelUnit);
    part->transform().setLocalScale(part->transform().localScale() * kCompModelUnit);
  }
  // Added once the parts exist, since it takes references to three of their renderers: the Comp
  // body for the skin and the two eyes for the eye colour.
  auto* controller = root->AddComponent<CreatureController>();
  controller->skin = comp->GetComponent<eng::MeshRenderer>();
  controller->eyeLeft = eyeL->GetComponent<eng::MeshRenderer>();
  controller->eyeRight = eyeR->GetComponent<eng::MeshRenderer>();
  return root;
}

// The hunt's raptor model, breathing and looking round; boxes when the model does not load.
eng::GameObject* raptor(eng::Engine& e) {
  eng::GameObject* root = object(e, "Velociraptor", nullptr, Vec3(6, 0, 4));
  // The model's child scales by 2, which cancels this 0.5. The fallback shapes hang straight from
  // the root and take the 0.5 alone: the trunk centre at 2.6 stands at 1.3.
  root->transform().setLocalScale(Vec3(0.5f));
  eng::GameObject* body = object(e, "Raptor body", root, Vec3(0.0f));
  body->transform().setLocalScale(Vec3(2.0f));  // life size
  auto* skin = body->AddComponent<eng::SkinnedMeshRenderer>();
  if (skin->setModel(eng::assetPath("models/raptor.glb"))) {
    auto* clips = body->AddComponent<eng::Animation>();
    clips->addClips(*skin->model(), eng::WrapMode::Loop);
    clips->clip = "idle";
    return root;
  }
  // The renderer without a model is switched off and its object stays behind, empty; the shapes
  // become its siblings.
  skin->setEnabled(false);
  body->transform().setLocalScale(Vec3(1.0f));
  shape(e, "Raptor trunk", PrimitiveShape::Capsule, Vec3(0, 2.6f, 0), Vec3(1.4f, 2.2f, 1.4f),
        Vec4(0.5f, 0.35f, 0.25f, 1), root)
      ->transform()
      .setLocalEulerAngles(Vec3(75, 0, 0));
  shape(e, "Raptor head", PrimitiveShape::Box, Vec3(0, 3.6f, 2.4f), Vec3(0.8f, 0.8f, 1.6f), Vec4(0.5f, 0.35f, 0.25f, 1),
        root);
  for (float side : {-0.6f, 0.6f})
    shape(e, "Raptor leg", PrimitiveShape::Capsule, Vec3(side, 1.0f, 0), Vec3(0.4f, 1.0f, 0.4f),
          Vec4(0.45f, 0.3f, 0.2f, 1), root);
  return root;
}

// Built from shapes alone, with no model file to try. The root's 0.4 applies to every part, so the
// body centre at 2.5 stands at 1.0.
eng::GameObject* grazer(eng::Engine& e) {
  eng::GameObject* root = object(e, "Triceratops", nullptr, Vec3(-7, 0, 3));
  root->transform().setLocalScale(Vec3(0.4f));
  shape(e, "Grazer body", PrimitiveShape::Box, Vec3(0, 2.5f, 0), Vec3(3.0f, 2.6f, 5.0f), Vec4(0.35f, 0.4f, 0.45f, 1),
        root);
  shape(e, "Frill", PrimitiveShape::Cylinder, Vec3(0, 3.6f, 2.8f), Vec3(3.2f, 0.2f, 3.2f), Vec4(0.6f, 0.4f, 0.35f, 1),
        root)
      ->transform()
      .setLocalEulerAngles(Vec3(70, 0, 0));
  for (float side : {-1.0f, 1.0f})
    shape(e, "Horn", PrimitiveShape::Capsule, Vec3(side * 0.7f, 3.6f, 3.6f), Vec3(0.25f, 0.9f, 0.25f),
          Vec4(0.9f, 0.88f, 0.8f, 1), root)
        ->transform()
        .setLocalEulerAngles(Vec3(70, 0, 0));
  return root;
}

}  // namespace

void buildCreatureViewer(eng::Engine& e) {
  sun(e);
  shape(e, "Ground", PrimitiveShape::Plane, Vec3(0), Vec3(6.0f), kSand);
  eng::Camera* camera = mainCamera(e, Vec3(0, 3, -8), Vec3(0, 1, 0));
  auto* viewer = camera->gameObject()->AddComponent<camera_cs>();
  // A braced list is evaluated left to right, so the creatures are built in this order and the
  // small hunter is the first target, the one the angles below are set for.
  viewer->target = {compsognathus(e), raptor(e), grazer(e)};
  viewer->yadd = 2.0f;
  viewer->distance = 12.0f;
  viewer->x = 50.0f;  // a three-quarter view of the first creature
  viewer->y = 12.0f;
  viewer->name = "Dinosaurs";
  viewer->scale = 0.2f;
}

}  // namespace artdemos
