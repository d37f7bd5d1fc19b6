// Daily keys and the fixed hand-over of the notice scene.
#include "shell/Health.h"

#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "shared/Keys.h"
#include "shell/LocalClock.h"

namespace {
constexpr float kNoticeSeconds = 3.0f;
}  // namespace

const eng::OperationTable* Health::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<Health>({
      {"DownHealth", &Health::DownHealth},
      {"checkNewDay", &Health::checkNewDay},
      {"setNewDay", &Health::setNewDay},
  });
  return &table;
}

void Health::Start() {
  checkNewDay();
  // The method is named by text, so renaming DownHealth means changing this string too.
  Invoke("DownHealth", kNoticeSeconds);
}

void Health::DownHealth() { eng::SceneManagement::LoadScene("LoadingScene"); }

// Any difference counts as a new day, a clock set backwards included.
void Health::checkNewDay() {
  // Presence is what counts, not the value: newday stays stored as 0 after a repeat launch, and
  // the date must still be compared then.
  if (eng::PlayerPrefs::HasKey(keys::newday)) {
    LocalDate now = LocalClock::today();
    // All three parts must match; the day alone would take 5 April for 5 March.
    if (eng::PlayerPrefs::GetInt(keys::year) == now.year && eng::PlayerPrefs::GetInt(keys::month) == now.month &&
        eng::PlayerPrefs::GetInt(keys::day) == now.day) {
      eng::PlayerPrefs::SetInt(keys::newday, 0);
      return;
    }
  }
  setNewDay();
}

void Health::setNewDay() {
  // Reads the clock itself, so a call by name also stamps today's date, whatever was stored
  // before.
  LocalDate now = LocalClock::today();
  eng::PlayerPrefs::SetInt(keys::newday, 1);
  eng::PlayerPrefs::SetInt(keys::year, now.year);
  eng::PlayerPrefs::SetInt(keys::month, now.month);
  eng::PlayerPrefs::SetInt(keys::day, now.day);
}
