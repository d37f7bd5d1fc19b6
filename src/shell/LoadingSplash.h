// Marker of the loading overlay object; it carries no behaviour of its own.
#pragma once

#include "platform/component.h"

class LoadingSplash : public eng::Component {
  ENG_COMPONENT(LoadingSplash)
};
