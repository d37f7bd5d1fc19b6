// Damage numbers and impact effects of the ability demo.
#include "demos/AbilityEffects.h"

#include <string>

#include "demos/Hit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/Camera.h"

namespace demos {

namespace {
// Leaves the visible marks of a strike by building copies of two templates and adjusting each copy
// once it exists. strike reads the enemy's position once and hands raised points to
// showDamageNumber and showImpact, which both build through placeCopy and stop when it returns
// null. Problems go to the caller's ErrorOnce, so a broken template costs one log line per
// component rather than one per hit.
constexpr float kNumberAboveEnemy = 1.6f;  // metres
constexpr float kImpactAboveEnemy = 1.5f;
constexpr float kImpactTowardCamera = 2.0f;
}  // namespace

eng::GameObject* placeCopy(const eng::Prefab& prefab, const eng::Vec3& at, const eng::Quat& rotation,
                           std::string_view component, std::string_view what, ErrorOnce& errors) {
  if (!prefab) {
    errors.report(component, "no template for the " + std::string(what));
    return nullptr;
  }
  eng::GameObject* copy = eng::Engine::current().Instantiate(prefab, at, rotation);
  if (!copy) {
    errors.report(component, "the template for the " + std::string(what) + " built nothing");
    return nullptr;
  }
  // A template may be stored inactive, so the copy is switched on explicitly.
  copy->SetActive(true);
  return copy;
}

void showDamageNumber(const eng::Prefab& hitReport, const eng::Vec3& at, float damage, std::string_view component,
                      ErrorOnce& errors) {
  eng::GameObject* copy = placeCopy(hitReport, at, eng::Quat(1, 0, 0, 0), component, "damage number", errors);
  if (!copy) return;
  // Setting the field is enough, since Hit writes its text into its meshes on Update.
  if (Hit* number = copy->GetComponentInChildren<Hit>(true)) number->text = damageText(damage);
  else errors.report(component, "the damage number template has no Hit");
}

void showImpact(const eng::Prefab& particleHit, const eng::Vec3& at, std::string_view component, ErrorOnce& errors) {
  eng::GameObject* copy = placeCopy(particleHit, at, eng::Quat(1, 0, 0, 0), component, "impact effect", errors);
  if (!copy) return;
  if (eng::Camera* camera = eng::Camera::main()) copy->transform().LookAt(camera->transform().position());
  else errors.report(component, "no main camera for the impact effect to face");
  // The move runs along the copy's own z axis, so it has to follow LookAt; with no camera the copy
  // is still unrotated and shifts along the world's z.
  copy->transform().Translate(eng::Vec3(0.0f, 0.0f, kImpactTowardCamera), eng::Space::Self);
}

void strike(const eng::GameObject& enemy, float damage, const eng::Prefab& hitReport, const eng::Prefab& particleHit,
            std::string_view component, ErrorOnce& errors) {
  const eng::Vec3 at = enemy.transform().position();
  showDamageNumber(hitReport, at + eng::Vec3(0.0f, kNumberAboveEnemy, 0.0f), damage, component, errors);
  showImpact(particleHit, at + eng::Vec3(0.0f, kImpactAboveEnemy, 0.0f), component, errors);
}

}  // namespace demos
