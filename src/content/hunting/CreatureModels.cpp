// Dinosaurs and deer: their models, clips, bone colliders and behaviour.
#include "content/hunting/CreatureModels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/hunting/HuntGround.h"
#include "content/hunting/SceneKit.h"
#include "creatures/CreaturePose.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "creatures/WildSounds.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BoneAttachment.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace content {
namespace {

using eng::Vec3;

// A kind of creature: its model and how it stands in the scene. Clip names are the behaviour's
// (the dinosaur's end in "_01", as its behaviour looks them up by the part before the "_"); the
// model's clips of the same names (without the ending) are played.
struct CreatureKind {
  const char* object;      // the body's name
  const char* model;       // the model file under the asset folder
  const char* nameTag;     // the string table's key of the name over it
  float scale = 1.0f;      // of the model
  float agentRadius = 1.0f;
  float walkSpeed = 3.0f;  // metres per second the walk clip's stride covers
  float runSpeed = 6.0f;
  std::vector<const char*> clips;
  std::vector<const char*> hitBones;  // the bones that carry colliders
};

const std::vector<const char*> kBipedBones = {"torso", "neck", "head", "jaw", "tail_1", "tail_2", "tail_3",
                                              "leg_l_upper", "leg_l_lower", "leg_r_upper", "leg_r_lower"};

const CreatureKind kDinosaur{
    .object = "Dino",
    .model = "models/dinosaur.glb",
    .nameTag = "name_dino",
    .scale = 1.0f,
    .agentRadius = 1.0f,
    .walkSpeed = 3.0f,
    .runSpeed = 6.0f,
    .clips = {"idle_01", "walk_01", "run_01", "shoot_01", "die_01", "hit"},
    .hitBones = kBipedBones,
};

const CreatureKind kRaptor{
    .object = "Raptor",
    .model = "models/raptor.glb",
    .nameTag = "name_raptor",
    .scale = 1.0f,
    .agentRadius = 0.6f,
    .walkSpeed = 3.0f,
    .runSpeed = 6.0f,
    .clips = {"idle_01", "walk_01", "run_01", "shoot_01", "die_01", "hit"},
    .hitBones = kBipedBones,
};

const CreatureKind kDeer{
    .object = "Deer",
    .model = "models/deer.glb",
    .nameTag = "name_deer",
    .scale = 1.0f,
    .agentRadius = 0.5f,
    .walkSpeed = 4.5f,
    .runSpeed = 6.5f,
    .clips = {"idle", "walk", "run", "die", "hit"},
    .hitBones = {"torso", "neck", "head", "tail_1", "leg_fl_upper", "leg_fl_lower", "leg_fr_upper", "leg_fr_lower",
                 "leg_bl_upper", "leg_bl_lower", "leg_br_upper", "leg_br_lower"},
};

// What every creature's body carries: the agent that walks it, the body its bone colliders belong
// to, its voice, and the kit's hit points that its health is measured against.
eng::GameObject* creatureBody(eng::Engine& e, eng::GameObject* group, const CreatureKind& kind, Vec3 at) {
  eng::GameObject* body = object(e, kind.object, group, at);
  body->setTag("Flesh");
  body->AddComponent<eng::NavMeshAgent>()->radius = kind.agentRadius;
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->setUseGravity(false);
  rb->setConstraints(eng::RigidbodyConstraints::FreezeAll);
  auto* voice = body->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  voice->spatialBlend = 1.0f;  // heard from where the creature stands
  // The creature counts its own hits and dies long before the kit's damage would remove it.
  body->AddComponent<eng::kit::DamageReceiver>()->hitPoints = 1000.0f;
  return body;
}

// The clips by the behaviour's names, each as long as the model's clip of that name: the strides
// and the bite loop, the death holds its last pose, the flinch plays once.
void addClips(eng::Animation& clips, const CreatureKind& kind, const eng::Model* model) {
  for (const char* name : kind.clips) {
    const eng::ModelClip* clip = model ? model->clip(name) : nullptr;
    const std::string shortName = std::string(name).substr(0, std::string(name).find('_'));
    const eng::WrapMode wrap = shortName == "die" ? eng::WrapMode::ClampForever
                               : shortName == "hit" ? eng::WrapMode::Once
                                                    : eng::WrapMode::Loop;
    clips.addClip(name, clip && clip->length > 0.0f ? clip->length : 1.0f, 1.0f, wrap);
  }
}

// A box collider on each hit bone, the size of the part of the skin the bone moves, kept on the
// bone as it moves. Bones the model lacks are left out.
void addBoneColliders(eng::Engine& e, eng::GameObject* modelObject, eng::SkinnedMeshRenderer& skin, const CreatureKind& kind) {
  const eng::Model& model = *skin.model();
  if (model.skins.empty()) return;
  const eng::ModelSkin& joints = model.skins.front();
  for (const char* bone : kind.hitBones) {
    const int j = model.findJoint(bone);
    if (j < 0) continue;
    const Vec3 lo = joints.boundsMin[static_cast<std::size_t>(j)], hi = joints.boundsMax[static_cast<std::size_t>(j)];
    if (!(lo.x <= hi.x)) continue;  // the bone moves no part of the skin
    eng::GameObject* o = object(e, bone, modelObject);
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->size = glm::max(hi - lo, Vec3(0.05f));
    box->center = 0.5f * (lo + hi);
    auto* follow = o->AddComponent<eng::BoneAttachment>();
    follow->renderer = &skin;
    follow->bone = bone;
  }
}

// The model under the body, with its clips on `clipsOn` (the body or the model), posed by the
// creature's CreaturePose. Returns the clip player.
eng::Animation* buildModel(eng::Engine& e, eng::GameObject* body, eng::GameObject* modelObject, eng::GameObject* clipsOn,
                           const CreatureKind& kind, const eng::MaterialRef& look, float& height) {
  auto* skin = modelObject->AddComponent<eng::SkinnedMeshRenderer>();
  skin->setSharedMaterial(look);
  const bool loaded = skin->setModel(kind.model);
  modelObject->transform().setLocalScale(Vec3(kind.scale));
  auto* clips = clipsOn->AddComponent<eng::Animation>();
  addClips(*clips, kind, loaded ? skin->model().get() : nullptr);
  if (loaded) {
    addBoneColliders(e, modelObject, *skin, kind);
    height = skin->model()->boundsMax.y * kind.scale;
  } else {
    // The placeholder: a capsule standing on the ground, and one collider that is the capsule.
    modelObject->transform().setLocalPosition(Vec3(0.0f, kind.scale, 0.0f));
    modelObject->AddComponent<eng::CapsuleCollider>();
    height = 2.0f * kind.scale;
  }
  auto* pose = body->AddComponent<CreaturePose>();
  pose->clips = clips;
  pose->skin = skin;
  pose->walkSpeed = kind.walkSpeed;
  pose->runSpeed = kind.runSpeed;
  return clips;
}

eng::Vec4 shade(eng::Vec4 c, float by) { return eng::Vec4(glm::min(Vec3(c) * by, Vec3(1.0f)), c.w); }

}  // namespace

