// The modern hunting grounds: "Jungle" by day and "Jungle1" by night. Fifteen prey groups, one per
// level, with more dinosaurs and deer level by level; the level manager switches on the chosen one.
#include <cmath>
#include <string>
#include <vector>

#include "content/hunting/CreatureModels.h"
#include "content/hunting/HuntFeedbackHud.h"
#include "content/hunting/HuntGround.h"
#include "content/hunting/HuntSounds.h"
#include "content/hunting/HuntingGame.h"
#include "content/hunting/OpeningAnimation.h"
#include "content/hunting/PanelOpener.h"
#include "content/hunting/ResultBoxTally.h"
#include "content/hunting/HuntScreens.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ScreenBuild.h"
#include "creatures/CrosssHairTransform.h"
#include "creatures/GrenadeAmmoButton.h"
#include "creatures/WildSounds.h"
#include "economy/DisplayTotal.h"
#include "economy/MagicBox.h"
#include "economy/RewardPanel.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/SFXAmbient.h"
#include "shell/CrossPromoManager.h"
#include "shell/LoadingSplash.h"
#include "weapons/GunLockManagemnt.h"
#include "weapons/WeaponShoot.h"

namespace content {
namespace {

// Sizes both the ground and the list of prey groups, so the two always cover the same levels.
constexpr int kLevels = 15;

// Level n holds n + 1 prey: dinosaurs one more every second level, deer in between.
int dinosaursOfLevel(int level) { return 1 + level / 2; }
// The halves round down in turn, so each level adds exactly one animal: level 1 has 1 dinosaur and
// 1 deer, level 4 has 3 and 2, level 15 has 8 and 8.
int deerOfLevel(int level) { return 1 + (level - 1) / 2; }

// Each level's prey stand in its own part of the map (HuntGround::preyPlaces), and the level's
// start and waypoints go with its group.
void preyGroups(eng::Engine& e, GameMaster* master, eng::GameObject* cam, const HuntGround& ground) {
  // One set of models serves all fifteen groups.
  CreatureModels models(e);
  for (int level = 1; level <= kLevels; ++level) {
    // Levels count from 1 in the names and in the calls to the ground, while the groups are
    // appended to enemyLevels in the same order, level 1 first.
    eng::GameObject* group = object(e, "Level" + std::to_string(level));
    addLevelGround(group, ground, level);
    const int dinos = dinosaursOfLevel(level), deer = deerOfLevel(level), count = dinos + deer;
    // The loop below indexes this list without a check, so preyPlaces has to give at least count
    // places. Dinosaurs take the first ones and deer the rest: on level 4, places 0 to 2 and then
    // 3 to 4.
    const std::vector<eng::Vec3> places = ground.preyPlaces(level, count);
    for (int i = 0; i < count; ++i) {
      if (i < dinos)
        models.dino(group, places[static_cast<std::size_t>(i)], cam, i);
      else
        models.deer(group, places[static_cast<std::size_t>(i)], cam);
    }
    master->enemyLevels.emplace_back(group);
  }
}

// What the panel builders hand on to each other. They add to hidden whatever must start switched
// off, and buildHuntingLevel switches it all off as its last step; the pointers are borrowed, not
// owned.
struct Panels {
  eng::GameObject* canvas;
  GameMaster* master;
  std::vector<eng::GameObject*> hidden;
};

// Builds the HUD and stores its texts and health picture in the game master. The returned panel
// becomes the parent of the weapon offers and the coin counter, so it has to be made before them.
eng::GameObject* gamePlayPanel(eng::Engine& e, Panels& p, const HuntPlayer& player) {
  GameMaster* m = p.master;
  eng::GameObject* play = panel(e, "GamePlayPanel", p.canvas);
  addTouchControls(play, player);
  m->TimerTex = label(e, "Timer", play, "00:00");
  m->enemyLeft = label(e, "EnemyLeft", play, "0");
  m->HealthText = label(e, "HealthText", play, "100");
  m->healthimage = picture(e, "HealthImage", play, "player_health");
  // Handlers are bound by name as text, so the compiler does not notice when a method of the game
  // master is renamed; change both together.
  button(e, "Pause", play, m, "PausedHere", {}, "hunt_pause");
  button(e, "Heal", play, m, "HealthAdd", {}, "hunt_refill");

  // The crosshair pulses over prey.
  // In the middle of the view, whatever the panels around it do.
  eng::Image* cross = picture(e, "Crosshair", p.canvas, "crosshair");
  keepPlace(cross->gameObject());
  cross->gameObject()->GetComponent<eng::RectTransform>()->sizeDelta = eng::Vec2(40.0f);
  auto* pulse = cross->gameObject()->AddComponent<eng::Animation>();
  pulse->addClip("crosshair", 0.5f);
  pulse->addClip("crosshairout", 0.5f);
  // The crosshair works from the player's own camera, so the player has to be built before this
  // panel.
  cross->gameObject()->AddComponent<CrosssHairTransform>()->cam = player.view->GetComponent<eng::Camera>();

  eng::GameObject* grenade = panel(e, "GrenadeButton", play);
  auto* more = grenade->AddComponent<GrenadeAmmoButton>();
  // Shares the player's grenades with the button instead of giving it a count of its own.
  more->grenades = player.grenades;
  grenade->AddComponent<eng::Image>()->sprite = eng::makePicture("grenade");
  grenade->AddComponent<eng::Button>()->addBinding(more, "AddGrenade");
  return play;
}

// These buttons get no handler here; WeaponShoot receives them as fields instead. The numbering
// runs backwards: one is Weapon7, two is Weapon6 and three is Weapon5.
void weaponOffers(eng::Engine& e, Panels& p, eng::GameObject* play) {
  eng::GameObject* offers = panel(e, "WeaponOffers", play);
  auto* shoot = offers->AddComponent<WeaponShoot>();
  shoot->one = button(e, "Weapon7", offers, nullptr, "", {}, "gun_launcher");
  shoot->two = button(e, "Weapon6", offers, nullptr, "", {}, "gun_minigun");
  shoot->three = button(e, "Weapon5", offers, nullptr, "", {}, "gun_crossbow");
  // The yes/no question is a child of the canvas, not of the offers, so it does not depend on the
  // offers panel being shown. It starts hidden.
  eng::GameObject* followUp = panel(e, "ToWeaponRoom", p.canvas);
  shoot->yes = button(e, "Yes", followUp, nullptr, "", {}, "menu_yes");
  shoot->no = button(e, "No", followUp, nullptr, "", {}, "menu_no");
  shoot->obj = followUp;
  p.hidden.push_back(followUp);
}

// Makes one picture button per advertised game, each passing its own address to the shared
// handler. The caller keeps the returned block and hides it.
eng::GameObject* crossPromo(eng::Engine& e, eng::GameObject* canvas) {
  eng::GameObject* block = panel(e, "CrossPromo", canvas);
  auto* promo = block->AddComponent<CrossPromoManager>();
  const char* games[] = {"https://example.com/games/dino-island", "https://example.com/games/safari-sniper",
                         "https://example.com/games/raptor-run"};
  // The count matches the length of games, so change both together. Names and pictures count from
  // 1: i = 0 gives "Game1" with "promo1".
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* entry = panel(e, "Game" + std::to_string(i + 1), block);
    entry->AddComponent<eng::Image>()->sprite = eng::makePicture("promo" + std::to_string(i + 1));
    entry->AddComponent<eng::Button>()->addBinding(promo, "DownloadGame", std::string(games[i]));
    promo->_GameDataPause.emplace_back(entry);
  }
  return block;
}

// The coin offers of a won hunt: the reward panel that pays after a video, and the result box
// with the win face and its coin total.
void levelEndRewards(eng::Engine& e, Panels& p, eng::GameObject* complete) {
  eng::GameObject* offer = panel(e, "RewardPanel", complete);
  auto* reward = offer->AddComponent<RewardPanel>();
  reward->state = 3;
  button(e, "Coins", offer, reward, "ClickRewardCoins", {}, "reward_coins");
  button(e, "DoubleCoins", offer, reward, "ClickRewardDoubleCoins", {}, "reward_double");
  eng::Button* close = button(e, "BtnClose", offer, reward, "Close", {}, "close");
  reward->BtnClose = close->gameObject();
  // The close button is known in three places: the reward panel, the opening clip and the hidden
  // list. All must name the same object, or the clip would reveal a different one.
  p.hidden.push_back(close->gameObject());
  // Its opening clip shows the close button a few seconds in.
  auto* clip = offer->AddComponent<OpeningAnimation>();
  clip->target = reward;
  clip->hiddenAtStart = close->gameObject();
  button(e, "Gift", complete, reward, "ShowRewardPanel", {}, "menu_gift");

  eng::GameObject* box = panel(e, "ResultBox", complete);
  auto* magic = box->AddComponent<MagicBox>();
  eng::GameObject* platform = panel(e, "Platform", box);
  platform->AddComponent<eng::Animator>()->addParameter("PlatformEngaged", eng::AnimatorParameterType::Bool);
  magic->platform = platform;
  eng::GameObject* win = panel(e, "WinLabel", box);
  label(e, "Total", win, "0")->gameObject()->AddComponent<DisplayTotal>();
  magic->winLabel = win;
  magic->looseLabel = localizedLabel(e, "LooseLabel", box, "hunt_over")->gameObject();
  // Only the losing label is hidden here; the win label stays on inside the box.
  p.hidden.push_back(magic->looseLabel.get());
  // The tally sits on the manager's object, which stays active, and not on the complete panel,
  // which is switched off when the build ends. It needs the ScoreManager to be on that object
  // already, or wallet would be null.
  auto* tally = p.master->gameObject()->AddComponent<ResultBoxTally>();
  tally->wallet = p.master->gameObject()->GetComponent<ScoreManager>();
  tally->box = magic;
  tally->completePanel = complete;
}

// Builds the pause, game over and level complete panels, all of whose buttons call the game
// master, and then gives the master the panels to show.
void resultPanels(eng::Engine& e, Panels& p) {
  GameMaster* m = p.master;
  eng::GameObject* pause = panel(e, "PausePanel", p.canvas);
  button(e, "Resume", pause, m, "Resume", {}, "hunt_resume");
  button(e, "Restart", pause, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", pause, m, "MenuBack", {}, "hunt_menu");

  eng::GameObject* over = panel(e, "GameOverPanel", p.canvas);
  button(e, "Revive", over, m, "GameOverResume", {}, "hunt_revive");
  button(e, "Heal", over, m, "HealthAdd", {}, "hunt_refill");
  button(e, "Restart", over, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", over, m, "MenuBack", {}, "hunt_menu");
  button(e, "NewGun", over, m, "OnGun", {}, "hunt_new_gun");
  m->BackBtn = button(e, "BackBtn", over, m, "Home", {}, "hunt_home")->gameObject();

  eng::GameObject* complete = panel(e, "LevelCompletPanel", p.canvas);
  button(e, "Next", complete, m, "Next", {}, "hunt_next");
  button(e, "Restart", complete, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", complete, m, "MenuBack", {}, "hunt_menu");
  button(e, "NextReward", complete, m, "NextReward", {}, "hunt_next_reward");
  button(e, "NewGun", complete, m, "OnGun", {}, "hunt_new_gun");
  button(e, "TapToContinue", complete, m, "ClickHereToContinue", {}, "hunt_tap_continue");
  button(e, "Continue", complete, m, "Continue", {}, "hunt_resume");
  m->BackBtn_1 = button(e, "BackBtn_1", complete, m, "Home", {}, "hunt_home")->gameObject();
  levelEndRewards(e, p, complete);

  m->PausePanel = pause;
  m->GameOverPanel = over;
  m->LevelCompletPanel = complete;
  m->CrossPromo = crossPromo(e, p.canvas);
  // Runs after the master's fields are filled, since three of the pointers are read back from
  // them. The two back buttons are listed besides their panels, so showing a panel does not bring
  // its back button with it.
  for (eng::GameObject* o : {pause, over, complete, m->CrossPromo.get(), m->BackBtn.get(), m->BackBtn_1.get()})
    p.hidden.push_back(o);
}

// Builds one whole scene, by day or by night. The order matters: the ground gives the places for
// player and prey, the player feeds the HUD, the wallet must exist before the result panels, and
// the screen is wired once all widgets are there.
void buildHuntingLevel(eng::Engine& e, bool night) {
  auto& look = eng::RenderSettings::of(e);
  look.ambientLight = night ? eng::Vec4(0.05f, 0.06f, 0.12f, 1.0f) : eng::Vec4(0.45f, 0.45f, 0.4f, 1.0f);
  // Fog is on at night only; the colour set below has no effect by day.
  look.fog = night;
  look.fogColor = {0.02f, 0.03f, 0.08f, 1.0f};
  auto* sun = object(e, night ? "Moon" : "Sun")->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->intensity = night ? 0.15f : 1.0f;
  sun->color = night ? eng::Vec4(0.6f, 0.7f, 1.0f, 1.0f) : eng::Vec4(1.0f, 0.95f, 0.85f, 1.0f);
  sun->transform().setLocalEulerAngles(eng::Vec3(50.0f, -30.0f, 0.0f));
  const HuntGround ground = buildGround(e, night ? "jungle_night" : "jungle", kLevels);

  eng::GameObject* manager = object(e, "GameManager");
  auto* music = manager->AddComponent<eng::AudioSource>();
  music->clip = eng::makeClip(night ? "night_music" : "day_music", 90.0f);
  music->loop = true;
  music->playOnAwake = false;
  auto* master = manager->AddComponent<GameMaster>();
  // The scene's own clock, for a hunt entered without a mode (the menu's quick start on a fresh
  // store): every prey group then stays out.
  master->TimeLeft = 500.0f;
  auto* wallet = manager->AddComponent<ScoreManager>();

  HuntPlayer player = buildPlayer(e, ground.playerStart(1), ground.playerYaw(1));
  master->PlayerHealth = player.hitPoints;
  auto* loadout = manager->AddComponent<GunLockManagemnt>();
  // Keeps the order of the player's room weapons, so an index means the same weapon in both lists.
  for (eng::kit::Weapon* w : player.roomWeapons) loadout->weaponObje.emplace_back(w);
  // Marks the same spot the player was just built at, the start of level 1.
  master->StartPoint = object(e, "StartPoint", nullptr, ground.playerStart(1));
  preyGroups(e, master, player.view, ground);

  Panels p{panel(e, "Canvas"), master, {}};
  p.canvas->AddComponent<eng::Canvas>();
  eng::GameObject* play = gamePlayPanel(e, p, player);
  weaponOffers(e, p, play);
  // The weapon offers open from one button, out of the half of the screen that turns the view.
  p.canvas->AddComponent<PanelOpener>();
  master->GamePlayPanel = play;
  addHuntFeedbackHud(e, p.canvas, play, player, 164.0f);
  // wireHuntScreen finds this text by the path GamePlayPanel/Coins/CoinsText; renaming any part
  // makes the result cards read the wallet instead.
  eng::GameObject* coins = panel(e, "Coins", play);
  wallet->scoreText = label(e, "CoinsText", coins, "0");
  resultPanels(e, p);

  eng::GameObject* cover = picture(e, "LoadingSplash", p.canvas, "loading_bg2")->gameObject();
  cover->AddComponent<LoadingSplash>();
  master->LoadingSplash = cover;

  addAmbience(e, night);
  // The night adds a wolf and an owl to the looping background. Neither source plays on waking;
  // SFXAmbient is given both.
  if (night) {
    eng::GameObject* ambience = object(e, "NightAmbience");
    auto* sfx = ambience->AddComponent<SFXAmbient>();
    auto* wolf = object(e, "Wolf", ambience)->AddComponent<eng::AudioSource>();
    wolf->clip = wild::clip(wild::nightWolf);
    wolf->playOnAwake = false;
    auto* owl = object(e, "Owl", ambience)->AddComponent<eng::AudioSource>();
    owl->clip = wild::clip(wild::nightOwl);
    owl->playOnAwake = false;
    sfx->wolf = wolf;
    sfx->owl = owl;
  }
  // The screen is built before it is wired, because the wiring looks its widgets up by path.
  buildScreen(p.canvas, "hunt");
  wireHuntScreen(p.canvas);
  // Comes last, so building and wiring have worked on active objects. The entries are not checked
  // for null.
  for (eng::GameObject* o : p.hidden) o->SetActive(false);
}

}  // namespace

void buildJungle(eng::Engine& e) { buildHuntingLevel(e, false); }
void buildJungleNight(eng::Engine& e) { buildHuntingLevel(e, true); }

}  // namespace content
