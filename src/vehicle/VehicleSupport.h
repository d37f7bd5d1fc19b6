// What the vehicle components share: finding the player vehicle, switching scene objects that may
// be missing, the sound switch of the menus, the light easing of the emergency and hazard lights, and reading templates.
#pragma once

#include <string_view>

#include "platform/object.h"
#include "platform/resources.h"

namespace eng {
class GameObject;
class Light;
}  // namespace eng

namespace vehicle {

// The active scene object tagged "Player", or none.
eng::GameObject* findPlayerVehicle();
// Shows or hides a panel or control; one the scene left unset is skipped (components report their
// unset fields once, at start, through reportUnset).
void setShown(const eng::Ref<eng::GameObject>& object, bool shown);
// Logs "<component>: <field> is not set" when the reference is empty; returns whether it is set.
template <class T>
bool reportUnset(const eng::Ref<T>& ref, std::string_view component, std::string_view field);
void logUnset(std::string_view component, std::string_view field);
// The sound switch of both vehicle menus: "PlayerVolume" and the listener's volume go from on to
// off or back; returns whether sound is on now.
bool toggleSound();
// One easing step of a lamp toward `target` with the blend factor `factor` (clamped to 0..1).
void easeIntensity(eng::Light& light, float target, float factor);
// The object template at `path`, or an empty template when the resources have none.
eng::Prefab loadTemplate(std::string_view path);

template <class T>
bool reportUnset(const eng::Ref<T>& ref, std::string_view component, std::string_view field) {
  if (ref) return true;
  logUnset(component, field);
  return false;
}

}  // namespace vehicle
