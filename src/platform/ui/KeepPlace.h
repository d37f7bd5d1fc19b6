// Marks a widget whose place its scene sets itself: styles leave its rect as it is (a switch's
// light at the end of a button, a caption the scene lays out).
#pragma once

#include "platform/component.h"

namespace eng::ui {

class KeepPlace : public Component {
  ENG_COMPONENT(KeepPlace)
};

// Marks the widget (once).
void keepPlace(GameObject* widget);

}  // namespace eng::ui
