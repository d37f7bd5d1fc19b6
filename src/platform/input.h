// Input state for one frame: keys held and pressed this frame, mouse buttons, pointer, touches,
// named axes and typed text. Everything is injectable so tests and scripted play drive the game.
// Nothing pressed between two frames is lost: a press and release that both arrive before a frame
// still read as "down this frame" (and "up this frame") in it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/transform.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are pixels with the origin at the bottom left, as the mouse's.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
  Vec2 startPosition{0.0f};  // where the finger went down
  Vec2 deltaPosition{0.0f};  // travel since the last frame
  // Went down since the last frame. A finger that went down and up before a frame shows once,
  // with this set and the phase Ended.
  bool beganThisFrame = true;
  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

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
  // Held or pressed since the last frame: what a trigger reads, so a quick click still fires once.
  bool keyPressed(std::string_view name) const { return key(name) || keyDown(name); }
  bool mouseButtonPressed(int button) const { return keyPressed(mouseName(button)); }

  // The fingers of this frame, in the order they went down; ended ones leave after the frame.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int fingerId) const;
  // Whether any finger has touched the screen since this state was made (touch controls show
  // once the player has shown they have a touch screen).
  bool touchSeen() const { return touchSeen_; }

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
  // Fingers by id: a second beginTouch of a finger still down moves it; moves and ends of a finger
  // that is not down are ignored.
  void beginTouch(int fingerId, Vec2 position);
  void moveTouch(int fingerId, Vec2 position);
  void endTouch(int fingerId, Vec2 position, bool canceled = false);
  // A finger down and up again before the next frame.
  void tapTouch(int fingerId, Vec2 position);
  // The screen was touched, by a finger a widget took (it never reaches the fingers above).
  void noteTouchScreen() { touchSeen_ = true; }
  void clearAll();

  // Called by the engine after each frame: "this frame" states end, taps are released.
  void endFrame();

 private:
  static std::string mouseName(int button) { return "mouse " + std::to_string(button); }
  std::set<std::string> held_, down_, up_, tapped_;
  std::unordered_map<std::string, float> axes_;
  Touch* findTouch(int fingerId);
  Vec2 mouse_{0.0f};
  std::string typed_;
  std::vector<Touch> touches_;
  bool touchSeen_ = false;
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
  static bool GetMouseButtonPressed(int button);
  static int touchCount();
  // The touch at this place of the frame's list; a default touch outside it.
  static Touch GetTouch(int index);
  static bool touchSeen();
};

}  // namespace eng
