// Which object a shot or a blast reaches through a collider. A creature is built of parts, each
// with its own collider (head, neck, tail, legs) under the creature's body; a hit on any of them
// lands on the creature, so what the player sees is what counts.
#pragma once

namespace eng {
class Collider;
class GameObject;
struct RaycastHit;
}  // namespace eng

namespace eng::kit {

// The collider's own object when something on it takes hits (a creature, a damage receiver, an
// explosive barrel); otherwise the object of the body that carries the collider, when that one
// takes hits; otherwise the collider's own object.
GameObject* hitTarget(const Collider& collider);
// The same for the collider a ray met; none when it met nothing.
GameObject* hitTarget(const RaycastHit& hit);

}  // namespace eng::kit
