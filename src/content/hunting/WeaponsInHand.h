// The first-person models of the player's weapons, one per kit weapon, drawn by a camera of their
// own over the view (so they never sink into a tree or a rock), and the component that moves them.
#pragma once

#include "content/hunting/HuntGround.h"

class ViewModel;

namespace content {

ViewModel* addWeaponsInHand(eng::Engine& e, const HuntPlayer& player);

}  // namespace content