CreatureModels::CreatureModels(eng::Engine& e) : e_(e) {
  // Bright skins stand out of green grass and white snow by day; at night the moon lights them too
  // little, so they glow up to 60 % of their own colour.
  const eng::Vec4 ambient = eng::RenderSettings::of(e).ambientLight;
  const float light = (ambient.x + ambient.y + ambient.z) / 3.0f;
  glow_ = std::clamp((0.3f - light) / 0.3f, 0.0f, 1.0f) * 0.6f;
  rex_ = look("Rex", {0.82f, 0.38f, 0.12f, 1.0f});
  raptor_ = look("Raptor", {0.9f, 0.72f, 0.2f, 1.0f});
  deer_ = look("Deer", {0.76f, 0.5f, 0.27f, 1.0f});
}

// The models carry their own colours: the look's colour is the placeholder capsule's, and its
// glow (the night's, in the skin's main colour) is added to the model's light.
eng::MaterialRef CreatureModels::look(const char* name, eng::Vec4 skin) const {
  auto m = std::make_shared<eng::Material>(std::string(name) + "Skin");
  m->color = skin;
  m->emissionColor = shade(skin, glow_);
  return m;
}

DinoAi* CreatureModels::dino(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind) {
  const bool raptor = kind % 2 == 1;
  const CreatureKind& k = raptor ? kRaptor : kDinosaur;
  eng::GameObject* body = creatureBody(e_, group, k, at);
  eng::GameObject* model = object(e_, "Model", body);
  float height = 2.0f;
  buildModel(e_, body, model, body, k, raptor ? raptor_ : rex_, height);
  auto* dino = body->AddComponent<DinoAi>();
  dino->Attacksound = wild::clip(wild::dinoBite);
  dino->Speed = raptor ? 1.3f : 1.0f;
  addOverhead(e_, body, k.nameTag, height + 0.4f, cam);
  return dino;
}

DeerAi* CreatureModels::deer(eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam) {
  eng::GameObject* body = creatureBody(e_, group, kDeer, at);
  // The deer's clips sit on its model, a child of the creature.
  eng::GameObject* model = object(e_, "DeerModel", body);
  float height = 2.0f;
  eng::Animation* clips = buildModel(e_, body, model, model, kDeer, deer_, height);
  auto* deer = body->AddComponent<DeerAi>();
  deer->anim = clips;
  addOverhead(e_, body, kDeer.nameTag, height + 0.3f, cam);
  return deer;
}

}  // namespace content
