// Small demo scenes for the tests: a camera looking straight down on the floor, the pointer aimed
// at world points through it, damage number and effect templates, a character's animation
// controller with every parameter the demos set.
#pragma once

#include <string>
#include <vector>

#include "demos/Hit.h"
#include "demos/killParticle.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/GuiRecorder.h"

namespace demotest {

inline eng::GuiRecorder& gui(eng::Engine& e) { return e.module<eng::GuiRecorder>(); }

// A main camera high above the origin, looking down with +z at the top of the screen.
inline eng::Camera* cameraAbove(eng::Engine& e, float height = 30.0f) {
  eng::GameObject* eye = e.CreateObject("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition(eng::Vec3(0.0f, height, 0.0f));
  eye->transform().LookAt(eng::Vec3(0.0f), eng::Vec3(0.0f, 0.0f, 1.0f));
  return eye->AddComponent<eng::Camera>();
}

// Puts the mouse pointer over a world point, as the main camera sees it.
inline void pointAt(eng::Engine& e, const eng::Vec3& world) {
  (void)e;
  const eng::Vec3 screen = eng::Camera::main()->WorldToScreenPoint(world);
  e.input().setMousePosition(eng::Vec2(screen.x, screen.y));
}

// A flat solid floor of the given size whose top is at y = 0.
inline eng::GameObject* floorBox(eng::Engine& e, const std::string& name, eng::Vec3 centre, float size) {
  eng::GameObject* floor = e.CreateObject(name);
  floor->transform().setPosition(centre + eng::Vec3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<eng::BoxCollider>()->size = eng::Vec3(size, 1.0f, size);
  return floor;
}

// A damage number that lives long enough to be counted.
inline eng::Prefab damageNumber(float lifespan = 100.0f) {
  return [lifespan](eng::Engine& e) {
    eng::GameObject* root = e.CreateObject("Damage");
    auto* hit = root->AddComponent<Hit>();
    hit->yellow = e.CreateObject("Yellow", root)->AddComponent<eng::TextMesh>();
    hit->black = e.CreateObject("Black", root)->AddComponent<eng::TextMesh>();
    hit->lifespan = lifespan;
    hit->fadeTime = lifespan;
    hit->fadeSpeed = 1.0f;
    hit->maxSize = 1.0f;
    return root;
  };
}

inline eng::Prefab impactEffect() {
  return [](eng::Engine& e) {
    eng::GameObject* root = e.CreateObject("Impact");
    root->AddComponent<killParticle>()->lifespan = 100.0f;
    return root;
  };
}

// The damage numbers now in the scene, in the order they were made.
inline std::vector<std::string> damageTexts(eng::Engine& e) {
  std::vector<std::string> texts;
  for (Hit* h : e.FindObjectsOfType<Hit>()) texts.push_back(h->text);
  return texts;
}

inline void addCharacterParameters(eng::Animator& a) {
  a.addParameter("WeaponState", eng::AnimatorParameterType::Int);
  a.addParameter("Pain", eng::AnimatorParameterType::Trigger);
  a.addParameter("Death", eng::AnimatorParameterType::Int);
  a.addParameter("NonCombat", eng::AnimatorParameterType::Bool);
  a.addParameter("Use", eng::AnimatorParameterType::Trigger);
  a.addParameter("Idling", eng::AnimatorParameterType::Bool);
  a.addState("Idle", 1.0f);
}

// Error lines holding the text.
inline int errorCount(const std::string& text) {
  int n = 0;
  for (const auto& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}
inline bool loggedError(const std::string& text) { return errorCount(text) > 0; }

}  // namespace demotest
