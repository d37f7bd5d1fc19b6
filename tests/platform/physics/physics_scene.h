// Small scene builders shared by the physics tests: boxes, balls and floors placed in one batch.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace eng;

// One physics step per frame keeps step counting simple.
inline EngineOptions oneStepPerFrame() {
  EngineOptions o;
  o.frameTime = 0.02f;
  return o;
}

inline GameObject* box(Engine& e, const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
  GameObject* go = e.CreateObject(name);
  go->transform().setPosition(position);
  go->setLayer(layer);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

inline Rigidbody* dynamicBox(Engine& e, const std::string& name, Vec3 position, Vec3 size, float mass = 1.0f) {
  GameObject* go = box(e, name, position, size);
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->setMass(mass);
  return rb;
}

inline Rigidbody* ball(Engine& e, const std::string& name, Vec3 position, float radius) {
  GameObject* go = e.CreateObject(name);
  go->transform().setPosition(position);
  go->AddComponent<SphereCollider>()->radius = radius;
  return go->AddComponent<Rigidbody>();
}

// A wide static slab whose top face is at y = top.
inline GameObject* floorSlab(Engine& e, float top = 0.0f, float width = 40.0f) {
  return box(e, "Floor", Vec3(0.0f, top - 0.5f, 0.0f), Vec3(width, 1.0f, width));
}

}  // namespace physics_test
