// Reading and writing the look settings, and applying them to the walker.
#include "shell/LookSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/kit/PlayerWalker.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/statics.h"
#include "shared/Keys.h"

namespace {

// Keeps both settings as preference entries that are read afresh on each call, so the static
// functions work without any instance. The component part finds a walker in Awake and copies the
// current values to it in Update. Limits are applied on writing and again on reading, so an
// out-of-range stored number never reaches the walker.
eng::RunStatic<bool> warnedBadSensitivity{false};

}  // namespace

void LookSettings::Awake() {
  if (!walker) walker = gameObject()->GetComponent<eng::kit::PlayerWalker>();
  if (!walker) eng::Debug::LogError("LookSettings on " + gameObject()->name() + ": no PlayerWalker to apply the look settings to");
}

void LookSettings::Update() {
  if (!walker) return;
  walker->lookScale = sensitivity();
  walker->invertLook = inverted();
}

float LookSettings::sensitivity() {
  if (!eng::PlayerPrefs::HasKey(keys::LookSensitivity)) return kDefaultSensitivity;
  const std::string text = eng::PlayerPrefs::GetString(keys::LookSensitivity);
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "1.5x" stops early and gives the default 1, while "9" parses and is
  // clamped to 3.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    // Update asks every frame, so without the flag one bad entry would log an error each time.
    if (!warnedBadSensitivity) eng::Debug::LogError("LookSettings: the stored sensitivity \"" + text + "\" is not a number, using 1");
    warnedBadSensitivity = true;
    return kDefaultSensitivity;
  }
  return std::clamp(value, kMinSensitivity, kMaxSensitivity);
}

void LookSettings::setSensitivity(float factor) {
  // Clamping would let NaN through, so it is replaced first; infinity also becomes 1 rather than a
  // limit.
  if (!std::isfinite(factor)) factor = kDefaultSensitivity;
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", std::clamp(factor, kMinSensitivity, kMaxSensitivity));
  eng::PlayerPrefs::SetString(keys::LookSensitivity, text);
}

bool LookSettings::inverted() { return eng::PlayerPrefs::GetInt(keys::InvertLook) == 1; }

void LookSettings::setInverted(bool on) { eng::PlayerPrefs::SetInt(keys::InvertLook, on ? 1 : 0); }
