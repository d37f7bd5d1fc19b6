// The weapon room. Ownership of weapon i is the saved key "currentWeapon" + i; the weapon taken
// into the hunt is the bare key "currentWeapon".
#include "weapons/WeaponSwitch.h"

#include <memory>

#include "economy/ScoreManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shared/LocalizationManagers.h"

namespace {

// Runs the weapon room around one shared index, current, which browsing moves and which the stats,
// purchases and the hunt's start all read. Buying and advert rewards only write saved ownership
// keys; Update reads them again every frame, so the buttons follow without being told. Adverts go
// through the Constant bridge and finish later in callbacks that may outlive the room. Play stores
// the chosen weapon and then loads the hunt behind a splash with a progress bar.
constexpr int kRoomOpenedState = 8;
constexpr int kInsertState = 2;
constexpr int kLevelLoadState = 9;
constexpr int kAdvertCoins = 2000;
// Browsing triggers the old model's exit first; this wait in Switch gives it time to play before
// the model is hidden.
constexpr double kModelSwitchDelay = 0.45;
// Seconds the full bar stays on screen before the loaded scene may take over.
constexpr double kFullBarHold = 2.0;
constexpr float kSceneCaptionUntil = 0.5f;
constexpr float kDinosaurCaptionFrom = 0.9f;
constexpr const char* kSceneCaption = "正在生成场景...";
constexpr const char* kDinosaurCaption = "正在生成恐龙...";
constexpr const char* kModernDayScene = "Jungle";
constexpr const char* kModernNightScene = "Jungle1";

// An empty reference is skipped, so callers can pass optional widgets without checking them first.
void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.get()) o->SetActive(shown);
}

// Logs and returns null when there is no bridge, so each caller must test the result; forWhat
// completes the logged sentence.
Constant* bridge(const char* forWhat) {
  Constant* host = Constant::get();
  if (!host) eng::Debug::LogError(std::string("WeaponSwitch: no publisher bridge to ") + forWhat);
  return host;
}

// The display tests the key's presence; granting tests its value.
bool owned(int index) { return eng::PlayerPrefs::HasKey(keys::weaponKey(index)); }
// A stored 1 satisfies both the presence test and the value tests.
void ownWeapon(int index) { eng::PlayerPrefs::SetInt(keys::weaponKey(index), 1); }

// `current` is a public field the scene may set: every per-weapon list is read through this.
bool within(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

// Pairs text names with methods. The table is static, so it is built on the first call and the
// returned pointer stays valid.
const eng::OperationTable* WeaponSwitch::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<WeaponSwitch>({
      {"nextVehicle", &WeaponSwitch::nextVehicle},
      {"preVehicle", &WeaponSwitch::preVehicle},
      {"BuyObject", &WeaponSwitch::BuyObject},
      {"ClickFreeWeapon", &WeaponSwitch::ClickFreeWeapon},
      {"clickFreeUseWeapon", &WeaponSwitch::clickFreeUseWeapon},
      {"freeUseWeapon", &WeaponSwitch::freeUseWeapon},
      {"AddCoins", &WeaponSwitch::AddCoins},
      {"Play", &WeaponSwitch::Play},
      {"back", &WeaponSwitch::back},
      {"isHaveWeapon", &WeaponSwitch::isHaveWeapon},
      {"openInsert", &WeaponSwitch::openInsert},
      {"MoreGames", &WeaponSwitch::MoreGames},
      {"Rateus", &WeaponSwitch::Rateus},
      {"ShowAd", &WeaponSwitch::ShowAd},
  });
  return &table;
}

// Overrides whatever index the scene set, so a visit begins at weapon 0.
void WeaponSwitch::Awake() { current = 0; }

