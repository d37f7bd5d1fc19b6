// Scene-wide look: fog, ambient light, the wireframe switch of the creature viewer and the render
// scale (the 3D view drawn at that share of the window's pixels in each direction and stretched to
// the window; widgets and text always take every pixel). One set per engine, so every run starts
// from the defaults.
#pragma once

#include "platform/engine.h"
#include "platform/transform.h"

namespace eng {

class RenderSettings : public EngineModule {
 public:
  explicit RenderSettings(Engine&) {}

  bool fog = false;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  Vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  // The vegetation's share drawn (0 none .. 1 all; the solid trees and rocks stay solid either way)
  // and how far it is drawn, metres; the graphics presets set both.
  float vegetationDensity = 1.0f;
  float drawDistance = 400.0f;
  // Draw everything as wireframe from now on; the creature viewer sets it before its camera draws
  // and clears it after.
  bool wireframe = false;
  float renderScale = 1.0f;        // share of the window's pixels the 3D view takes, 0.5..1

  static RenderSettings& of(Engine& engine);
  static RenderSettings& current();
};

}  // namespace eng
