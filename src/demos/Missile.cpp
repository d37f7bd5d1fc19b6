// The flying shot.
#include "demos/Missile.h"

#include "demos/AbilityEffects.h"
#include "demos/Enemy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {
// Flies a shot forward and strikes at most one enemy. Each Update tests the stretch it is about to
// cross before moving, so a fast shot cannot skip over a thin collider. A hit runs the shared
// strike effects and requests removal; otherwise the shot advances, and it is also removed once
// its lifespan has passed.
constexpr float kFarAway = 10000.0f;
}  // namespace

void Missile::Start() { startTime = eng::Time::fixedTime(); }

void Missile::Update() {
  if (Enemy* struck = nearestEnemyReached()) {
    demos::strike(*struck->gameObject(), damage, hitReport, particleHit, kTypeName, errors_);
    engine().Destroy(gameObject());
  } else {
    transform().Translate(transform().forward() * eng::Time::deltaTime() * speed, eng::Space::World);
  }
  if (eng::Time::fixedTime() - startTime > lifespan) engine().Destroy(gameObject());
}

// Of the enemies this frame's flight crosses, the nearest takes the missile.
Enemy* Missile::nearestEnemyReached() {
  const eng::Vec3 from = transform().position();
  const eng::Ray ray{from, demos::directionOf(transform().forward())};
  // At 30 metres per second and 0.02 s this is 0.6 metres, the same length as the move in Update.
  const float reach = speed * eng::Time::deltaTime();
  float best = kFarAway;
  Enemy* found = nullptr;
  for (const eng::Ref<Enemy>& ref : enemies) {
    Enemy* enemy = ref.get();
    if (!enemy) continue;
    eng::RaycastHit hit;
    if (!demos::raycastCollider(demos::colliderOf(enemy->gameObject()), ray, reach, hit)) continue;
    // Nearness is measured to the enemy's origin, not to the point hit; on a tie the earlier entry
    // in enemies wins.
    const float d = glm::distance(from, enemy->transform().position());
    if (d < best) {
      best = d;
      found = enemy;
    }
  }
  return found;
}
