// Draws the scene's terrain, its vegetation and its water for one camera: the ground in chunks
// (coarser far away, skipped outside the view), coloured by height, slope and wear with a tiling
// detail texture made at start-up; the props instanced, one mesh per kind and level of detail, up
// to the render settings' draw distance and thinned by their vegetation density; the water as a
// moving, see-through surface at the water line. Needs a current OpenGL 3.3 (or ES 3.0) context.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/transform.h"

namespace eng {
class Camera;
}

namespace eng::window {

class TerrainDrawer {
 public:
  TerrainDrawer();
  ~TerrainDrawer();
  TerrainDrawer(const TerrainDrawer&) = delete;
  TerrainDrawer& operator=(const TerrainDrawer&) = delete;

  bool init();
  void shutdown();

  // Lights and fog of this frame, read from the scene once before its cameras draw.
  void beginFrame(Engine& engine);
  // The ground and the props the camera sees (solid, so before the scene's shapes). Leaves no
  // program bound.
  void drawSolid(const Camera& camera, const Mat4& view, const Mat4& viewProj);
  // The water surface (see-through, so after everything solid).
  void drawWater(const Camera& camera, const Mat4& viewProj);
  // Chunks and props drawn in the last frame (for tests and the frame counter).
  int chunksDrawn() const;
  int propsDrawn() const;

  struct Gl;

 private:
  std::unique_ptr<Gl> gl_;
};

}  // namespace eng::window
