// The desktop's host activity: questions, adverts with a countdown, toasts.
#include "platform/window/SimulatedHost.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::window {

namespace {
std::string textOf(const HostArgument& argument) {
  if (auto* text = std::get_if<std::string>(&argument)) return *text;
  if (auto* number = std::get_if<int>(&argument)) return std::to_string(*number);
  return {};
}

#ifdef __EMSCRIPTEN__
// In the browser a publisher's web SDK may answer instead: the page's Module.dinoPublisher.call
// (method, argument) returns a number, a boolean or a text, or undefined to leave the call to the
// simulated host. An advert it shows itself (openVideo answered true) ends with the page calling
// Module._dino_host_answer(1) when it was watched, or (0) when it was closed.
SimulatedHost* pageHost = nullptr;

// 0 no answer, 1 a number (value), 2 a boolean (value), 3 a text (left in text).
EM_JS(int, askPublisher, (const char* method, const char* argument, int* value, char* text, int textSize), {
  const publisher = Module.dinoPublisher;
  if (!publisher || typeof publisher.call !== 'function') return 0;
  let answer;
  try {
    answer = publisher.call(UTF8ToString(method), UTF8ToString(argument));
  } catch (e) {
    console.error('publisher: ' + e);
    return 0;
  }
  if (answer === undefined || answer === null) return 0;
  if (typeof answer === 'boolean') { HEAP32[value >> 2] = answer ? 1 : 0; return 2; }
  if (typeof answer === 'number') { HEAP32[value >> 2] = answer | 0; return 1; }
  stringToUTF8(String(answer), text, textSize);
  return 3;
});

std::optional<HostValue> publisherAnswer(const std::string& method, const HostArgument& argument) {
  int value = 0;
  char text[256] = {};
  switch (askPublisher(method.c_str(), textOf(argument).c_str(), &value, text, sizeof text)) {
    case 1: return HostValue(value);
    case 2: return HostValue(value != 0);
    case 3: return HostValue(std::string(text));
    default: return std::nullopt;
  }
}
#endif
}  // namespace

SimulatedHost::SimulatedHost(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
#ifdef __EMSCRIPTEN__
  pageHost = this;
#endif
}

#ifdef __EMSCRIPTEN__
SimulatedHost::~SimulatedHost() {
  if (pageHost == this) pageHost = nullptr;
}
#endif

HostValue SimulatedHost::call(const std::string& method, const HostArgument& argument) {
#ifdef __EMSCRIPTEN__
  if (auto answer = publisherAnswer(method, argument)) {
    if (method == "openVideo") publisherAdvert_ = true;  // the SDK shows it and reports its end
    if (method == "changeState")
      if (auto* number = std::get_if<int>(&argument)) placements_.push_back(*number);
    return *answer;
  }
#endif
  if (method == "getStatus") return 0;
  if (method == "getAdProj") return true;
  if (method == "getReward") return true;
  if (method == "getChannel") return settings_.channel;
  if (method == "getAge") return settings_.age;
  if (method == "exit") {
    engine_.app().Quit();
    return {};
  }
  if (method == "moreGame") {
    showToast("更多游戏");
    return {};
  }
  if (method == "clickYS") {
    showToast("隐私政策");
    return {};
  }
  if (method == "openVideo") {
    // A second request while one runs restarts the advert; the bridge keeps only the latest
    // callback anyway.
    advertLeft_ = std::max(settings_.advertSeconds, 0.01f);
    return {};
  }
  if (method == "changeState") {
    if (auto* number = std::get_if<int>(&argument)) placements_.push_back(*number);
    return {};
  }
  if (method == "showTip") {
    showToast(textOf(argument));
    return {};
  }
  if (method == "wuchu") return {};
  throw HostError{"SimulatedHost: no host method \"" + method + "\""};
}

void SimulatedHost::advance(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  if (toastLeft_ > 0.0f) toastLeft_ = std::max(toastLeft_ - seconds, 0.0f);
  if (advertLeft_ <= 0.0f) return;
  advertLeft_ = std::max(advertLeft_ - seconds, 0.0f);
  if (advertLeft_ == 0.0f) reportWatched();
}

void SimulatedHost::publisherAdvertEnded(bool watched) {
  if (!publisherAdvert_) return;
  publisherAdvert_ = false;
  if (watched)
    reportWatched();
  else
    ++abandoned_;
}

void SimulatedHost::closeAdvert() {
  if (advertLeft_ <= 0.0f) return;
  advertLeft_ = 0.0f;
  ++abandoned_;
}

void SimulatedHost::showToast(std::string text) {
  toast_ = std::move(text);
  toastLeft_ = settings_.tipSeconds;
}

void SimulatedHost::reportWatched() {
  ++watched_;
  // The host calls the receiver by its object's name; the receiver is whatever object carries the
  // registered component, so scenes may name it as they like.
  const ApplicationState::HostReceiver& wanted = engine_.app().hostReceiver();
  if (wanted.componentClass.empty()) {
    Debug::LogError("SimulatedHost: advert watched but no receiver of the host's reports is registered");
    return;
  }
  Component* receiver = engine_.FindComponentByTypeName(wanted.componentClass, true);
  if (!receiver) {
    Debug::LogError("SimulatedHost: advert watched but no " + wanted.componentClass + " is there to hear of it");
    return;
  }
  engine_.app().sendToReceiver(receiver->gameObject()->name(), wanted.watchedOperation, "");
}

}  // namespace eng::window

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void dino_host_answer(int watched) {
  if (eng::window::pageHost) eng::window::pageHost->publisherAdvertEnded(watched != 0);
}
#endif
