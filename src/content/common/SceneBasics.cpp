// The builders every program's scenes start from.
#include "content/common/SceneBasics.h"

namespace scenebasics {

// Both builders read `at` relative to the parent, since it becomes the local position. `shape`
// leaves creation and placement to `object`, then sets the local scale and adds the renderer that
// gives the object its form and colour.
eng::GameObject* object(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec3 at) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().setLocalPosition(at);
  return o;
}

eng::GameObject* shape(eng::Engine& e, const std::string& name, eng::PrimitiveShape kind, eng::Vec3 at,
                       eng::Vec3 scale, eng::Vec4 colour, eng::GameObject* parent) {
  eng::GameObject* o = object(e, name, parent, at);
  o->transform().setLocalScale(scale);
  auto* renderer = o->AddComponent<eng::MeshRenderer>();
  renderer->shape = kind;
  renderer->color = colour;
  return o;
}

}  // namespace scenebasics
