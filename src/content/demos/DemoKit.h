// Small builders the demo scenes share: named objects, primitive shapes, the main camera, a sun
// and a solid floor, and the character's animation controller.
#pragma once

#include <string>

#include "content/common/SceneBasics.h"
#include "platform/engine.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class Animator;
class Camera;
}  // namespace eng

namespace artdemos {

// A named object under its parent, and a primitive shape that shows (without a collider).
using scenebasics::object;
using scenebasics::shape;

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
