// Scene-wide look: fog, ambient light, the sky, the graphics preset's shadows, vegetation density,
// draw distance and render scale (the 3D view drawn at that share of the window's pixels in each
// direction and stretched to the window; widgets and text always take every pixel), and the
// wireframe switch of the creature viewer. One set per engine, so every run starts from the
// defaults.
#pragma once

#include "platform/engine.h"
#include "platform/render/GraphicsPreset.h"
#include "platform/transform.h"

namespace eng {

// The sky behind the scene: a dome from the horizon colour up to the zenith colour, with the disc
// of the first directional light (the sun, or the moon when `moon` is set) and, by night, stars.
// Off: the lowest camera's background colour fills the view, as before.
struct SkySettings {
  bool enabled = false;
  Vec4 horizon{0.72f, 0.84f, 0.95f, 1.0f};
  Vec4 zenith{0.22f, 0.45f, 0.82f, 1.0f};
  bool moon = false;      // the disc is the moon's (pale, small) rather than the sun's
  float stars = 0.0f;     // 0 none .. 1 a clear night's
  float discSize = 1.0f;  // times the natural size of the disc
};

class RenderSettings : public EngineModule {
 public:
  explicit RenderSettings(Engine& engine);

  bool fog = false;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  Vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  SkySettings sky;
  // Draw everything as wireframe from now on; the creature viewer sets it before its camera draws
  // and clears it after.
  bool wireframe = false;

  // Set from the app's quality level (graphicsPresetOf) when the engine starts and whenever the
  // level changes; a scene may change them after.
  ShadowKind shadows = ShadowKind::Blobs;
  // The vegetation's share drawn (0 none .. 1 all; the solid trees and rocks stay solid either way)
  // and how far scenery is drawn, metres.
  float vegetationDensity = 0.6f;
  float drawDistance = 220.0f;
  float renderScale = 1.0f;        // share of the window's pixels the 3D view takes, 0.5..1
  int presetLevel() const { return presetLevel_; }
  void applyPreset(int qualityLevel);

  // Follows the app's quality level.
  void update(float dt) override;

  static RenderSettings& of(Engine& engine);
  static RenderSettings& current();

 private:
  Engine& engine_;
  int presetLevel_ = -1;
};

}  // namespace eng
