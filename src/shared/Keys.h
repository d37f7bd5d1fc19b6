// Every saved key of the game, with the family prefixes and the read defaults: the one place a
// key name is written. Values are 32-bit ints or texts; flags are ints where 1 means yes.
#pragma once

#include <string>
#include <string_view>

namespace keys {

using Key = std::string_view;

// Start-up, language and notices.
inline constexpr Key lang = "lang";              // text "zh" or "en"
inline constexpr Key loadingbg = "loadingbg";    // int 0..2, next loading background
inline constexpr Key newday = "newday";          // int 0 or 1, existence marks the date keys
inline constexpr Key year = "year";
inline constexpr Key month = "month";
inline constexpr Key day = "day";

// Sound.
inline constexpr Key SoundOn = "SoundOn";        // text "True" or "False"
inline constexpr Key MusicOn = "MusicOn";        // text "True" or "False"
inline constexpr Key music = "music";            // int 1 or 0, the publisher template's volume
inline constexpr Key PlayerVolume = "PlayerVolume";  // int 1 or 0, vehicle template
inline constexpr Key EffectVolume = "EffectVolume";  // text, a decimal from 0 to 1; absent reads 1

// Controls and graphics.
inline constexpr Key ControllerType = "ControllerType";  // int 0 keypad, 1 accelerometer
inline constexpr Key LensFlares = "LensFlares";          // int 0 or 1
inline constexpr Key Quality = "Quality";                // int, the graphics quality level (5 high, 3 medium, 0 low)
inline constexpr Key LookSensitivity = "LookSensitivity";  // text, a decimal factor on the look (1 when absent)
inline constexpr Key InvertLook = "InvertLook";            // int 1: looking up and down is turned over

// Cross-promotion.
inline constexpr Key CrossEnable = "CrossEnable";  // int >= 0, promoted game index

// Hunting progress and hand-over between scenes.
inline constexpr Key mode = "mode";                  // text, see the mode values below
inline constexpr Key scene = "scene";                // text, scene name of the chosen level
inline constexpr Key BackMainMenu = "BackMainMenu";  // flag: reopen the mode choice
inline constexpr Key GetANewGun = "GetANewGun";      // flag: a free weapon is due
inline constexpr Key HightScore = "HightScore";      // int, the coin balance
inline constexpr Key CURRENTWAVE = "CURRENTWAVE";    // int >= 1, waves completed plus one

// Level families: prefix + 1-based level number ("MMLD" and 12 give "MMLD12").
inline constexpr Key MMLD = "MMLD";  // modern day
inline constexpr Key MMLN = "MMLN";  // modern night
inline constexpr Key AL = "AL";      // ancient
inline constexpr Key JL = "JL";      // jungle map
inline constexpr Key L = "L";        // desert map
inline constexpr Key ML = "ML";      // mountain map

// Unlock panels.
inline constexpr Key DayLock = "DayLock";
inline constexpr Key NightLock = "NightLock";
inline constexpr Key ModeLock = "ModeLock";

// Weapons. The bare key is the weapon taken into the level; the family of the same prefix plus a
// 0-based weapon index is the owned flag. The bare key is never read as a flag.
inline constexpr Key currentWeapon = "currentWeapon";

// Vehicle template.
inline constexpr Key CarIndex = "CarIndex";
inline constexpr Key SceneIndex = "SceneIndex";
inline constexpr Key PlayerCoins = "PlayerCoins";
inline constexpr Key OwnedCarIndex = "OwnedCarIndex";    // family, 0-based vehicle index
inline constexpr Key OwnedModeIndex = "OwnedModeIndex";  // family, 0-based driving mode index
inline constexpr Key FreeRoamPlays = "FreeRoamPlays";
inline constexpr Key TotalHighwayPlays = "TotalHighwayPlays";
inline constexpr Key TotalArenaPlays = "TotalArenaPlays";

// Read defaults. Every other int reads 0 and every other text reads empty while absent.
inline constexpr int loadingbgDefault = 0;
inline constexpr int CURRENTWAVEDefault = 1;
inline constexpr float EffectVolumeDefault = 1.0f;

// Values stored in the text keys, compared exactly.
inline constexpr std::string_view True = "True";
inline constexpr std::string_view False = "False";
inline constexpr std::string_view langChinese = "zh";
inline constexpr std::string_view langEnglish = "en";
inline constexpr std::string_view modeModernDay = "modernDay";
inline constexpr std::string_view modeModernNight = "modernNight";
inline constexpr std::string_view modeAncient = "ancient";
inline constexpr std::string_view modeNotModern = "notModern";

// A family key: the prefix followed by the number in decimal, no separator.
inline std::string familyKey(Key prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}
// A level flag of one of the level families ("MMLD", 12 -> "MMLD12").
inline std::string levelKey(Key family, int level) { return familyKey(family, level); }
// The owned flag of weapon index ("currentWeapon", 3 -> "currentWeapon3").
inline std::string weaponKey(int index) { return familyKey(currentWeapon, index); }
inline std::string ownedCarKey(int index) { return familyKey(OwnedCarIndex, index); }
inline std::string ownedModeKey(int index) { return familyKey(OwnedModeIndex, index); }

}  // namespace keys
