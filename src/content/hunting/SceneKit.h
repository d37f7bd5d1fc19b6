// Small builders the hunting scenes are made of: named objects, primitive shapes, panels, labels
// and buttons bound to the operations of the scene's components.
#pragma once

#include <string>
#include <vector>

#include "content/common/SceneBasics.h"
#include "platform/engine.h"
#include "platform/operations.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace content {

// A named object under its parent, and a primitive shape that shows (without a collider).
using scenebasics::object;
using scenebasics::shape;

// A screen panel with its rect and backdrop picture; hidden panels are switched off after the
// build so their components wake when they are first shown.
eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent = nullptr);
eng::Image* picture(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& pictureName);
eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text = "");
// A label that follows a string-table key in the current language.
eng::Text* localizedLabel(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& key);

// A button bound to one operation of target; the caption is a string-table key when it has one.
eng::Button* button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Component* target,
                    const std::string& operation, eng::Arg argument = {}, const std::string& captionKey = "");

// Marks a widget whose place the scene sets itself: screen styles leave it where it is.
void keepPlace(eng::GameObject* widget);
// A small coloured light at the right end of a button (a switch's on or off marker).
eng::GameObject* indicator(eng::Engine& e, const std::string& name, eng::GameObject* button, eng::Vec4 colour);

}  // namespace content
