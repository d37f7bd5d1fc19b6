// A node's placement in a shown model.
#include "platform/render/ModelView.h"

namespace eng {

Mat4 ModelView::nodeMatrix(int node) const {
  if (!model || node < 0 || static_cast<std::size_t>(node) >= model->nodes.size()) return Mat4(1.0f);
  if (static_cast<std::size_t>(node) < pose.size()) return pose[static_cast<std::size_t>(node)];
  Mat4 m(1.0f);
  // Each parent multiplies on the left, so node 2 under 1 under 0 gives rest0 * rest1 * rest2; a
  // negative parent ends the walk.
  for (int n = node; n >= 0; n = model->nodes[static_cast<std::size_t>(n)].parent)
    m = model->nodes[static_cast<std::size_t>(n)].rest.matrix() * m;
  return m;
}

}  // namespace eng
