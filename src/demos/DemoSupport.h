// Small pieces every demo component shares: rays from the pointer, rays against one chosen
// collider, error lines written once per component instead of every frame, and the weapon
// previews' clip, view and part switches.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/physics/Physics.h"
#include "platform/ray.h"
#include "platform/transform.h"

namespace eng {
class Animation;
class Collider;
class GameObject;
}  // namespace eng

namespace demos {

// Remembers which problems a component has already reported, so a missing floor is one log line.
class ErrorOnce {
 public:
  void report(std::string_view component, std::string_view problem);

 private:
  std::set<std::string, std::less<>> reported_;
};

// The ray from the main camera through the mouse pointer; false when the scene has no main camera.
bool pointerRay(eng::Ray& ray);

// Tests the ray against this one collider only, whatever else stands in the way.
bool raycastCollider(const eng::Collider* collider, const eng::Ray& ray, float maxDistance, eng::RaycastHit& hit);

// The unit vector along v, or zero for a vector too short to have a direction.
eng::Vec3 directionOf(const eng::Vec3& v);

// The angle between two directions in degrees (0 when either has no length).
float angleBetween(const eng::Vec3& a, const eng::Vec3& b);

// The first collider of the object, its own or in its children.
eng::Collider* colliderOf(const eng::GameObject* object);

// Shows or hides every renderer of the named scene object; false when there is none to switch.
bool setRendererShown(std::string_view objectName, bool shown);

// A plain number as the damage labels show it ("25", "12.5").
std::string damageText(float damage);

// The clip player of a weapon preview's model, or none (reported once).
eng::Animation* clipPlayerOf(const eng::GameObject* model, std::string_view component, ErrorOnce& errors);

// Sets the view of the camera on this object, if it has one (reported once otherwise).
void setFieldOfView(const eng::GameObject& self, float degrees, std::string_view component, ErrorOnce& errors);

// Switches the renderers of a named part; a part missing from the scene is reported once.
void showPart(std::string_view objectName, bool shown, std::string_view component, ErrorOnce& errors);

}  // namespace demos
