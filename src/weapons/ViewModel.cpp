// Posing the weapon in hand each frame after the player has moved and fired.
#include "weapons/ViewModel.h"

#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/game_object.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {
constexpr float kPi = 3.14159265f;
}

void ViewModel::Start() {
  if (!weapons) eng::Debug::LogError("ViewModel on " + gameObject()->name() + ": no WeaponManager, nothing shows in hand");
  rests_.clear();
  for (const Hand& hand : hands) {
    Rest rest;
    if (eng::GameObject* model = hand.model.get()) {
      rest.position = model->transform().localPosition();
      rest.rotation = model->transform().localRotation();
    }
    rests_.push_back(rest);
  }
  eng::kit::CombatEvents::onShot(this, [this](const eng::kit::WeaponShot& shot) { noteShot(shot); });
}

void ViewModel::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  followSwitch();
  measureWalk(dt);
  easeMotions(dt);
  pose();
  showParts();
}

eng::GameObject* ViewModel::shownModel() const {
  if (shown_ < 0 || shown_ >= static_cast<int>(hands.size())) return nullptr;
  eng::GameObject* model = hands[static_cast<std::size_t>(shown_)].model.get();
  return model && model->activeInHierarchy() ? model : nullptr;
}

// Only the weapon in hand kicks; a blow or a throw swings the arm instead of a recoil.
void ViewModel::noteShot(const eng::kit::WeaponShot& shot) {
  eng::kit::WeaponManager* manager = weapons.get();
  if (!manager || !shot.weapon || shot.weapon != manager->currentWeapon()) return;
  ++shots_;
  playClip("fire");
  if (swingsArm()) {
    swing_ = 1.0f;
    return;
  }
  // Slow, heavy guns kick hard; a fast gun's kicks are small and run together.
  recoil_ = std::max(recoil_, std::clamp(0.35f + shot.weapon->fireInterval, 0.4f, 1.0f));
  flashLeft_ = flashTime;
}

void ViewModel::followSwitch() {
  const int now = weapons ? weapons->currentIndex() : -1;
  if (now == shown_) return;
  shown_ = now;
  raise_ = 0.0f;
  recoil_ = 0.0f;
  swing_ = 0.0f;
  flashLeft_ = 0.0f;
}

// The sway follows the ground covered, so it stops when the player stands still.
void ViewModel::measureWalk(float dt) {
  if (!body) return;
  const eng::Vec3 at = body->transform().position();
  if (!haveBodyAt_) {
    lastBodyAt_ = at;
    haveBodyAt_ = true;
  }
  const float walked = std::hypot(at.x - lastBodyAt_.x, at.z - lastBodyAt_.z);
  lastBodyAt_ = at;
  // A teleport (a restart, a revive) is no step.
  if (walked > 2.0f) return;
  swayPhase_ = std::fmod(swayPhase_ + walked * swayPerMetre * 2.0f * kPi, 2.0f * kPi);
  const float moving = dt > 0.0f && walked / dt > 0.5f ? 1.0f : 0.0f;
  swayWeight_ += (moving - swayWeight_) * std::min(1.0f, dt * 6.0f);
}

void ViewModel::easeMotions(float dt) {
  recoil_ = std::max(0.0f, recoil_ - recoil_ * std::min(1.0f, recoilFade * dt) - 0.5f * dt);
  flashLeft_ = std::max(0.0f, flashLeft_ - dt);
  raise_ = raiseTime > 0.0f ? std::min(1.0f, raise_ + dt / raiseTime) : 1.0f;
  swing_ = swingTime > 0.0f ? std::max(0.0f, swing_ - dt / swingTime) : 0.0f;
  eng::kit::Weapon* weapon = weapons ? weapons->currentWeapon() : nullptr;
  const bool reloading = weapon && weapon->reloading();
  if (reloading && !wasReloading_) playClip("reload");
  wasReloading_ = reloading;
  const float dipTarget = reloading ? 1.0f : 0.0f;
  dip_ += (dipTarget - dip_) * std::min(1.0f, dt * 10.0f);
  if (weapon && flashLeft_ > 0.0f) spin_ = std::fmod(spin_ + dt * 1440.0f, 360.0f);
}

// The shown model's own clip (a slide, a pump, a magazine), played over the motions above.
void ViewModel::playClip(const char* name) const {
  if (shown_ < 0 || shown_ >= static_cast<int>(hands.size())) return;
  if (eng::Animation* clips = hands[static_cast<std::size_t>(shown_)].clips.get()) clips->Play(name);
}

bool ViewModel::swingsArm() const {
  eng::kit::Weapon* weapon = weapons ? weapons->currentWeapon() : nullptr;
  return weapon && (weapon->meleeSwing || weapon->throwsGrenades);
}

void ViewModel::pose() const {
  eng::GameObject* model = shownModel();
  if (!model || shown_ >= static_cast<int>(rests_.size())) return;
  const Rest& rest = rests_[static_cast<std::size_t>(shown_)];
  const float sway = swayWeight_ * swayHeight;
  eng::Vec3 offset(std::cos(swayPhase_) * sway, -std::abs(std::sin(swayPhase_)) * sway, 0.0f);
  offset += eng::Vec3(0.0f, 0.01f * recoil_, -kickBack * recoil_);
  // A reload tips the gun over towards the player, its side up, and keeps it in view.
  offset += eng::Vec3(-0.03f * dip_, -0.035f * dip_, -0.02f * dip_);
  offset += eng::Vec3(0.0f, -0.25f * (1.0f - raise_) * (1.0f - raise_), 0.0f);
  // A blow or throw: the arm goes forward and over, out and back along a half sine.
  const float arc = std::sin(swing_ * kPi);
  offset += eng::Vec3(-0.06f * arc, 0.08f * arc, 0.18f * arc);
  const eng::Vec3 turn(-kickTurn * recoil_ - 8.0f * dip_ + 50.0f * arc, -10.0f * arc, 30.0f * dip_);
  model->transform().setLocalPosition(rest.position + offset);
  model->transform().setLocalRotation(rest.rotation * eng::eulerToQuat(turn));
}

// The flash and the spin of the weapon in hand, and the round each weapon has loaded.
void ViewModel::showParts() const {
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const bool inHand = static_cast<int>(i) == shown_;
    if (eng::GameObject* round = hands[i].loaded.get(); round && weapons && i < weapons->weaponOrder.size()) {
      const eng::kit::Weapon* weapon = weapons->weaponOrder[i].get();
      const bool full = weapon && weapon->bulletsLeft > 0;
      if (round->activeSelf() != full) round->SetActive(full);
    }
    if (eng::GameObject* flash = hands[i].flash.get(); flash && flash->activeSelf() != (inHand && flashShowing()))
      flash->SetActive(inHand && flashShowing());
    if (eng::GameObject* spinner = hands[i].spinner.get(); spinner && inHand)
      spinner->transform().setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, spin_));
  }
}
