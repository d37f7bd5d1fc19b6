// The weapon room: the eight weapon models on a turntable, their names, prices and four stat bars,
// the buy, advert, trial and play controls, the coin wallet and the loading overlay.
#include <string>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ScreenBuild.h"
#include "content/hunting/ViewRules.h"
#include "content/hunting/WeaponsInHand.h"
#include "economy/ScoreManager.h"
#include "platform/assets.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "shared/LocalizationImage.h"
#include "shell/LoadingSplash.h"
#include "weapons/GunRatate.h"
#include "weapons/WeaponSwitch.h"

namespace content {
namespace {

// How large the room shows each weapon (they are made at life size) and how far back its hand
// sits from the middle of the turntable.
struct Display {
  // The offset is in the model's life-size units, so weaponModel multiplies it by the scale before
  // using it. The pistol's 0.05 at scale 3.2 moves it back 0.16.
  float scale, back;
};
// Matches the exact name keys of huntingWeapons(), so a key renamed there silently loses its own
// framing here.
Display displayFor(const std::string& nameKey) {
  if (nameKey == "gun_pistol") return {3.2f, 0.05f};
  if (nameKey == "gun_smg") return {2.4f, 0.0f};
  if (nameKey == "gun_minigun" || nameKey == "gun_crossbow") return {2.0f, 0.15f};
  if (nameKey == "gun_launcher") return {1.6f, 0.1f};
  // The shotgun, the rifle and the sniper have no case of their own and end here, as does a newly
  // added weapon.
  return {1.7f, 0.15f};
}

// The weapon's own model, the one the hunt holds in hand, with the arms put away; boxes when it
// does not load.
eng::GameObject* weaponModel(eng::Engine& e, const WeaponEntry& entry, int index, eng::GameObject* table) {
  // Two objects on purpose: this one keeps its size and holds the place on the turntable, while
  // its child Look carries the display scale and the offset. Whatever moves this object takes both
  // along.
  eng::GameObject* model = object(e, "Weapon" + std::to_string(index), table, eng::Vec3(0.0f, 0.9f, 0.0f));
  const Display display = displayFor(entry.nameKey);
  // An object's own scale does not stretch its own local position, so the offset is scaled by hand
  // here.
  eng::GameObject* look = object(e, "Look", model, eng::Vec3(0.0f, 0.0f, -display.back * display.scale));
  look->transform().setLocalScale(eng::Vec3(display.scale));
  auto* skin = look->AddComponent<eng::SkinnedMeshRenderer>();
  if (skin->setModel(eng::assetPath(modelFileFor(entry.nameKey)))) {
    auto* clips = look->AddComponent<eng::Animation>();
    // The clips are read out of the model just loaded, which is why this runs after setModel has
    // succeeded. ClampForever holds the last pose once a clip has ended.
    clips->addClips(*skin->model(), eng::WrapMode::ClampForever);
    clips->clip = "display";
    clips->playAutomatically = true;
  } else {
    // The renderer has no model to draw, so it is switched off. The boxes hang on the parent
    // rather than on Look and so ignore the display scale; their sizes are final.
    skin->setEnabled(false);
    const eng::Vec4 steel{0.25f, 0.25f, 0.28f, 1.0f};
    const eng::Vec4 wood{0.45f, 0.28f, 0.12f, 1.0f};
    shape(e, "Stock", eng::PrimitiveShape::Box, eng::Vec3(0.0f, 0.0f, -0.5f), eng::Vec3(0.12f, 0.2f, 0.5f), wood, model);
    shape(e, "Body", eng::PrimitiveShape::Box, eng::Vec3(0.0f), eng::Vec3(0.15f, 0.22f, 0.6f), steel, model);
    // The barrel grows with the range bar while its rear end stays at 0.3, where the body ends.
    // The pistol's 0.30 gives a length of 0.7 centred at 0.65; the sniper's 0.95 gives 1.35
    // centred at 0.975.
    const float barrel = 0.4f + entry.rangeBar;
    shape(e, "Barrel", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, 0.05f, 0.3f + barrel / 2.0f),
          eng::Vec3(0.06f, 0.06f, barrel), steel, model);
  }
  model->AddComponent<GunRatate>();
  auto* animator = model->AddComponent<eng::Animator>();
  animator->addParameter("Exit", eng::AnimatorParameterType::Trigger);
  return model;
}

// The name becomes part of the path "Stats/<name>" by which weaponRoomViewRules finds the bar
// again, so both places must change together.
eng::Slider* statBar(eng::Engine& e, eng::GameObject* parent, const char* name, const char* caption) {
  eng::GameObject* o = panel(e, name, parent);
  localizedLabel(e, "Caption", o, caption);
  return o->AddComponent<eng::Slider>();
}

// What the weapon room's screen shows beyond its file: stat bars that only show, a Play button that
// looks disabled outside the modern modes, and the price and trial of a weapon not owned yet.
void weaponRoomViewRules(eng::Engine& e, eng::GameObject* canvas) {
  // Rows are looked up by path, and one that is missing or has no slider is passed over without a
  // message.
  for (const char* stat : {"Damage", "Range", "Power", "Ammo"})
    if (eng::GameObject* row = screenWidget(canvas, std::string("Stats/") + stat))
      if (auto* bar = row->GetComponent<eng::Slider>()) bar->interactable = false;
  auto* rules = canvas->GetComponent<ViewRules>();
  // Reuses rules already on the canvas, so that one component holds them all.
  if (!rules) rules = canvas->AddComponent<ViewRules>();
  const eng::ui::Theme& theme = screenTheme();
  if (eng::GameObject* play = screenWidget(canvas, "Controls/Play")) {
    rules->tint(
        play->GetComponent<eng::Image>(), play->GetComponentInChildren<eng::Text>(true),
        [&e] {
          // The mode is read inside the rule and not at build time, so a later change counts the
          // next time the rule runs. The rule changes colours and leaves the button's interactable
          // flag alone.
          const std::string mode = e.prefs().GetString(keys::mode);
          return mode == keys::modeModernDay || mode == keys::modeModernNight;
        },
        {theme.colour("primary"), theme.colour("onPrimary")}, {theme.colour("disabled"), theme.colour("onDisabled")});
  }
  // Owned is the switch for both rows below: the false makes them show while it is hidden, and
  // hide while it shows.
  eng::GameObject* owned = screenWidget(canvas, "Owned");
  rules->follow(screenWidget(canvas, "Price"), owned, false);
  rules->follow(screenWidget(canvas, "Controls/Try"), owned, false);
}

}  // namespace

