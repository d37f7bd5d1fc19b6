// The one-second removal.
#include "demos/SelfDestroy.h"

#include "platform/engine.h"
#include "platform/routine.h"

namespace {
// Start launches a coroutine that waits one second and then destroys the object owning the
// component.
eng::Routine removeAfterASecond(SelfDestroy& self) {
  co_await eng::WaitSeconds(1.0f);
  self.engine().Destroy(self.gameObject());
}
}  // namespace

void SelfDestroy::Start() { StartCoroutine(removeAfterASecond(*this)); }
