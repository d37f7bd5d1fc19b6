// Sound effects made by code: every effect is synthesised from seeded noise, filters and
// oscillators the first time it is asked for, and kept for the run. Clips carry the effect's name
// and length, so scenes and headless tests use them without making a sample; the mixer asks for
// the samples when it first plays one. The bank holds the kit's own effects (shots, reloads, clicks,
// footsteps, coins); a game adds its voices and ambience with add() at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace eng {

namespace synth {
class Buffer;
class Noise;
}  // namespace synth

// The effect names, as clips carry them.
namespace effects {
inline constexpr std::string_view shotPistol = "shot_pistol";
inline constexpr std::string_view shotShotgun = "shot_shotgun";
inline constexpr std::string_view shotRifle = "shot_rifle";
inline constexpr std::string_view shotSmg = "shot_smg";
inline constexpr std::string_view shotSniper = "shot_sniper";
inline constexpr std::string_view shotMinigun = "shot_minigun";
inline constexpr std::string_view shotCrossbow = "shot_crossbow";
inline constexpr std::string_view shotRocket = "shot_rocket";
inline constexpr std::string_view knifeSwing = "knife_swing";
inline constexpr std::string_view grenadeThrow = "grenade_throw";
inline constexpr std::string_view explosion = "explosion";
inline constexpr std::string_view reload = "reload";
inline constexpr std::string_view emptyClick = "empty_click";
inline constexpr std::string_view footstep = "footstep";
inline constexpr std::string_view hit = "hit";
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view uiClick = "ui_click";
}  // namespace effects

class EffectBank {
 public:
  static constexpr int kSampleRate = 22050;

  // Every effect name, in a fixed order.
  static const std::vector<std::string_view>& names();
  static bool has(std::string_view name);
  // Seconds the effect lasts (0 for a name the bank does not hold).
  static float length(std::string_view name);
  // How far the effect carries: full volume within `nearDistance` metres, falling off beyond it,
  // silent past `farDistance`.
  struct Reach {
    float nearDistance = 2.0f;
    float farDistance = 120.0f;
  };
  static Reach reach(std::string_view name);

  // How one effect is made: it lasts `seconds` (less `seam`, the cross-fade of a sound that loops),
  // is normalised to `peak` and made by `make` from a buffer of that length and noise seeded by
  // its name.
  struct Recipe {
    std::string name;
    float seconds = 0.0f;
    Reach reach;
    float peak = 0.9f;
    float seam = 0.0f;
    std::function<void(synth::Buffer&, synth::Noise&)> make;
  };
  // Adds an effect to the bank. A name the bank holds already, or a recipe with no length or no
  // maker, is an error line and changes nothing.
  static bool add(Recipe recipe);
  // A clip of the effect's name and length; an error line and none for an unknown name.
  static AudioClipRef clip(std::string_view name);

  // Mono 16-bit samples at kSampleRate, made on first use and kept; empty for an unknown name.
  static const std::vector<std::int16_t>& samples(std::string_view name);
  // Makes the samples afresh, bypassing the kept copy (tests of determinism).
  static std::vector<std::int16_t> synthesize(std::string_view name);
};

}  // namespace eng
