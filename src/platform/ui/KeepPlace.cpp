// The marker's helper.
#include "platform/ui/KeepPlace.h"

#include "platform/game_object.h"

namespace eng::ui {

void keepPlace(GameObject* widget) {
  if (widget && !widget->GetComponent<KeepPlace>()) widget->AddComponent<KeepPlace>();
}

}  // namespace eng::ui
