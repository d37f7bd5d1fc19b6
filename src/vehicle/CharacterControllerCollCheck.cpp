// Contact diagnostic.
#include "vehicle/CharacterControllerCollCheck.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"

// Start looks up the controller on the same object, Update forces a move while the button is held,
// and the hit callback logs what was touched. Without a controller Update does nothing.
void CharacterControllerCollCheck::Start() {
  charControl = gameObject()->GetComponent<eng::CharacterController>();
  if (!charControl) eng::Debug::LogError("CharacterControllerCollCheck: '" + gameObject()->name() + "' has no CharacterController");
}

void CharacterControllerCollCheck::Update() {
  eng::CharacterController* controller = charControl.get();
  if (!controller || !eng::Input::GetMouseButton(0)) return;
  // Repeated every frame while held, so the object stays pinned there.
  transform().setPosition(eng::Vec3(10.0f));
  // The zero move adds no displacement of its own.
  controller->Move(eng::Vec3(0.0f));
}

void CharacterControllerCollCheck::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  if (hit.gameObject) eng::Debug::Log(hit.gameObject->name());
}
