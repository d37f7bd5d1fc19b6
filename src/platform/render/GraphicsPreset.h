// What each graphics quality level of the options card sets: how shadows are drawn, how much of
// the scattered vegetation shows, how far scenery is drawn and the share of the window's pixels the
// 3D view is drawn at (widgets always take the full window).
#pragma once

namespace eng {

enum class ShadowKind {
  None,   // no shadows at all
  Blobs,  // a soft dark disc under each object carrying a BlobShadow
  Map,    // the sun's shadow map over the area round the camera
};

struct GraphicsPreset {
  ShadowKind shadows = ShadowKind::Blobs;
  float vegetationDensity = 0.6f;  // share of the scattered plants kept, 0..1
  float drawDistance = 220.0f;     // metres; scenery beyond it is not drawn and fog hides the edge
  float renderScale = 0.8f;        // 0.5..1
};

// The options card's levels: 5 high, 3 medium, 0 low; the levels between take the nearer one below
// (4 high, 2 and 1 the lower ones), out-of-range levels the nearest end.
GraphicsPreset graphicsPresetOf(int qualityLevel);

}  // namespace eng
