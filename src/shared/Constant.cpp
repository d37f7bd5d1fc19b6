// The publisher bridge. In test mode and off Android no host call is made: questions answer fixed
// values or the cache, and a requested video counts as watched at once.
#include "shared/Constant.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/statics.h"

eng::Ref<Constant> Constant::instance;

namespace {
// The bridge of one run must not leak into the next one.
const bool instanceResets = (eng::RunStatics::onReset([] { Constant::instance.reset(); }), true);

constexpr const char* kTestChannel = "none";
constexpr int kTestAge = 18;

// Stores a host answer in its cache field; an answer of the wrong kind keeps the cached value.
template <class T>
void keepAnswer(const std::string& method, const std::optional<eng::HostValue>& answer, T& cache) {
  if (!answer) return;  // the failure is logged already
  if (const T* value = std::get_if<T>(&*answer)) {
    cache = *value;
    return;
  }
  eng::Debug::LogError("Constant: host answered " + method + " with a value of the wrong kind, answering from the cache");
}
}  // namespace

bool RewardEvent::fire() {
  // Taken out before running: a callback may request the next video, and a second success report
  // for the same video must find nothing to pay.
  std::vector<std::function<void()>> due;
  due.swap(callbacks_);
  for (auto& callback : due)
    if (callback) callback();
  return !due.empty();
}

const eng::OperationTable* Constant::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<Constant>({
      {"exit", &Constant::exit},
      {"moreGame", &Constant::moreGame},
      {"clickYS", &Constant::clickYS},
      {"showTip", &Constant::showTip},
      {"changeState", &Constant::changeState},
      {"wuchu", &Constant::wuchu},
  });
  return &table;
}

void Constant::Awake() {
  (void)instanceResets;
  eng::Debug::Log("Constant Start");
  // A second bridge is ignored while the first one still exists. The first one is kept alive
  // across scene loads: every later scene asks it for adverts, and a removed bridge would leave
  // them with none (and lose a video the player is still watching).
  if (!instance) {
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
  }
  if (!rewardEvent) rewardEvent = std::make_shared<RewardEvent>();
}

int Constant::getStatus() {
  eng::Debug::Log("getStatus" + eng::toText(nStatus));
  if (isTest) return 0;
  if (talksToHost()) keepAnswer("getStatus", callHost("getStatus"), nStatus);
  return nStatus;
}

bool Constant::getAdProj() {
  eng::Debug::Log("getAdProj" + eng::toText(bAdProj));
  if (isTest) return false;
  if (talksToHost()) keepAnswer("getAdProj", callHost("getAdProj"), bAdProj);
  return bAdProj;
}

bool Constant::getReward() {
  eng::Debug::Log("getReward：" + eng::toText(bReward));
  if (isTest) return false;
  if (talksToHost()) keepAnswer("getReward", callHost("getReward"), bReward);
  return bReward;
}

std::string Constant::getChannel() {
  eng::Debug::Log("getChannel：" + sChannel);
  if (isTest) return kTestChannel;
  if (talksToHost()) keepAnswer("getChannel", callHost("getChannel"), sChannel);
  return sChannel;
}

int Constant::getAge() {
  eng::Debug::Log("getAge：" + eng::toText(nAge));
  if (isTest) return kTestAge;
  if (talksToHost()) keepAnswer("getAge", callHost("getAge"), nAge);
  return nAge;
}

void Constant::exit() {
  eng::Debug::Log("exit");
  if (isTest) {
    engine().app().Quit();
    return;
  }
  if (talksToHost()) callHost("exit");
}

void Constant::moreGame() {
  eng::Debug::Log("moreGame");
  if (talksToHost()) callHost("moreGame");
}

void Constant::clickYS() {
  if (isTest) return;
  eng::Debug::Log("clickYS");
  if (talksToHost()) callHost("clickYS");
}

void Constant::openVideo(std::function<void()> call) {
  eng::Debug::Log("openVideo");
  if (!rewardEvent) rewardEvent = std::make_shared<RewardEvent>();
  // Only the latest request can pay: an earlier video still open loses its reward.
  rewardEvent->removeAll();
  rewardEvent->add(std::move(call));
  if (!talksToHost()) {
    rewardEvent->fire();
    return;
  }
  // The reward arrives later through RewardNode.RewardSuccess. A host that fails here never
  // reports success, which the player sees as an abandoned video.
  callHost("openVideo");
}

void Constant::showTip(const std::string& s) {
  if (isTest) return;
  eng::Debug::Log("showTip：" + s);
  if (talksToHost()) callHost("showTip", s);
}

void Constant::changeState(int num) {
  eng::Debug::Log("changeState" + eng::toText(num));
  if (talksToHost()) callHost("changeState", num);
}

void Constant::wuchu() {
  eng::Debug::Log("wuchu");
  if (talksToHost()) callHost("wuchu");
}

bool Constant::talksToHost() const { return !isTest && engine().app().isAndroid(); }

std::optional<eng::HostValue> Constant::callHost(const std::string& method, const eng::HostArgument& argument) {
  // The host activity is looked up anew on every call, as the Android player may replace it.
  eng::HostActivity* host = engine().app().host();
  if (!host) {
    eng::Debug::LogError("Constant: no host activity for " + method + ", answering from the cache");
    return std::nullopt;
  }
  try {
    return host->call(method, argument);
  } catch (const eng::HostError& e) {
    eng::Debug::LogError("Constant: host call " + method + " failed (" + e.message + "), answering from the cache");
  } catch (const std::exception& e) {
    eng::Debug::LogError("Constant: host call " + method + " failed (" + e.what() + "), answering from the cache");
  } catch (...) {
    eng::Debug::LogError("Constant: host call " + method + " failed, answering from the cache");
  }
  return std::nullopt;
}
