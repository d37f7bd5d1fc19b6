// Each room weapon's class of shot, and the ambience source.
#include "content/hunting/HuntSounds.h"

#include <string>
#include <utility>

#include "creatures/WildSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/log.h"

namespace content {

// Finds the weapon's shot by its exact name key. An unknown key is logged and gets the rifle's
// shot, so a weapon added without a row still makes a sound.
eng::AudioClipRef shotSoundOf(std::string_view weaponNameKey) {
  namespace fx = eng::effects;
  // The table is fixed at compile time; a new room weapon needs a row here.
  static constexpr std::pair<std::string_view, std::string_view> kShots[] = {
      {"gun_pistol", fx::shotPistol},     {"gun_shotgun", fx::shotShotgun}, {"gun_rifle", fx::shotRifle},
      {"gun_smg", fx::shotSmg},           {"gun_sniper", fx::shotSniper},   {"gun_crossbow", fx::shotCrossbow},
      {"gun_minigun", fx::shotMinigun},   {"gun_launcher", fx::shotRocket},
  };
  for (const auto& [weapon, shot] : kShots)
    if (weapon == weaponNameKey) return eng::EffectBank::clip(shot);
  eng::Debug::LogError("No shot sound for the weapon " + std::string(weaponNameKey) + ", it fires the rifle's");
  return eng::EffectBank::clip(fx::shotRifle);
}

// Places one looping source on an object of its own, with the night or the day recording.
void addAmbience(eng::Engine& e, bool night) {
  auto* air = e.CreateObject("Ambience")->AddComponent<eng::AudioSource>();
  air->clip = wild::clip(night ? wild::ambientNight : wild::ambientDay);
  air->loop = true;
}

}  // namespace content
