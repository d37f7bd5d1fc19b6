// The behaviour the hunting scenes' screens carry beyond their files: the result cards' coin lines,
// the loss reason, the HUD's outlined values and the mountain's settings freeze. Each finds its
// widgets by path after the screen is built, with an error line when one is absent.
#pragma once

namespace eng {
class GameObject;
}

namespace content {

// The hunt's and the arena's screens.
void wireHuntScreen(eng::GameObject* canvas);
// The mountain's screens.
void wireMountainScreen(eng::GameObject* canvas);

}  // namespace content
