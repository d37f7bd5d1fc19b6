// The first-person models of the player's weapons, one per kit weapon, drawn by a camera of their
// own over the view (so they never sink into a tree or a rock), and the component that moves them.
#pragma once

#include <string>

#include "content/hunting/HuntGround.h"

class ViewModel;

namespace content {

ViewModel* addWeaponsInHand(eng::Engine& e, const HuntPlayer& player);

// The model file (under the asset folder) of a weapon by its kit or room name: "gun_pistol" is
// models/weapon_gun_pistol.glb, "Knife" and "Grenades" the knife's and the grenade's.
std::string modelFileFor(const std::string& weaponName);

}  // namespace content
