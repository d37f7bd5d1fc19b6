// Draws the 3D scene through every camera: the sky, the primitive shapes in their colours, lit by
// the scene's lights and the renderers' glow, shadowed by the sun's shadow map or blob shadows as
// the graphics preset says, fogged with distance, plus line and trail ribbons and the wireframe look.
// Needs a current OpenGL 3.3 context; holds its shaders and shape meshes.
#pragma once

#include <memory>

#include "platform/engine.h"

namespace eng::window {

class SceneDrawer {
 public:
  SceneDrawer();
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Compiles the shaders and uploads the shapes; false (logged) when the context cannot.
  bool init();
  // Frees the GL objects; the context must still be current.
  void shutdown();
  // wireframe: the scene asked for it at some point of this frame's render step.
  void draw(Engine& engine, int width, int height, bool wireframe);
  // Shapes drawn in the last frame (for tests of what reached the screen).
  int shapesDrawn() const;

  struct Gl;  // the GL objects, known only to the source

 private:
  std::unique_ptr<Gl> gl_;
};

}  // namespace eng::window
