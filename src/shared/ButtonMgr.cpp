// Service buttons show only where the channel offers the service.
#include "shared/ButtonMgr.h"

#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/ui/Image.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

namespace {
constexpr int kAdultAge = 18;
// Used as spelled in the picture lookup. The closing slash matters because the age is appended
// directly.
constexpr const char* kAgeBadgeFolder = "My/Textrues/";

// Looks the bridge up on each call instead of keeping it. When there is none, the error names the
// operation and the null result makes the caller skip its action.
Constant* bridgeFor(const char* operation) {
  Constant* bridge = Constant::get();
  if (!bridge) eng::Debug::LogError(std::string("ButtonMgr: no publisher bridge (Constant.instance is empty) for ") + operation);
  return bridge;
}
}  // namespace

const eng::OperationTable* ButtonMgr::operations() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const eng::OperationTable table = eng::OperationTable::of<ButtonMgr>({
      {"exit", &ButtonMgr::exit},
      {"clickYS", &ButtonMgr::clickYS},
      {"more", &ButtonMgr::more},
      {"changeLang", &ButtonMgr::changeLang},
      {"clickReward", &ButtonMgr::clickReward},
  });
  return &table;
}

void ButtonMgr::Start() {
  // Hidden unless the channel offers the service; decided once, before the button is seen.
  bool shown = shownForChannel();
  gameObject()->SetActive(shown);
  // The twin gives way only to a shown button; when this one is hidden, the twin keeps whatever
  // state it had.
  if (shown && twin) twin->SetActive(false);
  if (shown && name == BTN::AGE) showAgeBadge();
}

void ButtonMgr::exit() {
  if (Constant* bridge = bridgeFor("exit")) bridge->exit();
}

void ButtonMgr::clickYS() {
  if (Constant* bridge = bridgeFor("clickYS")) bridge->clickYS();
}

void ButtonMgr::more() {
  if (Constant* bridge = bridgeFor("more")) bridge->moreGame();
}

void ButtonMgr::changeLang() {
  eng::PreferenceStore& store = engine().prefs();
  // Any stored value other than Chinese switches to Chinese, so only a stored Chinese leads to
  // English.
  store.SetString(keys::lang, store.GetString(keys::lang) == keys::langChinese ? keys::langEnglish : keys::langChinese);
}

void ButtonMgr::clickReward() {
  if (Constant* bridge = bridgeFor("clickReward")) bridge->openVideo([] { eng::Debug::Log("激励回调成功"); });
}

// EXIT is answered before the bridge check, so it shows even without a bridge, while every other
// role then stays hidden with an error logged.
bool ButtonMgr::shownForChannel() {
  // The exit is offered on every channel; on a desktop (no host to hand the exit to) a bridge
  // that cannot quit leaves it to the screen's own quit.
  if (name == BTN::EXIT) return !Constant::get() || Constant::get()->canExit();
  if (!bridgeFor("its channel check")) return false;
  switch (name) {
    case BTN::REWARD: return Constant::get()->getReward();
    case BTN::MOREGAME: return channelIs("oppo");
    case BTN::YINSI: return !channelIs("none") && !channelIs("overseas");
    case BTN::KEFU: return channelIs("oppo") || channelIs("vivo") || channelIs("hwiaa") || channelIs("hwedu");
    case BTN::AGE: return !channelIs("overseas");
    case BTN::LANG: return channelIs("hw");
    case BTN::EXIT: return true;
  }
  // Reached when the role's value matches none of the cases, so its number is logged.
  eng::Debug::LogError("ButtonMgr: unknown role " + eng::toText(static_cast<int>(name)) + ", the button stays hidden");
  return false;
}

// Each comparison asks the bridge again: the host may change its answer.
bool ButtonMgr::channelIs(const char* channel) {
  // Without a bridge no channel matches, which would make the negated tests above pass;
  // shownForChannel rules that out before its switch.
  Constant* bridge = Constant::get();
  return bridge && bridge->getChannel() == channel;
}

// Shows either the text or the age picture: at 18 the picture is hidden and the text left alone,
// at 8 the text is hidden and "My/Textrues/8" is looked up.
void ButtonMgr::showAgeBadge() {
  Constant* bridge = Constant::get();
  if (!bridge) return;
  eng::GameObject* img = gameObject()->FindChild("img");
  eng::GameObject* text = gameObject()->FindChild("Text");
  int age = bridge->getAge();
  if (age >= kAdultAge) {
    if (img) img->SetActive(false);
    return;
  }
  if (text) text->SetActive(false);
  // A missing child and a child without an image both end up null here and share one error.
  eng::Image* badge = img ? img->GetComponent<eng::Image>() : nullptr;
  if (!badge) {
    eng::Debug::LogError("ButtonMgr: the age badge has no child \"img\" with an image");
    return;
  }
  std::string path = kAgeBadgeFolder + eng::toText(age);
  // An age without a picture clears the sprite, so a picture set earlier cannot show the wrong
  // age.
  badge->sprite = engine().resources().hasPicture(path) ? engine().resources().picture(path) : nullptr;
  if (!badge->sprite) eng::Debug::LogError("ButtonMgr: no age badge picture " + path + ", the badge shows no picture");
}
