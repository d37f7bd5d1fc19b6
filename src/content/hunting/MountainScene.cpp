// The snow mountain with its own level manager, and the poachers' arena where the wave spawner
// sends enemies of the kit in waves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hunting/CreatureModels.h"
#include "content/hunting/HuntFeedbackHud.h"
#include "content/hunting/HuntGround.h"
#include "content/hunting/HuntSounds.h"
#include "content/hunting/HuntingGame.h"
#include "content/hunting/HuntScreens.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ScreenBuild.h"
#include "creatures/EdgeClimbTriggerActivate.h"
#include "creatures/EnemyManager.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "hunt/WaveSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyShooter.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LoadingSplash.h"

namespace content {
namespace {

// Builds two hunting scenes from the kit's parts: a mountain with a spot for each modern-day
// level, and an arena with a single one. buildMountain and buildArena go from light and ground to
// manager, player, prey and panels, because later steps take what earlier ones return: places come
// from the ground, and creatures get the player's view. The panel functions give each button the
// name of an operation on the level manager and store the panels and read-outs in the manager's
// fields. The arena's poachers are made later, by the function handed to the wave spawner.
void daylight(eng::Engine& e, eng::Vec4 ambient) {
  eng::RenderSettings::of(e).ambientLight = ambient;
  auto* sun = object(e, "Sun")->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->transform().setLocalEulerAngles(eng::Vec3(45.0f, 20.0f, 0.0f));
}

// Works from the canvas down, so that each panel exists before the labels and buttons put in it.
// Operations are given as strings such as "PausedHere", so renaming one on GameMaster1 means
// changing it here too; the compiler will not notice a mismatch.
void mountainPanels(eng::Engine& e, GameMaster1* m) {
  eng::GameObject* canvas = panel(e, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* play = panel(e, "GamePlayPanel", canvas);
  m->TimerTex = label(e, "Timer", play, "00:00");
  m->damageText = label(e, "Damage", play, "100");
  button(e, "Pause", play, m, "PausedHere", {}, "hunt_pause");
  button(e, "Settings", play, m, "SettingClicked", {}, "hunt_settings");
  button(e, "SettingsBack", play, m, "SettingBackClicked", {}, "menu_back");

  eng::GameObject* pause = panel(e, "PausePanel", canvas);
  m->scoreText = label(e, "Score", pause, "0");
  button(e, "Resume", pause, m, "Resume", {}, "hunt_resume");
  button(e, "Restart", pause, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", pause, m, "MenuBack", {}, "hunt_menu");

  eng::GameObject* over = panel(e, "GameOverPanel", canvas);
  localizedLabel(e, "Title", over, "hunt_over");
  button(e, "Restart", over, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", over, m, "MenuBack", {}, "hunt_menu");

  eng::GameObject* complete = panel(e, "LevelCompletPanel", canvas);
  localizedLabel(e, "Title", complete, "hunt_complete");
  button(e, "Next", complete, m, "Next", {}, "hunt_next");
  button(e, "Continue", complete, m, "Continue", {}, "hunt_resume");
  button(e, "RateUs", complete, m, "RateUS", {}, "menu_rate");
  button(e, "Menu", complete, m, "MenuBack", {}, "hunt_menu");

  eng::GameObject* cover = picture(e, "LoadingSplash", canvas, "loading_bg2")->gameObject();
  cover->AddComponent<LoadingSplash>();
  m->GamePlayPanel = play;
  m->PausePanel = pause;
  m->GameOverPanel = over;
  m->LevelCompletPanel = complete;
  m->LoadingSplash = cover;
  // Layout and wiring get the canvas only once every panel, button and the cover are in it and the
  // manager's fields are set. A new panel or button belongs above this line.
  buildScreen(canvas, "mountain");
  wireMountainScreen(canvas);
  // Hidden last, when the whole tree has been built and wired. The play panel and the loading
  // cover are left active.
  for (eng::GameObject* o : {pause, over, complete}) o->SetActive(false);
}

// The arena's hunting level manager and its screens: the timer, the prey and hit-point read-outs,
// the pause panel and the two result panels. The wave spawner reports each cleared wave to it.
void arenaPanels(eng::Engine& e, GameMaster* m) {
  eng::GameObject* canvas = panel(e, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* play = panel(e, "GamePlayPanel", canvas);
  localizedLabel(e, "TimeCaption", play, "hunt_time");
  m->TimerTex = label(e, "Timer", play, "00:00");
  localizedLabel(e, "PreyCaption", play, "hunt_prey");
  m->enemyLeft = label(e, "EnemyLeft", play, "0");
  localizedLabel(e, "HealthCaption", play, "hunt_health");
  m->HealthText = label(e, "HealthText", play, "100");
  button(e, "Pause", play, m, "PausedHere", {}, "hunt_pause");

  eng::GameObject* pause = panel(e, "PausePanel", canvas);
  localizedLabel(e, "Title", pause, "hunt_pause");
  button(e, "Resume", pause, m, "Resume", {}, "hunt_resume");
  button(e, "Restart", pause, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", pause, m, "MenuBack", {}, "hunt_menu");

  eng::GameObject* over = panel(e, "GameOverPanel", canvas);
  localizedLabel(e, "Title", over, "hunt_over");
  button(e, "Revive", over, m, "GameOverResume", {}, "hunt_revive");
  button(e, "Restart", over, m, "Restart", {}, "hunt_restart");
  button(e, "Menu", over, m, "MenuBack", {}, "hunt_menu");
  m->BackBtn = button(e, "BackBtn", over, m, "Home", {}, "hunt_home")->gameObject();

  eng::GameObject* complete = panel(e, "LevelCompletPanel", canvas);
  localizedLabel(e, "Title", complete, "hunt_complete");
  button(e, "Next", complete, m, "Next", {}, "hunt_next");
  button(e, "Restart", complete, m, "Restart", {}, "hunt_restart");
  button(e, "Continue", complete, m, "Continue", {}, "hunt_resume");
  m->BackBtn_1 = button(e, "BackBtn_1", complete, m, "Home", {}, "hunt_home")->gameObject();

  // Shown with the pause and result panels; the arena promotes nothing.
  eng::GameObject* promo = panel(e, "CrossPromo", canvas);
  eng::GameObject* cover = picture(e, "LoadingSplash", canvas, "loading_bg2")->gameObject();
  cover->AddComponent<LoadingSplash>();
  m->GamePlayPanel = play;
  m->PausePanel = pause;
  m->GameOverPanel = over;
  m->LevelCompletPanel = complete;
  m->CrossPromo = promo;
  m->LoadingSplash = cover;
  // The two Back buttons are listed besides the panels that hold them: activating a result panel
  // later leaves its button hidden until the button is activated as well.
  const std::vector<eng::GameObject*> hidden{pause, over, complete, promo, m->BackBtn.get(), m->BackBtn_1.get()};
  buildScreen(canvas, "arena");
  wireHuntScreen(canvas);
  for (eng::GameObject* o : hidden) o->SetActive(false);
}

// The mountain's prey, one group per modern-day level number (its EnemyManager uses the number
// itself as the group index, so there is a group for every number from 0 to the last level):
// three dinosaurs and two deer, one more dinosaur every fourth level. Group n stands at level n's
// spot (group 0 at level 1's).
void mountainPreyGroups(eng::Engine& e, eng::GameObject* cam, const HuntGround& ground) {
  auto* groups = object(e, "EnemyManager")->AddComponent<EnemyManager>();
  CreatureModels models(e);
  // The upper bound is inclusive, which makes kModernLevels + 1 groups. They are appended in loop
  // order, so group n lands at index n of enemyLevels.
  for (int level = 0; level <= kModernLevels; ++level) {
    eng::GameObject* group = object(e, "MountainLevel" + std::to_string(level));
    const int spot = std::max(level, 1);
    addLevelGround(group, ground, spot);
    // Integer division raises the number at levels 4, 8, 12 and so on: level 3 gives 3 dinosaurs
    // and 5 places, level 4 gives 4 and 6, level 9 gives 5 and 7.
    const int dinos = 3 + level / 4, count = dinos + 2;
    const std::vector<eng::Vec3> places = ground.preyPlaces(spot, count, false);
    for (int i = 0; i < count; ++i) {
      // The dinosaurs take the first places and the deer the last two; at level 4 that is 0 to 3,
      // then 4 and 5. One place is asked for per animal, so a new kind of prey has to be added to
      // count as well.
      if (i < dinos)
        models.dino(group, places[static_cast<std::size_t>(i)], cam, i);
      else
        models.deer(group, places[static_cast<std::size_t>(i)], cam);
    }
    groups->enemyLevels.emplace_back(group);
  }
}

// A rock ledge near the start: its climbing edge is armed once something reaches its foot.
void climbableLedge(eng::Engine& e, const HuntGround& ground) {
  const eng::Vec4 stone{0.55f, 0.55f, 0.58f, 1.0f};
  const eng::Vec3 start = ground.playerStart(1);
  // The ground height is taken once, at the rock's middle. Rock, edge and foot zone are all offset
  // from this one point, so they keep their fit to each other on sloping ground.
  const eng::Vec3 at = ground.groundPoint(eng::Vec2(start.x + 12.0f, start.z + 10.0f));
  eng::GameObject* rock = shape(e, "Ledge", eng::PrimitiveShape::Box, at + eng::Vec3(0.0f, 1.5f, 0.0f),
                                eng::Vec3(8.0f, 3.0f, 4.0f), stone);
  rock->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.0f);
  // The edge box reaches from 3.0 to 3.2 in height and from -2.5 to -1.9 in z. That puts it along
  // the top of the rock's front face, which is at z -2.0 and 3.0 high, so moving or resizing the
  // rock means moving the edge too.
  eng::GameObject* edge = object(e, "ClimbEdge", nullptr, at + eng::Vec3(0.0f, 3.1f, -2.2f));
  auto* climb = edge->AddComponent<eng::BoxCollider>();
  climb->size = eng::Vec3(8.0f, 0.2f, 0.6f);
  climb->setEnabled(false);
  eng::GameObject* foot = object(e, "ClimbZone", nullptr, at + eng::Vec3(0.0f, 1.0f, -3.5f));
  auto* zone = foot->AddComponent<eng::BoxCollider>();
  // A trigger reports contact without blocking, so the zone does not keep anyone away from the
  // rock.
  zone->isTrigger = true;
  // Two deep around -3.5, the zone runs from z -4.5 to -2.5 and ends where the edge box begins. In
  // height it covers 0.2 to 1.8.
  zone->size = eng::Vec3(8.0f, 1.6f, 2.0f);
  foot->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;
}

// A poacher of the kit: shoots at the player, dies to the kit's damage and pays its bounty.
eng::GameObject* poacher(eng::Engine& e) {
  // The wave spawner's template holds this function, not a finished body, so each call has to
  // return a new and complete poacher. It sets no position.
  eng::GameObject* body = e.CreateObject("Poacher");
  body->setTag("Enemy");
  body->AddComponent<eng::CapsuleCollider>();
  shape(e, "Figure", eng::PrimitiveShape::Capsule, eng::Vec3(0.0f, 1.0f, 0.0f), eng::Vec3(0.8f, 1.0f, 0.8f),
        {0.5f, 0.3f, 0.3f, 1.0f}, body);
  body->AddComponent<eng::kit::DamageReceiver>()->hitPoints = 60.0f;
  body->AddComponent<eng::kit::EnemyShooter>();
  return body;
}

}  // namespace

// The player comes before the prey and the panels because its view is passed on to the creatures.
// A step that uses the manager's panels belongs after mountainPanels.
void buildMountain(eng::Engine& e) {
  daylight(e, {0.6f, 0.62f, 0.7f, 1.0f});
  const HuntGround ground = buildGround(e, "mountain", kModernLevels);
  climbableLedge(e, ground);
  eng::GameObject* manager = object(e, "GameManager");
  auto* music = manager->AddComponent<eng::AudioSource>();
  music->clip = eng::makeClip("mountain_music", 90.0f);
  music->loop = true;
  // Nothing here starts the music; the source is only made ready.
  music->playOnAwake = false;
  auto* master = manager->AddComponent<GameMaster1>();
  manager->AddComponent<ScoreManager>();
  HuntPlayer player = buildPlayer(e, ground.playerStart(1), ground.playerYaw(1));
  master->player = player.hitPoints;
  addAmbience(e, false);

  mountainPreyGroups(e, player.view, ground);
  mountainPanels(e, master);
  // GamePlayPanel is filled in by mountainPanels just above, so this call and the next cannot move
  // ahead of it.
  addTouchControls(master->GamePlayPanel.get(), player);
  addHuntFeedbackHud(e, master->GamePlayPanel->parent(), master->GamePlayPanel.get(), player, 92.0f);
}

void buildArena(eng::Engine& e) {
  daylight(e, {0.5f, 0.45f, 0.4f, 1.0f});
  const HuntGround ground = buildGround(e, "arena", 1);
  eng::GameObject* manager = object(e, "GameManager");
  auto* music = manager->AddComponent<eng::AudioSource>();
  music->clip = eng::makeClip("arena_music", 90.0f);
  music->loop = true;
  music->playOnAwake = false;
  auto* master = manager->AddComponent<GameMaster>();
  master->TimeLeft = 500.0f;
  manager->AddComponent<ScoreManager>();
  HuntPlayer player = buildPlayer(e, ground.playerStart(1), ground.playerYaw(1));
  // The same hit-point component that the mountain's manager takes in its field called player.
  master->PlayerHealth = player.hitPoints;
  master->StartPoint = object(e, "StartPoint", nullptr, ground.playerStart(1));
  // Prey of the arena's own, in no level group: the hunt is on until a wave is cleared (or the
  // prey are gone).
  eng::GameObject* prey = object(e, "Prey");
  CreatureModels models(e);
  // Three places, split by index in the loop below: 0 and 1 are dinosaurs, 2 is the deer.
  const std::vector<eng::Vec3> places = ground.preyPlaces(1, 3, false);
  for (int i = 0; i < 3; ++i) {
    if (i < 2)
      models.dino(prey, places[static_cast<std::size_t>(i)], player.view, i);
    else
      models.deer(prey, places[static_cast<std::size_t>(i)], player.view);
  }
  arenaPanels(e, master);
  auto* spawner = object(e, "WaveSpawner")->AddComponent<WaveSpawner>();
  const LevelSpot& spot = ground.spot(1);
  for (int i = 0; i < 4; ++i) {
    // A quarter turn per step puts the four points 30 away from the prey centre, at +x, +z, -x and
    // -z. For i = 1 the angle is 1.5707963 and the offset about (0, 30).
    const float angle = 1.5707963f * static_cast<float>(i);
    // Each point takes the ground height at its own spot, so the four may differ in height.
    const eng::Vec3 at = ground.groundPoint(spot.preyCentre + 30.0f * eng::Vec2(std::cos(angle), std::sin(angle)));
    spawner->spawnPoints.emplace_back(object(e, "SpawnPoint" + std::to_string(i + 1), nullptr, at + eng::Vec3(0.0f, 1.0f, 0.0f)));
  }
  // All three waves share this template, so a change to poacher() reaches every one of them.
  const WaveSpawner::EnemyTemplate enemy{"Poacher", poacher};
  spawner->waves = {{"First wave", enemy, 3, 1.0f}, {"Second wave", enemy, 5, 1.5f}, {"Third wave", enemy, 8, 2.0f}};
}

}  // namespace content
