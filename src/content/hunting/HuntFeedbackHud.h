// The hunt's feedback on the HUD: the count of the weapon in hand, the hit mark on the crosshair,
// the coins of a kill, the red edges and the attacker's arrow when the player is hurt, the
// low-health pulse, the prey radar, and the spray where shots land.
#pragma once

#include "content/hunting/HuntGround.h"

namespace content {

// Hangs the widgets on the canvas (shown while playPanel shows); radarTop is the radar's distance
// from the top of the screen, under the widgets of the top-left corner.
eng::GameObject* addHuntFeedbackHud(eng::Engine& e, eng::GameObject* canvas, eng::GameObject* playPanel,
                                    const HuntPlayer& player, float radarTop);

}  // namespace content
