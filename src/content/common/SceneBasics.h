// The builders every program's scenes start from: a named object placed under its parent, and a
// primitive shape that shows (without a collider). Each program's scene kit offers them under its
// own namespace.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/render/MeshRenderer.h"

namespace scenebasics {

eng::GameObject* object(eng::Engine& e, const std::string& name, eng::GameObject* parent = nullptr,
                        eng::Vec3 at = eng::Vec3(0.0f));

eng::GameObject* shape(eng::Engine& e, const std::string& name, eng::PrimitiveShape kind, eng::Vec3 at,
                       eng::Vec3 scale, eng::Vec4 colour, eng::GameObject* parent = nullptr);

}  // namespace scenebasics
