// The art demos' side of the monkey soak.
#include "content/demos/DemoMonkeyRules.h"

#include <array>

#include "content/demos/ArtDemos.h"
#include "platform/ui/GuiRecorder.h"

namespace artdemos {
namespace {

constexpr std::array<std::string_view, 6> kKeys{"space", "left alt", "mouse 1", "mouse 2", "escape", "left shift"};
// The typed orders of the character and ability demos: pain, the deaths, weapons and abilities.
constexpr std::string_view kOrders = "pabc0123456789";

}  // namespace

std::vector<std::string_view> DemoMonkeyRules::keys() const { return {kKeys.begin(), kKeys.end()}; }

// Of the monkey's own actions: 45 in 100 GUI buttons, 15 sliders, 35 typed orders, 5 demo hops.
bool DemoMonkeyRules::ownAction(std::mt19937& random, play::MonkeyTally& tally) {
  const int roll = std::uniform_int_distribution<int>(0, 99)(random);
  if (roll < 45) return pressGuiButton(random, tally);
  if (roll < 60) return moveSlider(random, tally);
  if (roll < 95) {
    typeOrder(random, tally);
    return true;
  }
  hopToAnotherDemo(random, tally);
  return true;
}

bool DemoMonkeyRules::pressGuiButton(std::mt19937& random, play::MonkeyTally& tally) {
  eng::GuiRecorder& gui = session_.engine().module<eng::GuiRecorder>();
  const std::vector<std::string> captions = gui.captions(eng::GuiKind::Button);
  if (captions.empty()) return false;
  gui.pressNext(captions[std::uniform_int_distribution<std::size_t>(0, captions.size() - 1)(random)]);
  ++tally.counts["GUI presses"];
  return true;
}

bool DemoMonkeyRules::moveSlider(std::mt19937& random, play::MonkeyTally& tally) {
  eng::GuiRecorder& gui = session_.engine().module<eng::GuiRecorder>();
  std::size_t sliders = 0;
  for (const eng::GuiItem& item : gui.items()) sliders += item.kind == eng::GuiKind::Slider ? 1 : 0;
  if (sliders == 0) return false;
  const std::size_t which = std::uniform_int_distribution<std::size_t>(0, sliders - 1)(random);
  // Past both ends as well: the slider clamps what it is given.
  gui.slideNext(which, std::uniform_real_distribution<float>(-10.0f, 110.0f)(random));
  ++tally.counts["slider moves"];
  return true;
}

void DemoMonkeyRules::typeOrder(std::mt19937& random, play::MonkeyTally& tally) {
  const char order = kOrders[std::uniform_int_distribution<std::size_t>(0, kOrders.size() - 1)(random)];
  session_.engine().input().typeText(std::string(1, order));
  ++tally.counts["typed orders"];
}

void DemoMonkeyRules::hopToAnotherDemo(std::mt19937& random, play::MonkeyTally& tally) {
  const int scene = std::uniform_int_distribution<int>(0, static_cast<int>(kDemoScenes.size()) - 1)(random);
  session_.openDemo(scene);
  ++tally.counts["demo hops"];
}

bool DemoMonkeyRules::playGoingOn() const {
  return !session_.engine().module<eng::GuiRecorder>().items().empty();
}

}  // namespace artdemos
