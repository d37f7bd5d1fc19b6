// Hiding a panel once its components have woken.
#include "content/hunting/StartsHidden.h"

#include "platform/game_object.h"

void StartsHidden::Awake() { gameObject()->SetActive(false); }
