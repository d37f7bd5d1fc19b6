// The instant shot.
#include "demos/RayShot.h"

#include "demos/AbilityEffects.h"
#include "demos/Enemy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/LineRenderer.h"
#include "platform/time.h"

namespace {
// Settles the whole shot in Start: it picks the struck enemy, moves the ray's end to it, shows the
// damage number there and draws the line, after which Update only waits out the lifespan. endPos
// carries the result between these steps, because findStruckEnemy overwrites the aim point with
// the place that was struck.
constexpr float kFarAway = 10000.0f;
constexpr float kAimAboveTargeted = 1.4f;  // metres above a targeted enemy's feet
constexpr float kNumberAboveRayEnd = 0.6f;
}  // namespace

void RayShot::Start() {
  const eng::Vec3 from = transform().position();
  startTime = eng::Time::fixedTime();
  line = gameObject()->GetComponent<eng::LineRenderer>();
  if (line) {
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->SetPosition(0, from);
  } else {
    errors_.report(kTypeName, "no line to draw the shot with");
  }
  if (findStruckEnemy(from)) {
    if (eng::GameObject* end = rayEnd.get()) {
      end->SetActive(true);
      demos::showDamageNumber(hitReport, end->transform().position() + eng::Vec3(0.0f, kNumberAboveRayEnd, 0.0f),
                              damage, kTypeName, errors_);
    } else {
      demos::showDamageNumber(hitReport, endPos + eng::Vec3(0.0f, kNumberAboveRayEnd, 0.0f), damage, kTypeName,
                              errors_);
    }
  }
  // Set last, since findStruckEnemy may have moved endPos; with no enemy struck the line runs to
  // the original aim point.
  if (line) line->SetPosition(1, endPos);
}

void RayShot::Update() {
  if (eng::Time::fixedTime() - startTime > lifespan) engine().Destroy(gameObject());
}

// The nearest enemy on the ray wins; a targeted enemy off the ray still takes the shot, and the
// line bends up to it.
Enemy* RayShot::findStruckEnemy(const eng::Vec3& from) {
  // The direction is taken once, before the loop, so later changes to endPos do not turn the ray.
  const eng::Ray ray{from, demos::directionOf(endPos - from)};
  float best = kFarAway;
  Enemy* found = nullptr;
  for (const eng::Ref<Enemy>& ref : enemies) {
    Enemy* enemy = ref.get();
    if (!enemy) continue;
    const eng::Vec3 at = enemy->transform().position();
    // Nearness is measured to the enemy's position, not to the hit point: of two enemies on the
    // ray at 8 m and 12 m, the one at 8 m wins.
    const float d = glm::distance(from, at);
    eng::RaycastHit hit;
    if (demos::raycastCollider(demos::colliderOf(enemy->gameObject()), ray, glm::distance(from, endPos), hit) &&
        d < best) {
      best = d;
      found = enemy;
      endPos = hit.point;
      moveRayEnd(hit.point);
    } else if (enemy->targeted && d < best) {
      best = d;
      found = enemy;
      endPos = at + eng::Vec3(0.0f, kAimAboveTargeted, 0.0f);
      moveRayEnd(endPos);
    }
  }
  return found;
}

void RayShot::moveRayEnd(const eng::Vec3& to) {
  if (eng::GameObject* end = rayEnd.get()) end->transform().setPosition(to);
}
