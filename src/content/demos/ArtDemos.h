// The art demos as content: their build list (the creature viewer first, since its "Reset World"
// loads build index 0) and the builders of each scene.
#pragma once

#include <array>
#include <string_view>

namespace eng {
class Engine;
}

namespace artdemos {

inline constexpr std::array<std::string_view, 8> kDemoScenes{
    "CreatureViewer", "GunPreview",  "ShotgunPreview",      "RiflePreview",
    "MeleePreview",   "CharacterDemo", "CharacterDemoSimple", "AbilityDemo"};

// Registers the build list on a fresh engine.
void registerArtDemos(eng::Engine& engine);

void buildCreatureViewer(eng::Engine& e);
void buildGunPreview(eng::Engine& e);
void buildShotgunPreview(eng::Engine& e);
void buildRiflePreview(eng::Engine& e);
void buildMeleePreview(eng::Engine& e);
void buildCharacterDemo(eng::Engine& e);
void buildCharacterDemoSimple(eng::Engine& e);
void buildAbilityDemo(eng::Engine& e);

}  // namespace artdemos
