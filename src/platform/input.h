// Input state for one frame: keys held and pressed this frame, mouse buttons, pointer, named axes
// and typed text. Everything is injectable so tests and scripted play drive the game.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/transform.h"

namespace eng {

class InputState {
 public:
  // Key names are lower case: "w", "space", "delete", "escape", "1", "left shift", "r", "g".
  bool key(std::string_view name) const { return held_.count(std::string(name)) > 0; }
  bool keyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
  bool keyUp(std::string_view name) const { return up_.count(std::string(name)) > 0; }
  bool mouseButton(int button) const { return key(mouseName(button)); }
  bool mouseButtonDown(int button) const { return keyDown(mouseName(button)); }
  bool mouseButtonUp(int button) const { return keyUp(mouseName(button)); }
  Vec2 mousePosition() const { return mouse_; }
  float axis(std::string_view name) const;
  const std::string& inputString() const { return typed_; }

  // Injection (front end, tests, scripted play). A tap is held for exactly one frame.
  void pressKey(std::string_view name);
  void releaseKey(std::string_view name);
  void tapKey(std::string_view name);
  void pressMouse(int button) { pressKey(mouseName(button)); }
  void releaseMouse(int button) { releaseKey(mouseName(button)); }
  void tapMouse(int button) { tapKey(mouseName(button)); }
  void setMousePosition(Vec2 p) { mouse_ = p; }
  void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
  void typeText(std::string_view text) { typed_ += text; }
  void clearAll();

  // Called by the engine after each frame: "this frame" states end, taps are released.
  void endFrame();

 private:
  static std::string mouseName(int button) { return "mouse " + std::to_string(button); }
  std::set<std::string> held_, down_, up_, tapped_;
  std::unordered_map<std::string, float> axes_;
  Vec2 mouse_{0.0f};
  std::string typed_;
};

class Input {
 public:
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static float GetAxis(std::string_view name);
  static std::string inputString();
};

}  // namespace eng
