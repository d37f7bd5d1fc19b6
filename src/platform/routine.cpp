// Wait conditions of timed routines.
#include "platform/routine.h"

#include "platform/engine.h"

namespace eng {

namespace detail {
double scaledNow() { return Engine::current().time().time; }
int frameNow() { return Engine::current().time().frameCount; }
}  // namespace detail

detail::WaitAwaiter WaitSeconds(double seconds) {
  WaitCondition w;
  w.kind = WaitCondition::Kind::Seconds;
  // The due time is absolute: a wait of 3 begun at game time 12.5 gives 15.5. Zero, negative and
  // NaN seconds all give the current time.
  w.due = detail::scaledNow() + (seconds > 0 ? seconds : 0.0);
  w.frame = detail::frameNow();
  return {w};
}

detail::WaitAwaiter NextFrame() {
  WaitCondition w;
  w.kind = WaitCondition::Kind::Frame;
  w.frame = detail::frameNow();
  return {w};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitCondition w;
  w.kind = WaitCondition::Kind::Until;
  w.until = std::move(condition);
  w.frame = detail::frameNow();
  return {w};
}

detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncOperation> load) {
  // LoadSceneAsync returns null for a refused scene, and null counts as done, so the routine goes
  // on instead of waiting forever. The captured pointer keeps the operation alive.
  return WaitUntil([load] { return !load || load->isDone(); });
}

}  // namespace eng