void WeaponSwitch::Start() {
  // A level left paused or on its result panel may have stopped game time.
  eng::Time::setTimeScale(1.0f);
  if (eng::Text* label = ancientModeText.get()) label->gameObject()->SetActive(false);
  setShown(onlyAncientMode, false);
  total = static_cast<int>(weapon.size());
  if (total == 0) reportOnce("the room has no weapons");
  grantDueWeapon();
  if (Constant* host = bridge("report the weapon room")) host->changeState(kRoomOpenedState);
  StartCoroutine(Switch(current));
  ownFirstWeaponWhenNoneOwned();
  const int chosen = eng::PlayerPrefs::GetInt(keys::currentWeapon);
  eng::Debug::Log(eng::toText(chosen));
  if (eng::PlayerPrefs::HasKey(keys::currentWeapon) && (chosen < 0 || chosen >= total))
    eng::Debug::LogError("WeaponSwitch: the stored weapon " + eng::toText(chosen) + " is not in this room");
  Constant* host = bridge("ask for adverts");
  setShown(addMoreBtn, host && host->getReward());
}

void WeaponSwitch::Update() {
  if (total == 0) return;
  showWeaponStats();
  showOwnership();
}

// Steps forward and wraps round: with 5 weapons, 3 goes to 4 and 4 goes to 0. leaveShownWeapon has
// to run before the index moves, and browsed after it.
void WeaponSwitch::nextVehicle() {
  if (total == 0) return;
  leaveShownWeapon();
  if (current < total - 1) {
    ++current;
    setShown(freeBtn, false);
  } else {
    current = 0;
  }
  browsed();
}

// The mirror of nextVehicle: with 5 weapons, 1 goes to 0 and 0 goes to 4.
void WeaponSwitch::preVehicle() {
  if (total == 0) return;
  leaveShownWeapon();
  if (current - 1 >= 0) {
    --current;
    setShown(freeBtn, false);
  } else {
    current = total - 1;
  }
  browsed();
}

// Tries coins first, then an advert, and shows NotEnough only when neither is possible. A weapon
// without a price entry cannot be bought either way.
void WeaponSwitch::BuyObject() {
  ScoreManager* wallet = ScoreManager::Instance();
  if (!wallet) {
    eng::Debug::LogError("WeaponSwitch: no coin wallet in the room, nothing bought");
    return;
  }
  if (!within(current, prices.size())) {
    reportOnce("weapon " + eng::toText(current) + " has no price, nothing bought");
    return;
  }
  const int price = prices[current];
  // An exact match is enough: 500 coins buy a weapon priced at 500 and leave 0.
  if (wallet->score >= price) {
    setShown(NotEnough, false);
    ownWeapon(current);
    wallet->changeBalance(-static_cast<long long>(price));  // the wallet shows and stores the new balance at its next frame
    return;
  }
  Constant* host = bridge("offer the weapon advert");
  if (!host) return;
  if (!host->getReward()) {
    setShown(NotEnough, true);
    return;
  }
  // The weapon granted is the one shown when the video ends, as the player may browse meanwhile.
  host->openVideo([self = eng::Ref<WeaponSwitch>(this), asked = current] {
    WeaponSwitch* room = self.get();
    // If the room is gone when the video ends, there is no shown weapon to read, so the one asked
    // for at the press is granted instead.
    const int index = room ? room->current : asked;
    if (room) setShown(room->NotEnough, false);
    ownWeapon(index);
    eng::Debug::LogError(eng::toText(index));
  });
}

// Grants by the same rule as BuyObject's advert, but looks at neither price nor wallet. Asked at
// weapon 3 and browsed on to 4, the player gets 4; with the room gone, 3.
void WeaponSwitch::ClickFreeWeapon() {
  Constant* host = bridge("offer the free weapon");
  if (!host) return;
  host->openVideo([self = eng::Ref<WeaponSwitch>(this), asked = current] {
    WeaponSwitch* room = self.get();
    ownWeapon(room ? room->current : asked);
  });
}

// The trial: after the video the shown weapon goes into the hunt whether it is owned or not.
void WeaponSwitch::clickFreeUseWeapon() {
  Constant* host = bridge("offer the weapon trial");
  if (!host) return;
  host->openVideo([self = eng::Ref<WeaponSwitch>(this)] {
    // There is no fallback index here: starting the hunt needs the room's splash and coroutine, so
    // without the room nothing happens.
    if (WeaponSwitch* room = self.get()) room->freeUseWeapon();
  });
}

// Writes no ownership key, so a trial leaves the weapon as unowned as it was.
void WeaponSwitch::freeUseWeapon() { Play(); }

