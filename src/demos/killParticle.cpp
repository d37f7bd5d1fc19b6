// The impact effect's timed removal.
#include "demos/killParticle.h"

#include "platform/engine.h"
#include "platform/time.h"

// Start notes the fixed time, and Update destroys the object once lifespan has been exceeded.
void killParticle::Start() { startTime = eng::Time::fixedTime(); }

void killParticle::Update() {
  if (eng::Time::fixedTime() - startTime > lifespan) engine().Destroy(gameObject());
}
