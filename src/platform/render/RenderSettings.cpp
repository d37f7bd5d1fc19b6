// Access to the running engine's render settings, and the graphics preset they follow.
#include "platform/render/RenderSettings.h"

namespace eng {

RenderSettings::RenderSettings(Engine& engine) : engine_(engine) { applyPreset(engine.app().qualityLevel()); }

// Overwrites shadows, vegetation density, draw distance and render scale, even where set by hand;
// fog, ambient light and wireframe keep their values.
void RenderSettings::applyPreset(int qualityLevel) {
  const GraphicsPreset preset = graphicsPresetOf(qualityLevel);
  shadows = preset.shadows;
  vegetationDensity = preset.vegetationDensity;
  drawDistance = preset.drawDistance;
  renderScale = preset.renderScale;
  presetLevel_ = qualityLevel;
}

void RenderSettings::update(float) {
  // Compares with the level last applied, so values changed by hand last until the app's quality
  // level changes.
  if (engine_.app().qualityLevel() != presetLevel_) applyPreset(engine_.app().qualityLevel());
}

RenderSettings& RenderSettings::of(Engine& engine) { return engine.module<RenderSettings>(); }

RenderSettings& RenderSettings::current() { return of(Engine::current()); }

}  // namespace eng
