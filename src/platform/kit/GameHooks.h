// How the kit reaches the two game services it was extended with (the publisher bridge's
// mis-touch report and the coin wallet). The kit never includes game code, so both are reached
// by class and operation name, the way a message would reach them.
#pragma once

#include <string_view>

namespace eng::kit {

// Reports a mis-touch to the publisher bridge ("wuchu"), then logs "111". Without a bridge in the
// run the call is logged as an error, naming the reporter, and nothing else happens.
void reportMisTouch(std::string_view reporter);

// Adds coins through the running scene's wallet. False (and an error line naming the payer) when
// the scene has no wallet.
bool payCoins(int amount, std::string_view payer);

}  // namespace eng::kit
