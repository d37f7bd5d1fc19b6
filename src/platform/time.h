// Frame time and game time. Game time is scaled by the time scale (0 stops it); fixed steps run at
// 0.02 s of scaled game time.
#pragma once

namespace eng {

struct TimeState {
  float deltaTime = 0.0f;          // scaled frame time
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;               // scaled game time since start
  double unscaledTime = 0.0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  float timeScale = 1.0f;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

// Reads of the running engine's time, as the components use them.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static int frameCount();
};

}  // namespace eng
