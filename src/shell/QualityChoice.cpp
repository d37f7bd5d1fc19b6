// The kept graphics quality level.
#include "shell/QualityChoice.h"

#include "platform/prefs.h"
#include "shared/Keys.h"

// The engine's app holds the live level and its prefs the kept one. A choice is stored only if it
// reads back as set, so a level that did not take is not kept.
void chooseQuality(eng::Engine& engine, int level) {
  engine.app().setQualityLevel(level);
  if (engine.app().qualityLevel() == level) engine.prefs().SetInt(keys::Quality, level);
}

void restoreQuality(eng::Engine& engine) {
  if (!engine.prefs().HasKey(keys::Quality)) return;
  const int level = engine.prefs().GetInt(keys::Quality);
  const int count = static_cast<int>(engine.app().qualityNames().size());
  // Levels index qualityNames(): with six names, 5 passes and 6 is refused.
  if (level < 0 || level >= count) {
    eng::Debug::LogError("Quality: the kept level " + std::to_string(level) + " does not exist; keeping " +
                         std::to_string(engine.app().qualityLevel()));
    return;
  }
  engine.app().setQualityLevel(level);
}
