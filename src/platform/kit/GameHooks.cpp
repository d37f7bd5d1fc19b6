// Reaching the publisher bridge and the coin wallet by name.
#include "platform/kit/GameHooks.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace eng::kit {

void reportMisTouch(std::string_view reporter) {
  Engine* engine = Engine::currentOrNull();
  // The bridge survives scene loads and is the first one created, so an inactive holder counts.
  Component* bridge = engine ? engine->FindComponentByTypeName("Constant", true) : nullptr;
  if (!bridge) {
    Debug::LogError(std::string(reporter) + ": no Constant bridge to report the mis-touch to");
    return;
  }
  bridge->call("wuchu");
  Debug::Log("111");
}

bool payCoins(int amount, std::string_view payer) {
  Engine* engine = Engine::currentOrNull();
  Component* wallet = engine ? engine->FindComponentByTypeName("ScoreManager") : nullptr;
  if (!wallet) {
    Debug::LogError(std::string(payer) + ": no ScoreManager in the scene, " + std::to_string(amount) +
                    " coins not paid");
    return false;
  }
  if (!wallet->call("AddScore", amount)) return false;
  AudioSource::PlayFlat(EffectBank::clip(effects::coin));
  return true;
}

}  // namespace eng::kit
