// The colour a primitive shape shows.
#include "platform/render/MeshRenderer.h"

namespace eng {

Vec4 MeshRenderer::shownColor() const { return sharedMaterial() ? color * sharedMaterial()->color : color; }

}  // namespace eng
