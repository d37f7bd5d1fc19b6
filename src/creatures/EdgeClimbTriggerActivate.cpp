// Enabling the climbing collider.
#include "creatures/EdgeClimbTriggerActivate.h"

#include "platform/game_object.h"
#include "platform/log.h"

// Switches the assigned collider on at every entry, whatever enters; nothing here switches it off,
// and an unset collider logs an error each time.
void EdgeClimbTriggerActivate::OnTriggerEnter(eng::Collider*) {
  if (triggerToActivate)
    triggerToActivate->setEnabled(true);
  else
    eng::Debug::LogError("EdgeClimbTriggerActivate on " + gameObject()->name() + ": no climbing collider to arm");
}
