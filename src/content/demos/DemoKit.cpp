// The demo scenes' builders.
#include "content/demos/DemoKit.h"

#include "content/demos/RootMotionWalker.h"
#include "demos/BasicHitCheck.h"
#include "demos/RootMotionOff.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace artdemos {

// The object is created at its position first, because LookAt() works out the rotation from where
// the camera already stands.
eng::Camera* mainCamera(eng::Engine& e, eng::Vec3 at, eng::Vec3 lookAt) {
  eng::GameObject* eye = object(e, "Main Camera", nullptr, at);
  eye->setTag("MainCamera");
  eye->transform().LookAt(lookAt);
  return eye->AddComponent<eng::Camera>();
}

void sun(eng::Engine& e) {
  eng::GameObject* light = object(e, "Sun");
  // A directional light shines the same way everywhere, so only its angles matter and it is given
  // no position.
  light->transform().setEulerAngles(eng::Vec3(50.0f, -30.0f, 0.0f));
  auto* l = light->AddComponent<eng::Light>();
  l->type = eng::LightType::Directional;
  l->intensity = 1.1f;
}

eng::GameObject* floor(eng::Engine& e, const std::string& name, float size, eng::Vec4 colour) {
  eng::GameObject* ground = object(e, name);
  auto* box = ground->AddComponent<eng::BoxCollider>();
  // One metre thick and centred half a metre down, the box spans y from -1 to 0. The visible slab
  // repeats these numbers, so change both together or the character will seem to float or sink.
  box->size = eng::Vec3(size, 1.0f, size);
  box->center = eng::Vec3(0.0f, -0.5f, 0.0f);
  shape(e, name + " slab", eng::PrimitiveShape::Box, eng::Vec3(0.0f, -0.5f, 0.0f), eng::Vec3(size, 1.0f, size), colour,
        ground);
  return ground;
}

// Builds the state machine on the rig: parameters first, then states, then the transitions that
// test them, and last the RootMotionWalker that turns the Walk state into movement of the body.
// The state names are plain strings shared by all these steps and by the walker, so a rename has
// to be made everywhere.
eng::Animator* characterAnimator(eng::GameObject& body, eng::GameObject& rig, bool hitChecks) {
  auto* a = rig.AddComponent<eng::Animator>();
  a->applyRootMotion = true;
  a->addParameter("WeaponState", eng::AnimatorParameterType::Int);
  a->addParameter("Pain", eng::AnimatorParameterType::Trigger);
  a->addParameter("Death", eng::AnimatorParameterType::Int);
  a->addParameter("NonCombat", eng::AnimatorParameterType::Bool);
  a->addParameter("Use", eng::AnimatorParameterType::Trigger);
  // Idling starts out true; otherwise the transition from Idle to Walk, which waits for it to be
  // false, would fire at once.
  a->addParameter("Idling", eng::AnimatorParameterType::Bool, 1.0f);
  a->addState("Idle", 2.0f);
  a->addState("Walk", 1.0f);
  a->addState("Relaxed", 2.0f);
  for (const char* swing : {"Attack1", "Attack2", "Attack3"}) a->addState(swing, 0.5f, false);
  a->addState("Pain", 0.6f, false);
  for (const char* death : {"Death1", "Death2", "Death3"}) a->addState(death, 1.5f, false);

  auto finished = [](eng::Animator& anim) { return anim.normalizedTime() >= 1.0f; };
  // rfind() with position 0 can match only at the very start, so this is a prefix test covering
  // Death1 to Death3.
  auto dead = [](eng::Animator& anim) { return anim.currentState().rfind("Death", 0) == 0; };
  // Death holds the number of the death to play: 2 leads to Death2, and 0 to none. The parameter
  // may keep its value, so the dead() test stops a death from being entered again on every check.
  // No transition here leads out of a death state.
  for (int n = 1; n <= 3; ++n)
    a->addTransition(std::string(eng::Animator::kAnyState), "Death" + std::to_string(n),
                     [n, dead](eng::Animator& anim) { return !dead(anim) && anim.GetInteger("Death") == n; });
  // Attack and pain start only from these three states, so a swing under way is not broken off by
  // pain; only a death, which can start from any state, cuts it short.
  for (const char* from : {"Idle", "Walk", "Relaxed"}) {
    a->addTransition(from, "Attack1", [](eng::Animator& anim) { return anim.GetBool("Use"); });
    a->addTransition(from, "Pain", [](eng::Animator& anim) { return anim.GetBool("Pain"); });
  }
  // NonCombat turning false does not by itself lead back to Idle; Relaxed gets there by way of
  // Walk, an attack or pain.
  a->addTransition("Idle", "Relaxed", [](eng::Animator& anim) { return anim.GetBool("NonCombat"); });
  a->addTransition("Idle", "Walk", [](eng::Animator& anim) { return !anim.GetBool("Idling"); });
  a->addTransition("Relaxed", "Walk", [](eng::Animator& anim) { return !anim.GetBool("Idling"); });
  a->addTransition("Walk", "Idle", [](eng::Animator& anim) { return anim.GetBool("Idling"); });
  // One Use runs the whole chain: each swing hands over when its time is up, three times 0.5 s,
  // and then Idle returns.
  a->addTransition("Attack1", "Attack2", finished);
  a->addTransition("Attack2", "Attack3", finished);
  a->addTransition("Attack3", "Idle", finished);
  a->addTransition("Pain", "Idle", finished);
  if (hitChecks)
    for (const char* swing : {"Attack1", "Attack2", "Attack3"}) a->addBehaviour<BasicHitCheck>(swing)->colliderTestTime = 0.5f;
  a->addBehaviour<RootMotionOff>("Pain");
  // The walker sits on the rig but is given the body; without it, it would move the rig alone and
  // leave the body behind.
  auto* walker = rig.AddComponent<RootMotionWalker>();
  walker->animator = a;
  walker->body = &body;
  return a;
}

}  // namespace artdemos
