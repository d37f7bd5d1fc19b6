// Access to the running engine's render settings.
#include "platform/render/RenderSettings.h"

namespace eng {

RenderSettings& RenderSettings::of(Engine& engine) { return engine.module<RenderSettings>(); }

RenderSettings& RenderSettings::current() { return of(Engine::current()); }

}  // namespace eng
