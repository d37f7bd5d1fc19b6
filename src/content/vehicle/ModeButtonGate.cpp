// Mirrors the mode lock onto the button.
#include "content/vehicle/ModeButtonGate.h"

#include "platform/game_object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

// Copies the collider's enabled state to the button on each update; an object lacking either
// component is left alone.
void ModeButtonGate::Update() {
  auto* lock = gameObject()->GetComponent<eng::BoxCollider>();
  auto* button = gameObject()->GetComponent<eng::Button>();
  if (lock && button) button->interactable = lock->enabled();
}