void WeaponSwitch::AddCoins() {
  Constant* host = bridge("offer coins");
  if (!host || !host->getReward()) return;
  // Captures nothing and looks the wallet up when the video ends, so the coins go to the wallet
  // that exists then.
  host->openVideo([] {
    if (ScoreManager* wallet = ScoreManager::Instance())
      wallet->AddScore(kAdvertCoins);
    else
      eng::Debug::LogError("WeaponSwitch: no coin wallet to pay the advert coins into");
  });
}

void WeaponSwitch::Play() {
  // Saved before the mode is looked at, so the choice is kept even when no scene is started.
  eng::PlayerPrefs::SetInt(keys::currentWeapon, current);
  const std::string mode = eng::PlayerPrefs::GetString(keys::mode);
  const char* scene = mode == keys::modeModernDay     ? kModernDayScene
                      : mode == keys::modeModernNight ? kModernNightScene
                                                      : nullptr;
  // The ancient and map modes have no hunt to start from here.
  if (scene) {
    setShown(loadingSplash, true);
    StartCoroutine(PlayLoading(scene));
  }
  eng::Debug::Log("banner 开始游戏");
}

// Leaves without storing current, so browsing alone never changes the weapon taken into the hunt.
void WeaponSwitch::back() {
  setShown(loadingSplash, true);
  engine().scenes().LoadSceneAsync("MainMenu");
}

// Only writes a log line and changes nothing. It fetches the bridge directly, so a missing one is
// not logged again at each browsing step.
void WeaponSwitch::isHaveWeapon() {
  Constant* host = Constant::get();
  if (host && host->getReward() && eng::PlayerPrefs::GetInt(keys::weaponKey(current)) == 0)
    eng::Debug::Log("no have weapon");
}

void WeaponSwitch::openInsert() {
  if (Constant* host = bridge("report the insert placement")) host->changeState(kInsertState);
}

// One advert pays one weapon: the flag is cleared once the weapon is granted (or when every
// weapon is owned already), so later visits do not keep granting weapons.
void WeaponSwitch::grantDueWeapon() {
  // Only a stored 1 means a weapon is due.
  if (eng::PlayerPrefs::GetInt(keys::GetANewGun) != 1) return;
  if (total == 0) return;  // kept for a room that has weapons to give
  for (int i = 0; i < total; ++i) {
    // Skips owned weapons and stops at the first free one: with weapons 0 and 1 stored as 1 and
    // nothing for 2, weapon 2 is granted.
    if (eng::PlayerPrefs::GetInt(keys::weaponKey(i)) != 0) continue;
    ownWeapon(i);
    break;
  }
  eng::PlayerPrefs::SetInt(keys::GetANewGun, 0);
}

// The player always owns a weapon: while none of the room's is owned (a fresh install, or a
// quick start that took another weapon into a hunt before any visit here), the first one is theirs.
void WeaponSwitch::ownFirstWeaponWhenNoneOwned() {
  for (int i = 0; i < total; ++i)
    if (eng::PlayerPrefs::GetInt(keys::weaponKey(i)) != 0) return;
  if (total > 0) ownWeapon(0);
}

// Runs every frame. Each list is checked on its own, because the lists are filled separately and
// one may be shorter than the weapon list; faults go through reportOnce to keep the log from
// filling.
void WeaponSwitch::showWeaponStats() {
  if (eng::Text* label = priceText.get()) {
    if (within(current, prices.size()))
      label->text = eng::toText(prices[current]);
    else
      reportOnce("weapon " + eng::toText(current) + " has no price");
  }
  if (eng::Text* label = nameText.get()) {
    if (within(current, gameObjectNames.size())) {
      // A name missing from the current table shows as no name, never the last weapon's.
      auto name = LocalizationManagers::GetInstance()->GetValue(gameObjectNames[current]);
      label->text = name ? *name : std::string();
      if (!name) reportOnce("no string-table text for " + gameObjectNames[current]);
    } else {
      reportOnce("weapon " + eng::toText(current) + " has no name key");
    }
  }
  // The rows hold references to the fields, so no value list is copied each frame. They must not
  // outlive this call.
  const struct {
    const eng::Ref<eng::Slider>& bar;
    const std::vector<float>& values;
    const char* what;
  } bars[] = {{damageSlider, damagesValues, "damage"},
              {rangeSlider, rangeValues, "range"},
              {powerSlider, powerValues, "power"},
              {ammoSlider, ammoValues, "ammunition"}};
  for (const auto& stat : bars) {
    eng::Slider* bar = stat.bar.get();
    if (!bar) continue;
    if (within(current, stat.values.size()))
      bar->value = stat.values[current];
    else
      reportOnce("weapon " + eng::toText(current) + " has no " + stat.what + " value");
  }
}

