// Widget placement: the scale lives on the object's transform so that one write moves both.
#include "platform/ui/RectTransform.h"

namespace eng {

Vec3 RectTransform::scale() const { return transform().localScale(); }

void RectTransform::setScale(const Vec3& scale) { transform().setLocalScale(scale); }

}  // namespace eng