// The order matters: the shop comes first because the buttons bind to it, then the widgets, then
// the screen layout, then the view rules that look widgets up by path, and last the hiding.
void buildInventory(eng::Engine& e) {
  // Framed so that the weapon turns left of the information plate.
  eng::GameObject* cam = object(e, "Main Camera", nullptr, eng::Vec3(1.2f, 1.2f, -3.0f));
  cam->setTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<eng::AudioListener>();
  eng::GameObject* sun = object(e, "Sun");
  sun->AddComponent<eng::Light>()->type = eng::LightType::Directional;
  sun->transform().setLocalEulerAngles(eng::Vec3(50.0f, -30.0f, 0.0f));
  shape(e, "Turntable", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f), eng::Vec3(1.5f, 0.1f, 1.5f), {0.3f, 0.3f, 0.3f, 1.0f});
  // The models stand on their own unscaled object, turned side-on to the camera.
  eng::GameObject* table = object(e, "Display", nullptr, eng::Vec3(0.0f, 0.0f, 0.0f));
  // The quarter turn lays the models' length, their local z, across the view, so the offset in
  // weaponModel shifts them sideways on screen.
  table->transform().setLocalEulerAngles(eng::Vec3(0.0f, 90.0f, 0.0f));

  eng::GameObject* canvas = panel(e, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* room = object(e, "WeaponRoom");
  auto* shop = room->AddComponent<WeaponSwitch>();
  std::vector<eng::GameObject*> hidden;

  const auto& weapons = huntingWeapons();
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
    const WeaponEntry& entry = weapons[static_cast<std::size_t>(i)];
    // These lists run in parallel: one index means the same weapon in each, so every pass must add
    // exactly one entry to all of them. Index 4 is the sniper with price 3000, damage 0.85 and
    // range 0.95.
    shop->weapon.emplace_back(weaponModel(e, entry, i, table));
    shop->prices.push_back(entry.price);
    shop->damagesValues.push_back(entry.damageBar);
    shop->rangeValues.push_back(entry.rangeBar);
    shop->powerValues.push_back(entry.powerBar);
    shop->ammoValues.push_back(entry.ammoBar);
    shop->gameObjectNames.push_back(entry.nameKey);
  }

  eng::GameObject* stats = panel(e, "Stats", canvas);
  shop->damageSlider = statBar(e, stats, "Damage", "room_damage");
  shop->rangeSlider = statBar(e, stats, "Range", "room_range");
  shop->powerSlider = statBar(e, stats, "Power", "room_power");
  shop->ammoSlider = statBar(e, stats, "Ammo", "room_ammo");
  shop->nameText = label(e, "WeaponName", canvas);
  // The clip is only registered here; this function does not start it.
  shop->nameText->gameObject()->AddComponent<eng::Animation>()->addClip("objName", 0.5f);
  shop->priceText = label(e, "Price", canvas);
  shop->ancientModeText = localizedLabel(e, "AncientModeText", canvas, "room_ancient_only");

  eng::GameObject* controls = panel(e, "Controls", canvas);
  // Operations are bound by name as strings, so the compiler does not notice when a WeaponSwitch
  // method is renamed and its button is not.
  button(e, "Next", controls, shop, "nextVehicle", {}, "room_next");
  button(e, "Previous", controls, shop, "preVehicle", {}, "room_previous");
  shop->buy = button(e, "Buy", controls, shop, "BuyObject", {}, "room_buy")->gameObject();
  shop->playButton = button(e, "Play", controls, shop, "Play", {}, "room_play")->gameObject();
  shop->freeBtn = button(e, "Free", controls, shop, "ClickFreeWeapon", {}, "room_free")->gameObject();
  button(e, "Try", controls, shop, "clickFreeUseWeapon", {}, "room_try");
  shop->addMoreBtn = button(e, "AddCoins", controls, shop, "AddCoins", {}, "room_add_coins")->gameObject();
  button(e, "Back", controls, shop, "back", {}, "menu_back");
  button(e, "Featured", controls, shop, "openInsert", {}, "menu_advert");
  button(e, "CheckOwned", controls, shop, "isHaveWeapon", {}, "room_owned");
  button(e, "MoreGames", controls, shop, "MoreGames", {}, "menu_more");
  button(e, "RateUs", controls, shop, "Rateus", {}, "menu_rate");
  button(e, "Advert", controls, shop, "ShowAd", {}, "menu_advert_slot");
  shop->Unloced = localizedLabel(e, "Owned", canvas, "room_owned")->gameObject();
  shop->lockButton = picture(e, "Lock", canvas, "lock")->gameObject();
  shop->NotEnough = localizedLabel(e, "NotEnough", canvas, "room_not_enough")->gameObject();
  eng::Image* ancientOnly = picture(e, "OnlyAncientMode", canvas, "ancient_only");
  auto* variants = ancientOnly->gameObject()->AddComponent<LocalizationImage>();  // a picture of words
  variants->zh = ancientOnly->sprite;
  variants->en = eng::makePicture("ancient_only_en");
  shop->onlyAncientMode = ancientOnly->gameObject();
  // The Owned label and the ancient-mode picture are left off this list, so the final loop does
  // not switch them off.
  hidden.push_back(shop->NotEnough.get());
  hidden.push_back(shop->lockButton.get());

  eng::GameObject* coins = panel(e, "Coins", canvas);
  auto* wallet = coins->AddComponent<ScoreManager>();
  wallet->scoreText = label(e, "CoinsText", coins, "0");

  eng::GameObject* overlay = picture(e, "LoadingSplash", canvas, "loading_bg1")->gameObject();
  overlay->AddComponent<LoadingSplash>();
  shop->loadingImg = picture(e, "LoadingBar", overlay, "loading_bar");
  shop->loadingImg->fillAmount = 0.0f;
  shop->loadingText = label(e, "LoadingText", overlay);
  shop->loadingSplash = overlay;
  // The bar and its text are children of the overlay and disappear with it, so they need no
  // entries of their own.
  hidden.push_back(overlay);

  buildScreen(canvas, "weapon_room");
  weaponRoomViewRules(e, canvas);
  for (eng::GameObject* o : hidden) o->SetActive(false);
}

}  // namespace content
