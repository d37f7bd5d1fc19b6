// Small builders the vehicle scenes are made of: named objects, primitive shapes, panels, labels
// and buttons bound to the operations of the scene's components.
#pragma once

#include <string>

#include "content/common/SceneBasics.h"
#include "platform/engine.h"
#include "platform/operations.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class Button;
class Light;
class Text;
}  // namespace eng

namespace roam {

// A named object under its parent, and a primitive shape that shows (without a collider).
using scenebasics::object;
using scenebasics::shape;
// A box that shows and that vehicles collide with.
eng::GameObject* solidBox(eng::Engine& e, const std::string& name, eng::Vec3 at, eng::Vec3 size, eng::Vec4 colour,
                          eng::GameObject* parent = nullptr);
eng::Light* lamp(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec3 at, eng::Vec4 colour,
                 float intensity);
eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 at = eng::Vec2(0.0f),
                       eng::Vec2 size = eng::Vec2(1280.0f, 720.0f));
eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text,
                 eng::Vec2 at = eng::Vec2(0.0f));
eng::Button* button(eng::Engine& e, const std::string& caption, eng::GameObject* parent, eng::Vec2 at,
                    eng::Component* target, const std::string& operation, eng::Arg argument = {});

}  // namespace roam
