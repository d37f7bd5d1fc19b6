// The hunt's on-screen controls for a touch screen: a stick at the bottom left walks, a drag on the
// right half turns the view, and buttons at the bottom right fire (at once and again while held),
// jump, reload, throw a grenade and switch to the next owned weapon, showing its name and rounds.
// Several fingers work at once (stick, look or fire, one button). Each control darkens while
// pressed, in the same frame.
//
// Its widgets are nodes of the HUD's screen file ("TouchControls" beside the HUD panel, which places
// and styles them); when it starts it finds them and draws them just before the HUD panel, so the
// HUD's own buttons and every panel after it win over the drag surfaces. They show while the HUD does, once the player has
// touched the screen (or always, with showWithoutTouch): on a desktop without a touch screen
// nothing shows that could not be used, and the mouse looks and fires as before.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
class Image;
class Text;
class TouchArea;
namespace kit {
class PlayerWalker;
class WeaponManager;
}  // namespace kit
}  // namespace eng

class TouchControls : public eng::Component {
  ENG_COMPONENT(TouchControls)
 public:
  eng::Ref<eng::GameObject> panel;  // the HUD panel; the controls show while it does
  eng::Ref<eng::kit::PlayerWalker> walker;
  eng::Ref<eng::kit::WeaponManager> weapons;
  bool showWithoutTouch = false;

  // Reference units (of the 1280 x 720 canvas) and their effect.
  static constexpr float kStickTravel = 80.0f;     // the knob's farthest reach
  static constexpr float kStickDeadZone = 10.0f;
  static constexpr float kLookPerUnit = 0.15f;     // mouse-axis units per unit of drag

  void Start() override;
  void Update() override;
  // The HUD panel went away (a result or pause panel): the controls go with it.
  void OnDisable() override;

  eng::GameObject* root() const { return root_.get(); }

 private:
  struct Control {
    eng::Ref<eng::TouchArea> area;  // none on a picture only
    eng::Ref<eng::Image> face;
    eng::Vec4 color{1.0f};
  };

  bool adopt();
  static Control find(eng::GameObject* root, const char* path, bool pressable, bool& complete);
  static eng::Text* findText(eng::GameObject* root, const char* path, bool& complete);
  void putFirst();
  void showOrHide();
  void keepClearOfTheEdges();
  void walk();
  void placeStick();
  void look();
  void fire();
  void buttons();
  void showWeapon();
  void tint();
  float unitsPerPixel() const;

  eng::Ref<eng::GameObject> root_;
  Control lookArea_, moveZone_, stickBase_, stickKnob_, jump_, grenade_, fire_, reload_, switch_;
  eng::Ref<eng::Text> grenadeCount_, weaponLabel_, ammoText_;
  eng::Vec2 stickHome_{0.0f};  // the ring's place at rest, as the screen put it
  bool firing_ = false;
  bool reportedMissing_ = false;
};