// Reads the saved key afresh, so a weapon bought or granted since the last frame swaps the buy
// button for the play button without any notice from the code that granted it.
void WeaponSwitch::showOwnership() {
  const bool mine = owned(current);
  setShown(buy, !mine);
  setShown(playButton, mine);
  setShown(Unloced, mine);
  setShown(lockButton, false);
}

// Must be called while current still names the weapon being left, since it picks the model to
// animate by that index. The model stays active here; Switch hides it after its delay.
void WeaponSwitch::leaveShownWeapon() {
  if (current == 0) setShown(freeBtn, false);
  if (within(current, weapon.size()))
    if (eng::GameObject* model = weapon[current].get())
      if (auto* animator = model->GetComponent<eng::Animator>()) animator->SetTrigger("Exit");
  if (eng::Text* label = nameText.get())
    if (auto* clips = label->gameObject()->GetComponent<eng::Animation>()) clips->Play("objName");
}

// Expects current to hold the new index already, as Switch receives it by value.
void WeaponSwitch::browsed() {
  StartCoroutine(Switch(current));
  eng::Debug::Log(eng::toText(current));
  isHaveWeapon();
}

// The set remembers whole messages, so a fault seen every frame is logged once, while the same
// fault on another weapon has a different text and is logged too.
void WeaponSwitch::reportOnce(const std::string& fault) {
  if (reported_.insert(fault).second) eng::Debug::LogError("WeaponSwitch: " + fault);
}

// Each browsing step starts its own run with its own index. Press for weapon 1 at 0.0 s and for
// weapon 2 at 0.2 s, and 1 appears at 0.45 s, then 2 at 0.65 s, so the last press wins.
eng::Routine WeaponSwitch::Switch(int index) {
  co_await eng::WaitSeconds(kModelSwitchDelay);
  for (int i = 0; i < static_cast<int>(weapon.size()); ++i) setShown(weapon[i], i == index);
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
eng::Routine WeaponSwitch::PlayLoading(std::string name) {
  std::shared_ptr<eng::AsyncOperation> load = engine().scenes().LoadSceneAsync(name);
  if (!load) co_return;  // the loader has logged why
  // Holds the new scene back so that the splash can show a full bar first. Each way out of the
  // loop below must set this to true again, or the hunt would stay held.
  load->allowSceneActivation = false;
  if (Constant* host = bridge("report the level load")) host->changeState(kLevelLoadState);
  while (true) {
    // A load that is already finished is released at once, without the full-bar hold.
    if (load->isDone()) {
      load->allowSceneActivation = true;
      co_return;
    }
    const float progress = load->progress();
    // At progress 0.3 the bar shows 0.3 with the first caption; at 0.7 neither branch applies and
    // both stay as they were; at 0.95 the bar jumps to full with the second caption.
    if (progress <= kSceneCaptionUntil) {
      if (eng::Text* caption = loadingText.get()) caption->text = kSceneCaption;
      if (eng::Image* bar = loadingImg.get()) bar->fillAmount = progress;
    } else if (progress >= kDinosaurCaptionFrom) {
      if (eng::Text* caption = loadingText.get()) caption->text = kDinosaurCaption;
      if (eng::Image* bar = loadingImg.get()) bar->fillAmount = 1.0f;
      co_await eng::WaitSeconds(kFullBarHold);
      load->allowSceneActivation = true;
      co_return;
    }
    // Gives control back to the engine between checks; without it the loop would spin inside one
    // frame.
    co_await eng::NextFrame();
  }
}
