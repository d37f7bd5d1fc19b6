// Small builders the demo scenes share: named objects, primitive shapes, the main camera, a sun
// and a solid floor, and the character's animation controller.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class Animator;
class Camera;
}  // namespace eng

namespace artdemos {

eng::GameObject* object(eng::Engine& e, const std::string& name, eng::GameObject* parent = nullptr,
                        eng::Vec3 at = eng::Vec3(0.0f));

// A shape that shows, without a collider.
eng::GameObject* shape(eng::Engine& e, const std::string& name, eng::PrimitiveShape kind, eng::Vec3 at,
                       eng::Vec3 scale, eng::Vec4 colour, eng::GameObject* parent = nullptr);

eng::Camera* mainCamera(eng::Engine& e, eng::Vec3 at, eng::Vec3 lookAt);
void sun(eng::Engine& e);

// A solid square floor with its top at y = 0, size metres across; the collider is on the returned
// object, the visible slab on a child.
eng::GameObject* floor(eng::Engine& e, const std::string& name, float size, eng::Vec4 colour);

// The demo character's controller: idle, walk, a three-swing attack (hit moments at half of each
// swing when hitChecks is set), pain without root motion, three deaths and an out-of-combat idle.
// The rig is the animated object; the walk carries the whole body.
eng::Animator* characterAnimator(eng::GameObject& body, eng::GameObject& rig, bool hitChecks);

}  // namespace artdemos
