// Dinosaurs and deer: their bodies, parts, clips and behaviour.
#include "content/hunting/CreatureModels.h"

#include <algorithm>
#include <string>

#include "content/hunting/HuntGround.h"
#include "content/hunting/SceneKit.h"
#include "creatures/CreatureDetail.h"
#include "creatures/CreaturePose.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderSettings.h"

namespace content {
namespace {

using Role = CreaturePose::Role;
using eng::PrimitiveShape;
using eng::Vec3;

enum Skin { kMain, kDarker, kBone };

// One part of a creature drawn at hip (or shoulder) height 1; the builder scales it. Capsules and
// cylinders are measured as (thickness, length, thickness) along their own axis, boxes as their
// sides. The bend is (pitch, yaw, roll) in degrees, pitch tipping the part's top forward. Only the
// body is round: a capsule costs the software renderer thirty times a box, and a field holds over
// a hundred creatures.
struct PartSpec {
  const char* name;
  PrimitiveShape shape;
  Role role;
  int parent;
  Vec3 joint;
  Vec3 bend;
  Vec3 centre;
  Vec3 size;
  bool lying;  // a capsule along the creature's length rather than upright
  Skin skin;
  float gait;
  bool collider;
  bool small;  // left out far from the camera
};

// A big two-legged hunter: body, neck, head with its lower jaw, a tail in two pieces, two legs with
// their feet and two small arms.
const PartSpec kDinosaur[] = {
    {"Torso", PrimitiveShape::Capsule, Role::Torso, -1, {0, 1.0f, 0}, {0, 0, 0}, {0, 0.12f, 0.05f}, {0.84f, 1.9f, 0.84f}, true, kMain, 0, true, false},
    {"Neck", PrimitiveShape::Box, Role::Neck, 0, {0, 0.25f, 0.7f}, {45, 0, 0}, {0, 0.38f, 0}, {0.38f, 0.8f, 0.4f}, false, kMain, 0, true, false},
    {"Head", PrimitiveShape::Box, Role::Head, 1, {0, 0.75f, 0}, {-45, 0, 0}, {0, 0.08f, 0.3f}, {0.5f, 0.42f, 0.85f}, false, kMain, 0, true, false},
    {"Jaw", PrimitiveShape::Box, Role::Jaw, 2, {0, -0.13f, -0.05f}, {0, 0, 0}, {0, -0.06f, 0.36f}, {0.44f, 0.12f, 0.72f}, false, kDarker, 0, false, true},
    {"Tail", PrimitiveShape::Box, Role::Tail, 0, {0, 0.1f, -0.8f}, {-101, 0, 0}, {0, 0.6f, 0}, {0.5f, 1.4f, 0.46f}, false, kMain, 0, true, false},
    {"TailTip", PrimitiveShape::Box, Role::TailTip, 4, {0, 1.3f, 0}, {12, 0, 0}, {0, 0.55f, 0}, {0.26f, 1.2f, 0.22f}, false, kDarker, 0, true, false},
    {"LegL", PrimitiveShape::Box, Role::Leg, 0, {-0.32f, -0.05f, 0.05f}, {0, 0, 0}, {0, -0.47f, 0}, {0.3f, 1.0f, 0.34f}, false, kMain, 0, true, false},
    {"LegR", PrimitiveShape::Box, Role::Leg, 0, {0.32f, -0.05f, 0.05f}, {0, 0, 0}, {0, -0.47f, 0}, {0.3f, 1.0f, 0.34f}, false, kMain, 0.5f, true, false},
    {"FootL", PrimitiveShape::Box, Role::Rigid, 6, {0, -0.93f, 0}, {0, 0, 0}, {0, 0.02f, 0.14f}, {0.3f, 0.1f, 0.5f}, false, kDarker, 0, false, true},
    {"FootR", PrimitiveShape::Box, Role::Rigid, 7, {0, -0.93f, 0}, {0, 0, 0}, {0, 0.02f, 0.14f}, {0.3f, 0.1f, 0.5f}, false, kDarker, 0, false, true},
    {"ArmL", PrimitiveShape::Box, Role::Arm, 0, {-0.3f, 0.0f, 0.72f}, {-40, 0, 0}, {0, -0.2f, 0}, {0.14f, 0.45f, 0.14f}, false, kDarker, 0.5f, false, true},
    {"ArmR", PrimitiveShape::Box, Role::Arm, 0, {0.3f, 0.0f, 0.72f}, {-40, 0, 0}, {0, -0.2f, 0}, {0.14f, 0.45f, 0.14f}, false, kDarker, 0, false, true},
};

// A deer: body, neck, head with two branched antlers, a short white tail and four legs that trot in
// diagonal pairs.
const PartSpec kDeer[] = {
    {"Torso", PrimitiveShape::Capsule, Role::Torso, -1, {0, 1.0f, 0}, {0, 0, 0}, {0, 0.05f, 0}, {0.56f, 1.3f, 0.56f}, true, kMain, 0, true, false},
    {"Neck", PrimitiveShape::Box, Role::Neck, 0, {0, 0.12f, 0.52f}, {40, 0, 0}, {0, 0.28f, 0}, {0.2f, 0.65f, 0.2f}, false, kMain, 0, true, false},
    {"Head", PrimitiveShape::Box, Role::Head, 1, {0, 0.56f, 0}, {-20, 0, 0}, {0, 0.02f, 0.13f}, {0.2f, 0.22f, 0.44f}, false, kMain, 0, true, false},
    {"AntlerR", PrimitiveShape::Box, Role::Rigid, 2, {0.06f, 0.11f, -0.06f}, {-20, 0, -30}, {0, 0.22f, 0}, {0.06f, 0.5f, 0.06f}, false, kBone, 0, false, false},
    {"AntlerL", PrimitiveShape::Box, Role::Rigid, 2, {-0.06f, 0.11f, -0.06f}, {-20, 0, 30}, {0, 0.22f, 0}, {0.06f, 0.5f, 0.06f}, false, kBone, 0, false, false},
    {"TineR", PrimitiveShape::Box, Role::Rigid, 3, {0, 0.26f, 0}, {50, 0, 0}, {0, 0.1f, 0}, {0.05f, 0.26f, 0.05f}, false, kBone, 0, false, true},
    {"TineL", PrimitiveShape::Box, Role::Rigid, 4, {0, 0.26f, 0}, {50, 0, 0}, {0, 0.1f, 0}, {0.05f, 0.26f, 0.05f}, false, kBone, 0, false, true},
    {"Tail", PrimitiveShape::Box, Role::Tail, 0, {0, 0.12f, -0.65f}, {-130, 0, 0}, {0, 0.1f, 0}, {0.12f, 0.26f, 0.12f}, false, kBone, 0, true, false},
    {"LegFR", PrimitiveShape::Box, Role::Leg, 0, {0.15f, -0.1f, 0.45f}, {0, 0, 0}, {0, -0.45f, 0}, {0.12f, 0.98f, 0.12f}, false, kDarker, 0, true, false},
    {"LegFL", PrimitiveShape::Box, Role::Leg, 0, {-0.15f, -0.1f, 0.45f}, {0, 0, 0}, {0, -0.45f, 0}, {0.12f, 0.98f, 0.12f}, false, kDarker, 0.5f, true, false},
    {"LegBR", PrimitiveShape::Box, Role::Leg, 0, {0.15f, -0.1f, -0.45f}, {0, 0, 0}, {0, -0.45f, 0}, {0.12f, 0.98f, 0.12f}, false, kDarker, 0.5f, true, false},
    {"LegBL", PrimitiveShape::Box, Role::Leg, 0, {-0.15f, -0.1f, -0.45f}, {0, 0, 0}, {0, -0.45f, 0}, {0.12f, 0.98f, 0.12f}, false, kDarker, 0, true, false},
};

static_assert(std::size(kDinosaur) <= CreatureModels::kParts && std::size(kDeer) <= CreatureModels::kParts);

// Yaw after pitch after roll, as the scenes give their angles.
eng::Quat turn(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

// The unit shapes are 2 m long capsules and cylinders 1 m thick, and 1 m boxes.
Vec3 meshScale(const PartSpec& entry, float scale) {
  const bool long_ = entry.shape == PrimitiveShape::Capsule || entry.shape == PrimitiveShape::Cylinder;
  return (long_ ? Vec3(entry.size.x, entry.size.y * 0.5f, entry.size.z) : entry.size) * scale;
}

// The parts hang under `model` and are posed by the creature's CreaturePose from its clips.
// The round body also carries the block it is drawn as from afar, a little slimmer than the round one.
template <std::size_t N>
void buildParts(eng::Engine& e, CreaturePose& pose, CreatureDetail& detail, eng::GameObject* model,
                const PartSpec (&entries)[N], float scale, const std::array<eng::MaterialRef, 3>& skins) {
  for (const PartSpec& entry : entries) {
    eng::GameObject* o = shape(e, entry.name, entry.shape, Vec3(0.0f), meshScale(entry, scale), eng::Vec4(1.0f), model);
    auto* look = o->GetComponent<eng::MeshRenderer>();
    look->setSharedMaterial(skins[entry.skin]);
    if (entry.small) detail.smallParts.emplace_back(look);
    if (entry.role == Role::Torso && entry.shape == PrimitiveShape::Capsule) {
      eng::GameObject* block = shape(e, "Block", PrimitiveShape::Box, Vec3(0.0f), Vec3(0.85f, 1.9f, 0.85f), eng::Vec4(1.0f), o);
      block->GetComponent<eng::MeshRenderer>()->setSharedMaterial(skins[entry.skin]);
      detail.roundBody = look;
      detail.blockBody = block->GetComponent<eng::MeshRenderer>();
    }
    if (entry.collider) {
      // Unit colliders match the unit shapes; the object's scale sizes both.
      if (entry.shape == PrimitiveShape::Box)
        o->AddComponent<eng::BoxCollider>();
      else
        o->AddComponent<eng::CapsuleCollider>();
    }
    CreaturePose::Part part;
    part.object = o;
    part.role = entry.role;
    part.parent = entry.parent;
    part.joint = entry.joint * scale;
    part.bend = turn(entry.bend);
    part.centre = entry.centre * scale;
    part.shapeTurn = entry.lying ? turn(Vec3(90, 0, 0)) : eng::Quat(1, 0, 0, 0);
    part.gait = entry.gait;
    pose.parts.push_back(part);
  }
}

// What every creature's body carries: the agent that walks it, the body its part colliders belong
// to, its voice, and the kit's hit points that its health is measured against.
eng::GameObject* creatureBody(eng::Engine& e, eng::GameObject* group, const std::string& name, Vec3 at, float radius) {
  eng::GameObject* body = object(e, name, group, at);
  body->setTag("Flesh");
  body->AddComponent<eng::NavMeshAgent>()->radius = radius;
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->setUseGravity(false);
  rb->setConstraints(eng::RigidbodyConstraints::FreezeAll);
  auto* voice = body->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  voice->spatialBlend = 1.0f;  // heard from where the creature stands
  // The creature counts its own hits and dies long before the kit's damage would remove it.
  body->AddComponent<eng::kit::DamageReceiver>()->hitPoints = 1000.0f;
  body->AddComponent<eng::BlobShadow>()->radius = 1.4f * radius;
  return body;
}

eng::Vec4 shade(eng::Vec4 c, float by) { return eng::Vec4(glm::min(Vec3(c) * by, Vec3(1.0f)), c.w); }

}  // namespace

CreatureModels::CreatureModels(eng::Engine& e) : e_(e) {
  // Bright skins stand out of green grass and white snow by day; at night the moon lights them too
  // little, so they glow up to 60 % of their own colour.
  const eng::Vec4 ambient = eng::RenderSettings::of(e).ambientLight;
  const float light = (ambient.x + ambient.y + ambient.z) / 3.0f;
  glow_ = std::clamp((0.3f - light) / 0.3f, 0.0f, 1.0f) * 0.6f;
  rex_ = skins("Rex", {0.82f, 0.38f, 0.12f, 1.0f}, {0.5f, 0.2f, 0.07f, 1.0f}, {0.95f, 0.9f, 0.8f, 1.0f});
  raptor_ = skins("Raptor", {0.9f, 0.72f, 0.2f, 1.0f}, {0.55f, 0.36f, 0.1f, 1.0f}, {0.95f, 0.9f, 0.8f, 1.0f});
  deer_ = skins("Deer", {0.76f, 0.5f, 0.27f, 1.0f}, {0.5f, 0.32f, 0.17f, 1.0f}, {0.95f, 0.92f, 0.82f, 1.0f});
}

CreatureModels::Skins CreatureModels::skins(const char* name, eng::Vec4 main, eng::Vec4 darker, eng::Vec4 bone) const {
  Skins out;
  const eng::Vec4 colours[] = {main, darker, bone};
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = std::make_shared<eng::Material>(std::string(name) + "Skin" + std::to_string(i));
    out[i]->color = colours[i];
    out[i]->emissionColor = shade(colours[i], glow_);
  }
  return out;
}

DinoAi* CreatureModels::dino(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind) {
  const bool raptor = kind % 2 == 1;
  const float scale = raptor ? 0.9f : 1.6f;
  eng::GameObject* body = creatureBody(e_, group, raptor ? "Raptor" : "Dino", at, raptor ? 0.6f : 1.0f);
  auto* clips = body->AddComponent<eng::Animation>();
  for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01", "die_01"}) clips->addClip(clip, 1.0f);
  eng::GameObject* model = object(e_, "Model", body);
  auto* pose = body->AddComponent<CreaturePose>();
  pose->clips = clips;
  pose->model = model;
  pose->strideLength = 2.2f * scale;
  pose->runSpeed = 6.0f;
  pose->lieHeight = 0.42f * scale;
  auto* detail = body->AddComponent<CreatureDetail>();
  detail->cam = cam;
  buildParts(e_, *pose, *detail, model, kDinosaur, scale, raptor ? raptor_ : rex_);
  auto* dino = body->AddComponent<DinoAi>();
  dino->Attacksound = eng::EffectBank::clip(eng::effects::dinoBite);
  dino->Speed = raptor ? 1.3f : 1.0f;
  addOverhead(e_, body, raptor ? "name_raptor" : "name_dino", 2.35f * scale, cam);
  return dino;
}

DeerAi* CreatureModels::deer(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam) {
  const float scale = 1.1f;
  eng::GameObject* body = creatureBody(e_, group, "Deer", at, 0.5f);
  // The deer's clips sit on its model, a child of the creature.
  eng::GameObject* model = object(e_, "DeerModel", body);
  auto* clips = model->AddComponent<eng::Animation>();
  for (const char* clip : {"idle", "walk", "run", "die"}) clips->addClip(clip, 1.0f);
  auto* pose = body->AddComponent<CreaturePose>();
  pose->clips = clips;
  pose->model = model;
  pose->strideLength = 1.6f * scale;
  pose->runSpeed = 6.5f;
  pose->lieHeight = 0.28f * scale;
  auto* detail = body->AddComponent<CreatureDetail>();
  detail->cam = cam;
  buildParts(e_, *pose, *detail, model, kDeer, scale, deer_);
  auto* deer = body->AddComponent<DeerAi>();
  deer->anim = clips;
  addOverhead(e_, body, "name_deer", 2.3f * scale, cam);
  return deer;
}

}  // namespace content
