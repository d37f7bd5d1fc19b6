// Every hunting screen's layout on a landscape phone: the places of its widgets in units of the
// 1280 x 720 design, their looks, what is hidden when the screen opens, and the small view rules
// that keep one face of a choice on screen.
#include <memory>
#include <string>
#include <vector>

#include "content/hunting/PanelOpener.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ViewRules.h"
#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "shared/LocalizationManagers.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shell/ControllerType.h"
#include "shell/GraphicsHigh.h"
#include "shell/GraphicsLensFlares.h"
#include "shell/GraphicsLow.h"
#include "shell/GraphicsMedium.h"

namespace content {
namespace {

using layout::At;
using layout::Card;
using layout::inCard;
using layout::Look;
using layout::Place;
using Places = std::vector<Place>;
using namespace layout;  // the flags

void append(Places& to, const Places& more) { to.insert(to.end(), more.begin(), more.end()); }

// A lock icon (a shackle over a body) in a widget: at its top-right corner, inward by `inset`.
Places padlock(const std::string& widget, float inset, float size) {
  // The shackle is centred over the body and overlaps it by 0.22 of the size. With inset 8 and
  // size 36 the shackle is 20.16 wide, starts 15.92 from the right edge and runs from 8 to 29.6
  // down; the body runs from 21.68 to 44.
  const float shackle = size * 0.56f, body = size * 0.62f;
  return {{widget + "/LockShackle", At::TopRight, inset + (size - shackle) / 2.0f, inset, shackle, size * 0.6f, Look::LockMetal, Create},
          {widget + "/LockBody", At::TopRight, inset, inset + size - body, size, body, Look::LockMetal, Create}};
}

// The loading overlay: a picture over everything, a bar with its track and a caption.
Places loadingOverlay(const std::string& overlay, const std::string& caption, bool bar) {
  Places p{{overlay, At::Stretch, 0, 0, 0, 0, Look::ArtBackdrop},
           {overlay + "/" + caption, At::BottomCentre, 0, 104, 480, 36, Look::Body, Safe}};
  // With `bar` the track and the bar share one rectangle, so the fill runs exactly along its
  // track. Without it no track is made and the existing bar is hidden, leaving the picture and the
  // caption.
  if (bar) {
    p.push_back({overlay + "/LoadingTrack", At::BottomCentre, 0, 72, 800, 20, Look::Track, Create | First | Safe});
    p.push_back({overlay + "/LoadingBar", At::BottomCentre, 0, 72, 800, 20, Look::Fill, Safe});
  } else {
    p.push_back({overlay + "/LoadingBar", At::BottomCentre, 0, 72, 800, 20, Look::Fill, Hide | Safe});
  }
  return p;
}

// Null means either that the parent is missing or that the label is already there, so running a
// layout again does not make a second title. The callers here ignore the result and place the
// label later by its path.
eng::Text* titleLabel(eng::GameObject* parent, const char* name, const char* key) {
  if (!parent || parent->FindChild(name)) return nullptr;
  return localizedLabel(parent->engine(), name, parent, key);
}

// One ViewRules serves the whole canvas: the first caller adds it and the later ones append their
// rules to the same component.
ViewRules* viewRules(eng::GameObject* canvas) {
  if (auto* rules = canvas->GetComponent<ViewRules>()) return rules;
  return canvas->AddComponent<ViewRules>();
}

// The option buttons' two pictures as two faces: off a secondary face, on the pressed main-action
// face, so the chosen option stands out.
eng::PictureRef tinted(const char* name, unsigned rgb) {
  auto picture = std::make_shared<eng::Picture>();
  picture->name = name;
  // Each byte of the colour becomes a share of 255, red in the highest one: 0x35503F is 53, 80, 63
  // and gives about 0.21, 0.31, 0.25. The shift binds tighter than the mask, so no brackets are
  // needed.
  picture->tint = eng::Vec4(static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
                            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
  return picture;
}

// Walks only the panel's direct children, so an option nested deeper would keep its old picture.
void tintOptionPictures(eng::GameObject* options) {
  if (!options) return;
  const eng::PictureRef off = tinted("option_off", 0x35503F), on = tinted("option_on", 0xC96F17);
  for (eng::GameObject* o : options->children()) {
    auto* image = o->GetComponent<eng::Image>();
    // Options are recognised by the name of their picture, not by their own name; titles, sliders
    // and other children without that picture are passed over. The new off face carries the same
    // name, so a second run would match it again.
    if (!image || !image->sprite || image->sprite->name != "option_off") continue;
    image->sprite = off;
    // White leaves the face's colour to the picture's tint alone; a colour kept from the old look
    // would mix with it.
    image->color = eng::Vec4(1.0f);
    // The component that switches an option holds its own pressed picture, so the new one must be
    // handed to it, or a press would bring the old face back. An option carries whichever of these
    // components fits it, and the others are skipped.
    if (auto* c = o->GetComponent<ControllerType>()) c->enabledTexture = on;
    if (auto* c = o->GetComponent<GraphicsHigh>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsMedium>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsLow>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsLensFlares>()) c->onSprite = on;
  }
}

// ---- Start-up screens -------------------------------------------------------------------------

}  // namespace

// The canvas must exist: unlike the larger layouts below, this one does not test for null.
void layOutHealth(eng::GameObject* canvas) {
  layout::apply(canvas, {
                            {"health", At::Stretch, 0, 0, 0, 0, Look::ArtBackdrop},
                            {"health/NoticePlate", At::Centre, 0, 0, 560, 280, Look::Card, Create | First},
                            {"health/NoticeText", At::Centre, 0, 0, 470, 220, Look::Heading},
                        });
  // Set after the layout has been applied, so that 32 has the last word over any size the Heading
  // look gives.
  if (eng::GameObject* text = canvas->FindChild("health/NoticeText"))
    if (auto* t = text->GetComponent<eng::Text>()) t->fontSize = 32;
}

// The strip LoadPanel spans the design's full width of 1280, so the centre of its parts is the
// centre of the screen. The bar covers 72 to 92 units from the bottom and the caption starts at
// 104, 12 units above it. The canvas must not be null.
void layOutLoading(eng::GameObject* canvas) {
  layout::apply(canvas, {
                            {"LoadingBg", At::Stretch, 0, 0, 0, 0, Look::ArtBackdrop},
                            {"LoadPanel", At::BottomCentre, 0, 0, 1280, 200},
                            {"LoadPanel/LoadingTrack", At::BottomCentre, 0, 72, 800, 20, Look::Track, Create | First | Safe},
                            {"LoadPanel/LoadingBar", At::BottomCentre, 0, 72, 800, 20, Look::Fill},
                            {"LoadPanel/LoadingText", At::BottomCentre, 0, 104, 480, 36, Look::Body},
                        });
}

// ---- Main menu --------------------------------------------------------------------------------

namespace {

// The two arrays run in parallel: layOutMainMenu takes the title of a screen by the screen's
// index, so an entry added to one needs its partner at the same place in the other.
const char* const kLevelScreens[] = {"DayLevels", "NightLevels", "AncientLevels", "DesertLevels", "JungleLevels", "MountainLevels"};
const char* const kLevelTitles[] = {"mode_day", "mode_night", "mode_ancient", "mode_desert", "mode_jungle", "mode_mountain"};

// Screens differ in how a level is locked. With `lockOnTile` the lock is a child of its tile and
// covers it; otherwise it is a sibling in the same place and shows the level's number itself. The
// paths follow from that: "DayLevels/Level3/Locked3" against "JungleLevels/Locked3".
Places levelScreen(const std::string& screen, int levels, bool lockOnTile) {
  const Look backdrop = screen == "DayLevels" ? Look::DayBackdrop : screen == "NightLevels" ? Look::NightBackdrop : Look::Backdrop;
  Places p{{screen, At::Stretch, 0, 0, 0, 0, backdrop},
           {screen + "/Title", At::TopCentre, 0, 24, 480, 56, Look::Title},
           {screen + "/Back", At::TopLeft, 24, 24, 120, 56, Look::Secondary, Safe}};
  // Rows of five, centred: three rows for fifteen levels, two for ten.
  const int rows = (levels + 4) / 5;
  // Columns stand 192 apart, so tiles 168 wide leave gaps of 24, and rows stand 152 apart. Level 8
  // of fifteen is in row 1, column 2, which gives x 0 and y 16. Three rows have their centres at
  // -136, 16 and 168, two rows at -60 and 92, so both grids are centred 16 units below the middle,
  // clear of the title.
  for (int level = 1; level <= levels; ++level) {
    const int row = (level - 1) / 5;
    const float x = -384.0f + 192.0f * static_cast<float>((level - 1) % 5);
    const float y = (rows > 2 ? -136.0f : -60.0f) + 152.0f * static_cast<float>(row);
    const std::string tile = screen + "/Level" + std::to_string(level);
    p.push_back({tile, At::Centre, x, y, 168, 128, Look::Tile});
    // The first level gets no numbered lock. Only the night screen's first level is locked, by a
    // VideoLock that layOutMainMenu adds itself.
    if (level == 1) continue;
    const std::string name = "Locked" + std::to_string(level);
    if (lockOnTile) {
      // The lock lies on the tile and lets taps through to it (they offer the video).
      p.push_back({tile + "/" + name, At::Stretch, 0, 0, 0, 0, Look::Lock});
      append(p, padlock(tile + "/" + name, 8, 36));
    } else {
      // The lock takes the tile's place and keeps its number.
      const std::string lock = screen + "/" + name;
      p.push_back({lock, At::Centre, x, y, 168, 128, Look::SlotLock});
      p.push_back({lock + "/Number", At::Stretch, 10, 4, 0, 0, Look::LockedNumber});
      append(p, padlock(lock, 10, 32));
    }
  }
  // The day, night and ancient screens show a progress bar while loading; the desert, jungle and
  // mountain screens show only the picture and the caption.
  append(p, loadingOverlay(screen + "/LoadingSplash", "LoadingText", lockOnTile || screen == "AncientLevels"));
  return p;
}

// Watch and WatchAgain fill one slot, and WatchAgain starts hidden. Code that shows the second
// must hide the first, or they lie on top of each other.
Places unlockCard(const std::string& panel) {
  const Card card{560, 300};
  Places p = modal(panel, card);
  append(p, {inCard(card, panel + "/Offer", At::TopCentre, 0, 76, 480, 80, Look::Heading),
             inCard(card, panel + "/Watch", At::TopCentre, 0, 180, 360, 80, Look::Offer),
             inCard(card, panel + "/WatchAgain", At::TopCentre, 0, 180, 360, 80, Look::Offer, Hide),
             inCard(card, panel + "/BtnClose", At::TopRight, 16, 16, 104, 48, Look::Secondary)});
  return p;
}

// The sizes here are read together, since neighbours are kept apart by their numbers alone. Along
// the top left, Quit covers 24 to 136, Language 148 to 260 and Options 272 to 400, with 12 units
// between them; widening one means moving those after it.
Places mainScreen() {
  // The service buttons are all given x 0 on purpose: layOutMainMenu puts a LayoutRow on their
  // holder, and that spaces them. Entries with the Keep look and Hide only switch a widget off, so
  // their zero sizes do not matter.
  return {
      {"MainPanel", At::Stretch},
      {"MainPanel/Title", At::CentreLeft, 96, -208, 380, 72, Look::Display, Safe},
      {"MainPanel/Hint", At::CentreLeft, 96, -116, 380, 56, Look::Secondary, Safe},
      {"MainPanel/Hunt", At::CentreLeft, 96, -16, 380, 96, Look::Primary, Safe},
      {"MainPanel/QuickStart", At::CentreLeft, 96, 96, 380, 72, Look::Secondary, Safe},
      {"MainPanel/WeaponRoom", At::CentreLeft, 96, 184, 380, 72, Look::Secondary, Safe},
      {"MainPanel/Quit", At::TopLeft, 24, 24, 112, 56, Look::Secondary, Safe},
      {"MainPanel/Language", At::TopLeft, 148, 24, 112, 56, Look::Secondary, Safe},
      {"Options", At::TopLeft, 272, 24, 128, 56, Look::Secondary, Safe},
      {"Coins", At::TopRight, 24, 24, 220, 56, Look::Secondary, Safe},
      {"Coins/CoinIcon", At::CentreLeft, 16, 0, 28, 28, Look::CoinIcon, Create},
      {"Coins/CoinsText", At::CentreRight, 16, 0, 150, 44, Look::Coin},
      {"Gift", At::TopRight, 24, 96, 220, 56, Look::Offer, Safe},
      {"MainPanel/Featured", At::BottomRight, 24, 24, 168, 56, Look::Secondary, Safe},
      {"MainPanel/AdvertPlacement", At::BottomRight, 204, 24, 168, 56, Look::Secondary, Safe},
      // The first repeats the service row's privacy button; the other three do nothing.
      {"MainPanel/Privacy", At::TopLeft, 0, 0, 0, 0, Look::Keep, Hide},
      {"MainPanel/MoreGames", At::TopLeft, 0, 0, 0, 0, Look::Keep, Hide},
      {"MainPanel/MoreGame", At::TopLeft, 0, 0, 0, 0, Look::Keep, Hide},
      {"MainPanel/RateUs", At::TopLeft, 0, 0, 0, 0, Look::Keep, Hide},
      {"ServiceButtons", At::BottomLeft, 24, 28, 800, 48, Look::Keep, Safe},
      {"ServiceButtons/ServiceAge", At::CentreLeft, 0, 0, 48, 48},
      {"ServiceButtons/ServiceAge/img", At::Stretch, 0, 0, 0, 0, Look::Art},
      {"ServiceButtons/ServiceAge/Text", At::Stretch, 0, 0, 0, 0, Look::Caption},
      {"ServiceButtons/ServicePrivacy", At::CentreLeft, 0, 0, 112, 48, Look::Secondary},
      {"ServiceButtons/ServiceSupport", At::CentreLeft, 0, 0, 112, 48, Look::Secondary},
      {"ServiceButtons/ServiceMore", At::CentreLeft, 0, 0, 128, 48, Look::Secondary},
      {"ServiceButtons/ServiceLanguage", At::CentreLeft, 0, 0, 96, 48, Look::Secondary},
      {"ServiceButtons/ServiceAdvert", At::CentreLeft, 0, 0, 128, 48, Look::Secondary},
      {"ServiceButtons/ServiceExit", At::CentreLeft, 0, 0, 96, 48, Look::Secondary},
      {"SoundSwitches", At::Stretch},
      {"VolumeSwitch", At::Stretch},
      {"CheckConnection", At::Stretch, 0, 0, 0, 0, Look::Backdrop},
  };
}

// Gathers buttons that belong to the main panel and the coin plate into one dialog.
Places freeCoinOffer() {
  const Card card{560, 300};
  Places p{{"FreeCoinOffer", At::Stretch, 0, 0, 0, 0, Look::Scrim, Create}};
  append(p, modal("FreeCoinOffer", card));
  // The last field names a new parent. These four entries must stand before the card entries,
  // which already name the buttons by their new paths, such as "FreeCoinOffer/GetCoins".
  append(p, {{"MainPanel/FreeCoins", At::Centre, 0, 0, 0, 0, Look::Keep, None, "FreeCoinOffer"},
             {"Coins/GetCoins", At::Centre, 0, 0, 0, 0, Look::Keep, None, "FreeCoinOffer"},
             {"Coins/WatchYes", At::Centre, 0, 0, 0, 0, Look::Keep, None, "FreeCoinOffer"},
             {"Coins/WatchNo", At::Centre, 0, 0, 0, 0, Look::Keep, None, "FreeCoinOffer"},
             inCard(card, "FreeCoinOffer/Title", At::TopCentre, 0, 24, 280, 48, Look::Title),
             inCard(card, "FreeCoinOffer/FreeCoins", At::TopCentre, 0, 96, 400, 72, Look::Offer),
             inCard(card, "FreeCoinOffer/GetCoins", At::TopCentre, -108, 200, 200, 56, Look::Secondary),
             inCard(card, "FreeCoinOffer/WatchYes", At::TopCentre, 108, 200, 200, 56, Look::Secondary),
             // The same slot: shown once the first has been pressed.
             inCard(card, "FreeCoinOffer/WatchNo", At::TopCentre, 108, 200, 200, 56, Look::Secondary, Hide),
             inCard(card, "FreeCoinOffer/BtnClose", At::TopRight, 16, 16, 104, 48, Look::Secondary)});
  return p;
}

// Used by the menu and by the hunt, both with the path "RewardPanel". In the hunt the panel first
// has to be moved up to the canvas for that path to hold.
Places rewardCard(const std::string& panel) {
  const Card card{560, 300};
  Places p = modal(panel, card);
  append(p, {inCard(card, panel + "/Title", At::TopCentre, 0, 24, 280, 48, Look::Title),
             inCard(card, panel + "/DoubleCoins", At::TopCentre, 0, 100, 400, 72, Look::Offer),
             inCard(card, panel + "/Coins", At::TopCentre, 0, 196, 400, 56, Look::Secondary),
             inCard(card, panel + "/BtnClose", At::TopRight, 16, 16, 104, 48, Look::Secondary)});
  return p;
}

// The sound, music and volume switches come from two holders outside the panel, so their moves are
// listed before the entries that place them on the card.
Places optionsCard() {
  const Card card{760, 640};
  const std::string o = "OptionsPanel/";
  Places p = modal("OptionsPanel", card);
  // Button rows start every 72 units from 84: 60 for the button and 12 between. The three quality
  // buttons are 224 wide at -240, 0 and 240, leaving gaps of 16. A slider begins 280 from the
  // card's left edge (760 - 40 - 440), and its caption at -176 covers 104 to 264, ending 16 before
  // it. The language row ends at 624 of 640, so another row needs a taller card. VolumeOn and
  // VolumeOff share a slot, and neither is hidden here.
  append(p, {
                {"SoundSwitches/SoundButton", At::Centre, 0, 0, 0, 0, Look::Keep, None, "OptionsPanel"},
                {"SoundSwitches/MusicButton", At::Centre, 0, 0, 0, 0, Look::Keep, None, "OptionsPanel"},
                {"VolumeSwitch/VolumeOn", At::Centre, 0, 0, 0, 0, Look::Keep, None, "OptionsPanel"},
                {"VolumeSwitch/VolumeOff", At::Centre, 0, 0, 0, 0, Look::Keep, None, "OptionsPanel"},
                inCard(card, o + "Back", At::TopLeft, 24, 20, 112, 56, Look::Secondary),
                inCard(card, o + "Title", At::TopCentre, 0, 24, 320, 48, Look::Title),
                inCard(card, o + "option_keypad", At::TopCentre, -124, 84, 232, 60, Look::Secondary),
                inCard(card, o + "option_tilt", At::TopCentre, 124, 84, 232, 60, Look::Secondary),
                inCard(card, o + "High", At::TopCentre, -240, 156, 224, 60, Look::Secondary),
                inCard(card, o + "Medium", At::TopCentre, 0, 156, 224, 60, Look::Secondary),
                inCard(card, o + "Low", At::TopCentre, 240, 156, 224, 60, Look::Secondary),
                inCard(card, o + "LensFlares", At::TopCentre, -124, 228, 232, 60, Look::Secondary),
                inCard(card, o + "VolumeOn", At::TopCentre, 124, 228, 232, 60, Look::Secondary),
                inCard(card, o + "VolumeOff", At::TopCentre, 124, 228, 232, 60, Look::Secondary),
                inCard(card, o + "SoundButton", At::TopCentre, -124, 300, 232, 60, Look::Secondary),
                inCard(card, o + "MusicButton", At::TopCentre, 124, 300, 232, 60, Look::Secondary),
                // The look, sensitivity and effect-volume rows: a bar with its name at the left.
                inCard(card, o + "SensitivitySlider", At::TopRight, 40, 372, 440, 48),
                {o + "SensitivitySlider/Caption", At::CentreLeft, -176, 0, 160, 48, Look::Body},
                inCard(card, o + "EffectVolumeSlider", At::TopRight, 40, 436, 440, 48),
                {o + "EffectVolumeSlider/Caption", At::CentreLeft, -176, 0, 160, 48, Look::Body},
                inCard(card, o + "InvertLookToggle", At::TopRight, 40, 500, 440, 56, Look::Secondary),
                inCard(card, o + "LanguageDropdown", At::TopRight, 40, 568, 440, 56),
                {o + "LanguageDropdown/Caption", At::CentreLeft, -176, 0, 160, 56, Look::Body},
            });
  return p;
}

// Staying is the main action: No has the Primary look and Yes the Warning one. The two are 200
// wide at -116 and 116, which leaves 32 units between them against a slip of the finger.
Places quitCard() {
  const Card card{520, 280};
  Places p = modal("QuitDialog", card);
  append(p, {inCard(card, "QuitDialog/Question", At::TopCentre, 0, 40, 440, 72, Look::Heading),
             inCard(card, "QuitDialog/Yes", At::TopCentre, -116, 176, 200, 72, Look::Warning),
             inCard(card, "QuitDialog/No", At::TopCentre, 116, 176, 200, 72, Look::Primary)});
  return p;
}

// Places two groups of three mode cards in the same rectangle, with the map carousel to their
// right. The groups are meant to be seen in turn; this list hides neither, so it does not decide
// which comes first.
Places modeChoice() {
  const std::string m = "ModePanel/";
  // Cards 232 wide at 0, 256 and 512 fill the group's 744 units with gaps of 24. The group covers
  // -522 to 222 from the middle and the carousel 280 to 560. The locked and unlocked pictures of
  // an area are moved from Areas into its card and share one slot there. MapsCaption is moved onto
  // SwitchMaps, whose own text is hidden, so the button shows one caption.
  Places p{
      {"ModePanel", At::Stretch, 0, 0, 0, 0, Look::Backdrop},
      {m + "MapsBackground", At::Stretch, 0, 0, 0, 0, Look::ArtBackdrop, First},
      {m + "Title", At::TopCentre, 0, 24, 480, 56, Look::Title},
      {m + "Back", At::TopLeft, 24, 24, 120, 56, Look::Secondary, Safe},
      {m + "Jurassicday", At::Centre, -150, -8, 744, 300},
      {m + "Jurassicday/ModernDay", At::TopLeft, 0, 0, 232, 300, Look::Secondary},
      {m + "Jurassicday/ModernNight", At::TopLeft, 256, 0, 232, 300, Look::Secondary},
      {m + "Jurassicday/AncientEntry", At::TopLeft, 512, 0, 232, 300},
      {m + "Jurassicday/AncientEntry/Ancient", At::Stretch, 0, 0, 0, 0, Look::Secondary},
      {m + "Jurassicday/AncientEntry/ModeLock", At::Stretch, 0, 0, 0, 0, Look::SlotLock},
      {m + "Jurassicday/AncientEntry/ModeLock/OpenModeOffer", At::BottomCentre, 0, 16, 200, 64, Look::Secondary},
      {m + "JurassicNight", At::Centre, -150, -8, 744, 300},
      {m + "JurassicNight/Desert", At::TopLeft, 0, 0, 232, 300, Look::Secondary},
      {m + "JurassicNight/JungleMap", At::TopLeft, 256, 0, 232, 300, Look::Secondary},
      {m + "JurassicNight/MountainMap", At::TopLeft, 512, 0, 232, 300, Look::Secondary},
      {m + "Areas", At::Stretch},
      {m + "Areas/JungleLocked", At::TopCentre, 0, 12, 208, 176, Look::Art, None, m + "JurassicNight/JungleMap"},
      {m + "Areas/JungleUnlocked", At::TopCentre, 0, 12, 208, 176, Look::Art, None, m + "JurassicNight/JungleMap"},
      {m + "Areas/MountLocked", At::TopCentre, 0, 12, 208, 176, Look::Art, None, m + "JurassicNight/MountainMap"},
      {m + "Areas/MountUnlocked", At::TopCentre, 0, 12, 208, 176, Look::Art, None, m + "JurassicNight/MountainMap"},
      {m + "MapCarousel", At::Centre, 420, -8, 280, 300, Look::Plate},
      {m + "MapCarousel/map_forest", At::TopCentre, 0, 12, 256, 176, Look::Art},
      {m + "MapCarousel/map_plain", At::TopCentre, 0, 12, 256, 176, Look::Art, Hide},
      {m + "MapCarousel/map_snow", At::TopCentre, 0, 12, 256, 176, Look::Art, Hide},
      {m + "MapCarousel/Reward", At::TopRight, 8, 8, 56, 56, Look::Art},
      {m + "MapCarousel/PlainCaption", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {m + "MapCarousel/Plain", At::BottomCentre, 0, 16, 256, 64, Look::Secondary},
      {m + "SwitchMaps", At::BottomCentre, 0, 40, 320, 72, Look::Secondary, Safe},
      {m + "SwitchMaps/Text", At::Stretch, 0, 0, 0, 0, Look::Keep, Hide},
      {m + "MapsCaption", At::Stretch, 16, 4, 0, 0, Look::Heading, None, m + "SwitchMaps"},
  };
  // The mode cards' captions sit at the bottom, under an art window.
  for (const char* card : {"Jurassicday/ModernDay", "Jurassicday/ModernNight", "Jurassicday/AncientEntry/Ancient", "JurassicNight/Desert",
                           "JurassicNight/JungleMap", "JurassicNight/MountainMap"}) {
    // In a card 300 tall the art covers 12 to 188 and the caption 236 to 284, so they cannot meet.
    // The ancient card is named through AncientEntry, because its lock is a sibling of the button
    // and not its child.
    p.push_back({m + card + "/Text", At::BottomCentre, 0, 16, 208, 48, Look::Heading});
    // The jungle and mountain cards get this art as well, in the same rectangle as the area
    // pictures moved into them.
    p.push_back({m + card + "/Art", At::TopCentre, 0, 12, 208, 176, Look::Art, Create | First});
  }
  p.push_back({m + "Jurassicday/AncientEntry/ModeLock/OpenModeOffer/Text", At::Stretch, 10, 4, 0, 0, Look::Heading});
  // An inset of 84 centres the lock across the card, since 84 + 64 + 84 is 232. It is the distance
  // from the top as well, so the lock covers 84 to 148 and stays above the offer button at the
  // bottom.
  append(p, padlock(m + "Jurassicday/AncientEntry/ModeLock", 84, 64));
  return p;
}

}  // namespace

// Works in a fixed order: first the missing widgets are made, then all places are gathered and
// applied at once, and last come the steps that need the finished tree.
void layOutMainMenu(eng::GameObject* canvas) {
  if (!canvas) return;
  eng::Engine& e = canvas->engine();
  // Widgets this layout adds: the level screens' titles, the cards' titles, the coin offer's card
  // and its close button, and the numbers of the tiles in locked slots.
  for (std::size_t i = 0; i < std::size(kLevelScreens); ++i) titleLabel(canvas->FindChild(kLevelScreens[i]), "Title", kLevelTitles[i]);
  // These labels have to exist before the places are applied, because their entries lack the
  // Create flag.
  titleLabel(canvas->FindChild("RewardPanel"), "Title", "menu_gift");
  titleLabel(canvas->FindChild("OptionsPanel"), "Title", "menu_options");
  auto* opener = canvas->GetComponent<PanelOpener>();
  // The test keeps a second run from building the dialog and its bindings again.
  if (!canvas->FindChild("FreeCoinOffer")) {
    eng::GameObject* offer = panel(e, "FreeCoinOffer", canvas);
    titleLabel(offer, "Title", "menu_coins");
    // The dialog itself is the argument of Close, and of Open on the coin plate below, so one
    // PanelOpener on the canvas can serve any panel.
    button(e, "BtnClose", offer, opener, "Close", eng::Arg(offer), "close");
    // The coin plate becomes a button that opens the dialog, unless it already has a button with a
    // task of its own.
    if (eng::GameObject* coins = canvas->FindChild("Coins"); coins && !coins->GetComponent<eng::Button>())
      coins->AddComponent<eng::Button>()->addBinding(opener, "Open", eng::Arg(offer));
  }
  // Only these screens put a lock in the tile's place and so need a number on it. The count runs
  // to 15 for all four, and a screen of ten levels just has no lock object to find beyond its
  // tenth.
  for (const char* screen : {"AncientLevels", "DesertLevels", "JungleLevels", "MountainLevels"})
    if (eng::GameObject* s = canvas->FindChild(screen))
      for (int level = 2; level <= 15; ++level)
        if (eng::GameObject* lock = s->FindChild("Locked" + std::to_string(level)); lock && !lock->FindChild("Number"))
          label(e, "Number", lock, std::to_string(level));

  // Later entries may rely on earlier ones, since some move a widget and others then name it by
  // its new path. Entries that belong together should stay in their order when this is changed.
  Places places = mainScreen();
  append(places, modeChoice());
  // The level count must agree with the screen's objects, and the flag with how its locks are
  // nested: true looks for them inside the tiles, false beside them.
  append(places, levelScreen("DayLevels", 15, true));
  append(places, levelScreen("NightLevels", 15, true));
  append(places, levelScreen("AncientLevels", 15, false));
  append(places, levelScreen("DesertLevels", 10, false));
  append(places, levelScreen("JungleLevels", 10, false));
  append(places, levelScreen("MountainLevels", 10, false));
  // The day and night screens alone offer to unlock everything at once and have a Featured button.
  for (const char* modern : {"DayLevels", "NightLevels"}) {
    const std::string s = modern;
    places.push_back({s + "/UnlockAll", At::BottomCentre, 0, 24, 320, 64, Look::Offer, Safe});
    places.push_back({s + "/Featured", At::BottomRight, 24, 24, 168, 56, Look::Secondary, Safe});
  }
  // Made here for every player; the rule near the end of this method shows or hides it by the
  // saved state.
  places.push_back({"NightLevels/Level1/VideoLock", At::Stretch, 0, 0, 0, 0, Look::Lock, Create});
  places.push_back({"NightLevels/Level1/VideoLock/Badge", At::TopRight, 8, 8, 32, 32, Look::CoinIcon, Create});
  append(places, unlockCard("DayLevels/DayUnlockPanel"));
  append(places, unlockCard("NightLevels/NightUnlockPanel"));
  append(places, unlockCard("ModeUnlockPanel"));
  append(places, rewardCard("RewardPanel"));
  append(places, freeCoinOffer());
  append(places, optionsCard());
  append(places, quitCard());
  append(places, loadingOverlay("LoadingSplash", "LoadingText", false));
  // Each level screen's loading overlay covers its own unlock card too.
  for (const char* screen : kLevelScreens) places.push_back({std::string(screen) + "/LoadingSplash", At::Stretch, 0, 0, 0, 0, Look::ArtBackdrop, Last});
  layout::apply(canvas, places,
                {"MainPanel", "SoundSwitches", "VolumeSwitch", "ServiceButtons", "Coins", "Gift", "Options", "ModePanel", "DayLevels",
                 "NightLevels", "AncientLevels", "DesertLevels", "JungleLevels", "MountainLevels", "ModeUnlockPanel", "RewardPanel",
                 "FreeCoinOffer", "OptionsPanel", "QuitDialog", "CheckConnection", "LoadingSplash"});
  // Comes after the places, which gave the buttons their sizes but left them all at the row's
  // start.
  if (eng::GameObject* row = canvas->FindChild("ServiceButtons")) row->AddComponent<eng::LayoutRow>();
  // By now the sound and volume switches have been moved into the panel, so the walk over its
  // children reaches them too.
  tintOptionPictures(canvas->FindChild("OptionsPanel"));
  // The dialog starts closed and waits for a press on the coin plate.
  if (eng::GameObject* offer = canvas->FindChild("FreeCoinOffer")) offer->SetActive(false);

  // The first night level opens through a video: until then it looks locked and shows the badge.
  if (eng::GameObject* first = canvas->FindChild("NightLevels/Level1")) {
    eng::Engine& e = canvas->engine();
    // The key is worked out once and copied into the rule, while the saved value is read again
    // each time the rule is asked. The lock therefore goes when the value becomes 1, without
    // building the menu again; any other value keeps it.
    const std::string key = keys::levelKey(keys::MMLN, 1);
    // The engine is held by reference, so it must outlive the canvas and its rules.
    viewRules(canvas)->add(first->FindChild("VideoLock"), [&e, key] { return e.prefs().GetInt(key) != 1; });
  }
  // The test advert button only in the bridge's test mode.
  if (eng::GameObject* advert = canvas->FindChild("ServiceButtons/ServiceAdvert"))
    viewRules(canvas)->hideUnless(advert, [] { return Constant::get() && Constant::get()->isTest; });
}

// ---- Weapon room ------------------------------------------------------------------------------

namespace {

// A place on the weapon room's information plate (centre-right, 40 from the edge, 48 below the
// middle, 440 x 560), given from the plate's top-left corner.
Place onPlate(const std::string& path, float x, float y, float w, float h, Look look = Look::Keep, unsigned flags = None) {
  constexpr float kPlateW = 440.0f, kPlateH = 560.0f, kRight = 40.0f, kDown = 48.0f;
  // The right-hand anchor measures to a widget's right edge and vertical middle, so the left and
  // top distances are turned round. The price, at 24, 84 and 240 x 40, gets 40 + (440 - 24 - 240)
  // = 216 from the right and 48 - 280 + 84 + 20 = -128, which is 128 above the screen's middle.
  // The plate itself, at 0, 0, comes out at 40 and 48.
  return {path, At::CentreRight, kRight + (kPlateW - x - w), kDown - kPlateH / 2.0f + y + h / 2.0f, w, h, look, flags};
}

}  // namespace

// The plate is only a backdrop: the texts and buttons on it stay children of their own holders and
// are merely placed over it.
void layOutInventory(eng::GameObject* canvas) {
  if (!canvas) return;
  // Controls and Stats stretch over the whole canvas, so an offset from the right edge means the
  // same inside them as outside; with a smaller holder the onPlate places would shift. Several
  // widgets share a slot because they are not meant to show together: Price and Owned,
  // AncientModeText and NotEnough, Buy and Play, Try and Free. Next ends at 144 from the middle,
  // 16 before the plate begins at 160.
  Places p{
      onPlate("InfoPlate", 0, 0, 440, 560, Look::Card, Create | First),
      {"Controls", At::Stretch},
      {"Controls/Back", At::TopLeft, 24, 24, 120, 56, Look::Secondary, Safe},
      {"Controls/Featured", At::TopRight, 452, 24, 168, 56, Look::Secondary, Safe},
      {"Controls/AddCoins", At::TopRight, 256, 24, 180, 56, Look::Offer, Safe},
      {"Coins", At::TopRight, 24, 24, 220, 56, Look::Plate, Safe},
      {"Coins/CoinIcon", At::CentreLeft, 16, 0, 28, 28, Look::CoinIcon, Create},
      {"Coins/CoinsText", At::CentreRight, 16, 0, 150, 44, Look::Coin},
      {"Controls/Previous", At::Centre, -544, 0, 128, 128, Look::Secondary},
      {"Controls/Next", At::Centre, 80, 0, 128, 128, Look::Secondary},
      {"Lock", At::Centre, -244, 0, 96, 96, Look::Art, Hide},
      {"OnlyAncientMode", At::Centre, -244, -200, 280, 56, Look::Art, Hide},
      onPlate("WeaponName", 24, 24, 392, 48, Look::Heading, Left),
      onPlate("Price", 24, 84, 240, 40, Look::Coin, Left),
      onPlate("Owned", 24, 84, 140, 40, Look::Body, Left),
      onPlate("AncientModeText", 24, 324, 392, 32, Look::Alert, Left),
      onPlate("NotEnough", 24, 324, 392, 32, Look::Alert, Left),
      onPlate("Controls/Buy", 24, 384, 392, 72, Look::Primary),
      onPlate("Controls/Play", 24, 384, 392, 72, Look::Primary),
      onPlate("Controls/Try", 24, 472, 392, 64, Look::Offer),
      onPlate("Controls/Free", 24, 472, 392, 64, Look::Offer, Hide),
      {"Controls/UseNow", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {"Controls/CheckOwned", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {"Controls/MoreGames", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {"Controls/RateUs", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {"Controls/Advert", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
      {"Stats", At::Stretch},
  };
  // The names are used twice, for the places here and for the sliders below, and must match the
  // children of Stats.
  const char* stats[] = {"Damage", "Range", "Power", "Ammo"};
  for (int i = 0; i < 4; ++i) {
    // The bar at the right of its row, the stat's name beside it at the left.
    const std::string row = std::string("Stats/") + stats[i];
    // Each row is 32 tall, the height of its caption, with 12 between rows; adding 9 centres the
    // bar of 14 in it. Power, at index 2, gets 144 + 88 + 9 = 241. The last row ends at 308, above
    // the warnings at 324.
    p.push_back(onPlate(row, 136, 144.0f + 44.0f * static_cast<float>(i) + 9.0f, 280, 14));
    // Counted from the bar's left edge at 136, so the caption starts at 24, in line with the
    // plate's other texts, and ends 16 before the bar.
    p.push_back({row + "/Caption", At::CentreLeft, -112, 0, 96, 32, Look::Caption, Left});
  }
  append(p, loadingOverlay("LoadingSplash", "LoadingText", true));
  layout::apply(canvas, p, {"InfoPlate", "Stats", "WeaponName", "Price", "Owned", "AncientModeText", "NotEnough", "Controls", "Coins",
                            "Lock", "OnlyAncientMode", "LoadingSplash"});
  // The bars are sliders that only display a value; left interactable, a drag would change what
  // they show.
  for (const char* stat : stats)
    if (eng::GameObject* row = canvas->FindChild(std::string("Stats/") + stat))
      if (auto* bar = row->GetComponent<eng::Slider>()) bar->interactable = false;
  // Play starts a hunt only in the modern modes; elsewhere it looks disabled.
  if (eng::GameObject* play = canvas->FindChild("Controls/Play")) {
    eng::Engine& e = canvas->engine();
    // The rule is given the image, the caption and two pairs of colours, but not the button, so it
    // changes the look and does not stop a press. The saved mode is read each time, so the look
    // follows a change of mode.
    viewRules(canvas)->tint(
        play->GetComponent<eng::Image>(), play->GetComponentInChildren<eng::Text>(true),
        [&e] {
          const std::string mode = e.prefs().GetString(keys::mode);
          return mode == keys::modeModernDay || mode == keys::modeModernNight;
        },
        {layout::kPrimaryFace, layout::kOnPrimaryText}, {layout::kDisabledFace, layout::kOnDisabledText});
  }
  // The price and the trial belong to a weapon not owned yet.
  eng::GameObject* owned = canvas->FindChild("Owned");
  // The last argument turns the rule round: these two show while Owned does not. Price and Owned
  // start at the same point of the plate, so without the rule their texts would overlap.
  viewRules(canvas)->follow(canvas->FindChild("Price"), owned, false);
  viewRules(canvas)->follow(canvas->FindChild("Controls/Try"), owned, false);
}

// ---- Hunts ------------------------------------------------------------------------------------

namespace {

// The coin balance on a result card: the caption and a copy of the HUD's balance (or, where the
// HUD shows none, the wallet's).
void coinSummary(eng::GameObject* canvas, eng::GameObject* panelObject, eng::Text* balance) {
  // Leaves early when the card is missing or already has its line, so a repeated layout adds
  // neither a second line nor a second rule.
  if (!panelObject || panelObject->FindChild("CoinSummary")) return;
  eng::Engine& e = canvas->engine();
  eng::GameObject* row = panel(e, "CoinSummary", panelObject);
  localizedLabel(e, "Caption", row, "hunt_coins");
  // The starting text only bridges the time until the rule below first runs.
  eng::Text* value = label(e, "Value", row, balance ? balance->text : "0");
  if (balance) {
    // With a balance on the HUD the card repeats its text, so the two cannot disagree.
    viewRules(canvas)->copyText(value, balance);
  } else {
    // The wallet is looked up each time instead of being kept, since it may not exist while the
    // scene is being built; until it does, the line shows 0.
    viewRules(canvas)->showText(value, [] {
      ScoreManager* wallet = ScoreManager::Instance();
      return std::to_string(wallet ? wallet->score : 0);
    });
  }
}

// Why the hunt was lost, in the HUD's own words: "Health 0", or "Time 00:00" when the clock ran
// out while prey remained. After a time-out reviving would fall straight back (the clock is not
// refilled), so the revive and heal offers give way to Restart.
void lossReason(eng::GameObject* canvas) {
  eng::GameObject* over = canvas->FindChild("GameOverPanel");
  // A Reason that is already there means the rules were added too, so nothing is repeated.
  if (!over || over->FindChild("Reason")) return;
  eng::Engine& e = canvas->engine();
  // A plain label, because a localized one follows a single key and this text changes between two.
  eng::Text* reason = label(e, "Reason", over);
  // The level manager is found once it has woken (the scene is still being built here).
  auto master = std::make_shared<eng::Ref<GameMaster>>();
  auto timedOut = [&e, master] {
    // The pointer is shared by all copies of the lambda, so one successful search serves the text
    // and both offers. Until the search succeeds it is tried again at each call, and the loss
    // counts as one of health.
    if (!*master) *master = e.FindObjectOfType<GameMaster>();
    return *master && (*master)->TimeLeft <= 0.0f;
  };
  viewRules(canvas)->showText(reason, [timedOut] {
    const LocalizationManagers* words = LocalizationManagers::GetInstance();
    // When the string table or the key is missing the caption is empty and only the figure is
    // left.
    const std::string caption = words ? words->GetValue(timedOut() ? "hunt_time" : "hunt_health").value_or("") : "";
    return caption + (timedOut() ? " 00:00" : " 0");
  });
  // The places of the other buttons are fixed, so when these two vanish their slots stay empty and
  // Restart does not move up.
  for (const char* offer : {"Revive", "Heal"})
    if (eng::GameObject* o = over->FindChild(offer)) viewRules(canvas)->hideUnless(o, [timedOut] { return !timedOut(); });
}

// The coin line of a result card: its caption at the left, the balance at the right.
Places coinSummaryPlaces(const Card& card, const std::string& panelPath, float y, float x = 0.0f, float w = 320.0f) {
  // The caption takes 45 and the value 50 hundredths of the width, which leaves a gap of 5 between
  // them: 144, 160 and 16 units at the usual 320, or 99, 110 and 11 on the narrower line of 220.
  return {inCard(card, panelPath + "/CoinSummary", At::TopCentre, x, y, w, 40),
          {panelPath + "/CoinSummary/Caption", At::CentreLeft, 0, 0, w * 0.45f, 40, Look::Body},
          {panelPath + "/CoinSummary/Value", At::CentreRight, 0, 0, w * 0.5f, 40, Look::Coin, Left}};
}

}  // namespace

// Adds the labels and their rules first and the places afterwards, because the place entries
// expect those labels to exist.
void layOutHunt(eng::GameObject* canvas) {
  if (!canvas) return;
  // A HUD without a coin text gives a null balance, and the summaries then read the wallet.
  eng::GameObject* coinsText = canvas->FindChild("GamePlayPanel/Coins/CoinsText");
  eng::Text* balance = coinsText ? coinsText->GetComponent<eng::Text>() : nullptr;
  for (const char* name : {"PausePanel", "GameOverPanel", "LevelCompletPanel"}) coinSummary(canvas, canvas->FindChild(name), balance);
  if (eng::GameObject* coins = canvas->FindChild("GamePlayPanel/Coins")) titleLabel(coins, "Caption", "hunt_coins");
  lossReason(canvas);
  // The offer is still inside the result panel here; it moves up to the canvas only when the
  // places are applied, so its old path is the right one at this point.
  if (eng::GameObject* offer = canvas->FindChild("LevelCompletPanel/RewardPanel")) titleLabel(offer, "Title", "menu_gift");

  const std::string g = "GamePlayPanel/";
  // The crosshair is moved into the HUD panel before its Edge is named by the new path. On the
  // status plate, 400 wide, the time covers -190 to -10 and the prey count 10 to 190, so neither
  // reaches the other. The three weapon offers stand 68 apart and end at 192, the full height of
  // their holder.
  Places p{
      {"GamePlayPanel", At::Stretch},
      {g + "StatusPlate", At::TopCentre, 0, 12, 400, 76, Look::Plate, Create | First},
      {"Crosshair", At::Centre, 0, 0, 48, 48, Look::Crosshair, None, "GamePlayPanel"},
      {g + "Crosshair/Edge", At::Stretch, 3, 3, 0, 0, Look::CrosshairEdge, Create},
      {g + "HealthImage", At::TopLeft, 24, 24, 44, 44, Look::Heart, Safe},
      {g + "HealthCaption", At::TopLeft, 76, 20, 120, 22, Look::Caption, Safe | Left},
      {g + "HealthText", At::TopLeft, 76, 42, 120, 36, Look::Value, Safe | Left},
      {g + "Heal", At::TopLeft, 24, 92, 300, 56, Look::Offer, Safe},
      {g + "TimeCaption", At::TopCentre, -100, 18, 180, 22, Look::Caption},
      {g + "Timer", At::TopCentre, -100, 40, 180, 44, Look::Title},
      {g + "PreyCaption", At::TopCentre, 100, 18, 180, 22, Look::Caption},
      {g + "EnemyLeft", At::TopCentre, 100, 40, 180, 44, Look::Title},
      {g + "Coins", At::TopRight, 160, 24, 200, 56, Look::Plate, Safe},
      {g + "Coins/Caption", At::CentreLeft, 12, 0, 64, 40, Look::Caption, Left},
      {g + "Coins/CoinsText", At::CentreRight, 12, 0, 112, 44, Look::Coin},
      {g + "Pause", At::TopRight, 24, 24, 120, 56, Look::Secondary, Safe},
      {g + "WeaponOffers", At::TopRight, 24, 104, 240, 192, Look::Keep, Safe},
      {g + "WeaponOffers/Weapon7", At::TopLeft, 0, 0, 240, 56, Look::Offer},
      {g + "WeaponOffers/Weapon6", At::TopLeft, 0, 68, 240, 56, Look::Offer},
      {g + "WeaponOffers/Weapon5", At::TopLeft, 0, 136, 240, 56, Look::Offer},
      {g + "GrenadeButton", At::BottomRight, 232, 176, 88, 88, Look::Secondary, Safe},
      {g + "GrenadeButton/Caption", At::BottomCentre, 0, 4, 80, 28, Look::Caption},
      {"ToWeaponRoom", At::TopCentre, 0, 104, 480, 168, Look::Card},
      {"ToWeaponRoom/Question", At::TopCentre, 0, 20, 440, 40, Look::Heading},
      {"ToWeaponRoom/Yes", At::TopCentre, -108, 84, 200, 64, Look::Secondary},
      {"ToWeaponRoom/No", At::TopCentre, 108, 84, 200, 64, Look::Primary},
  };
  // These texts are read over the running hunt, and the health ones have no plate behind them, so
  // an outline sets them off from the scene.
  for (const char* text : {"HealthCaption", "HealthText", "TimeCaption", "Timer", "PreyCaption", "EnemyLeft"})
    if (eng::GameObject* o = canvas->FindChild(g + text))
      if (auto* t = o->GetComponent<eng::Text>()) t->outline = true;

  // The buttons fill the card from 132 to 448 of 480. Settings and SettingsBack share the lowest
  // slot, and the second starts hidden.
  const Card pause{520, 480};
  append(p, modal("PausePanel", pause));
  append(p, {inCard(pause, "PausePanel/Title", At::TopCentre, 0, 28, 400, 48, Look::Title)});
  append(p, coinSummaryPlaces(pause, "PausePanel", 80));
  append(p, {inCard(pause, "PausePanel/Resume", At::TopCentre, 0, 132, 400, 80, Look::Primary),
             inCard(pause, "PausePanel/Restart", At::TopCentre, 0, 228, 400, 64, Look::Secondary),
             inCard(pause, "PausePanel/Menu", At::TopCentre, 0, 308, 400, 64, Look::Secondary),
             inCard(pause, "PausePanel/Settings", At::TopCentre, 0, 392, 400, 56, Look::Secondary),
             inCard(pause, "PausePanel/SettingsBack", At::TopCentre, 0, 392, 400, 56, Look::Secondary, Hide)});

  // One row holds both the reason and the coins: the reason covers -240 to -20 from the middle,
  // the coins 10 to 230.
  const Card over{600, 508};
  append(p, modal("GameOverPanel", over));
  append(p, {inCard(over, "GameOverPanel/Title", At::TopCentre, 0, 28, 480, 60, Look::FailDisplay)});
  append(p, {inCard(over, "GameOverPanel/Reason", At::TopCentre, -130, 96, 220, 40, Look::Alert)});
  // Moved right and narrowed from the usual 320 to 220 to make room for the reason at its left.
  append(p, coinSummaryPlaces(over, "GameOverPanel", 96, 120, 220));
  // Restart and Menu, 212 wide at -114 and 114, cover -220 to 220, so together they are as wide as
  // the buttons above them.
  append(p, {inCard(over, "GameOverPanel/Revive", At::TopCentre, 0, 156, 440, 80, Look::Primary),
             inCard(over, "GameOverPanel/Heal", At::TopCentre, 0, 252, 440, 64, Look::Offer),
             inCard(over, "GameOverPanel/NewGun", At::TopCentre, 0, 332, 440, 64, Look::Offer),
             inCard(over, "GameOverPanel/Restart", At::TopCentre, -114, 412, 212, 64, Look::Secondary),
             inCard(over, "GameOverPanel/Menu", At::TopCentre, 114, 412, 212, 64, Look::Secondary),
             {"GameOverPanel/BackBtn", At::TopLeft, 24, 24, 120, 56, Look::Secondary, Safe}});

  // The tallest of the hunt's cards. Its rows end at 572 of 600, so a further button needs a
  // taller card.
  const Card won{640, 600};
  const std::string w = "LevelCompletPanel/";
  append(p, modal("LevelCompletPanel", won));
  append(p, {inCard(won, w + "Title", At::TopCentre, 0, 28, 480, 60, Look::GoldDisplay)});
  // The line ends at 136, 8 units above the result box.
  append(p, coinSummaryPlaces(won, "LevelCompletPanel", 96));
  // The result box: its plate, and the hunt's coins on it (the win caption repeats the title).
  append(p, {inCard(won, w + "ResultBox", At::TopCentre, 0, 144, 360, 96, Look::Plate),
             {w + "ResultBox/Platform", At::Stretch},
             {w + "ResultBox/WinLabel", At::Stretch},
             {w + "ResultBox/WinLabel/Caption", At::TopCentre, 0, 0, 0, 0, Look::Keep, Hide},
             {w + "ResultBox/WinLabel/Total", At::Centre, 0, 0, 280, 56, Look::Coin},
             {w + "ResultBox/LooseLabel", At::Centre, 0, 0, 280, 56, Look::Alert},
             inCard(won, w + "Next", At::TopCentre, 0, 252, 440, 80, Look::Primary),
             inCard(won, w + "NextReward", At::TopCentre, 0, 348, 440, 64, Look::Offer),
             inCard(won, w + "NewGun", At::TopCentre, 0, 428, 440, 64, Look::Offer),
             inCard(won, w + "Restart", At::TopCentre, -114, 508, 212, 64, Look::Secondary),
             inCard(won, w + "Menu", At::TopCentre, 114, 508, 212, 64, Look::Secondary),
             {w + "Gift", At::TopRight, 24, 24, 200, 56, Look::Offer, Safe},
             {w + "BackBtn_1", At::TopLeft, 24, 24, 120, 56, Look::Secondary, Safe},
             // They only put normal time back, which this panel already has.
             {w + "TapToContinue", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
             {w + "Continue", At::Centre, 0, 0, 0, 0, Look::Keep, Hide},
             {w + "RewardPanel", At::Stretch, 0, 0, 0, 0, Look::Scrim, None, "/"}});
  // Has to follow the entries above: the last of them takes the panel out of the result panel and
  // puts it directly under the canvas, where this path finds it.
  append(p, rewardCard("RewardPanel"));

  p.push_back({"CrossPromo", At::CentreRight, 64, 0, 200, 260, Look::Card, Safe});
  // The three games fill the same plate, one over another; this list gives each the same place and
  // hides none.
  for (int i = 1; i <= 3; ++i) {
    const std::string game = "CrossPromo/Game" + std::to_string(i);
    p.push_back({game, At::Stretch, 12, 12, 0, 0, Look::Art});
    p.push_back({game + "/Caption", At::BottomCentre, 0, 8, 152, 48, Look::Heading});
  }
  // The hunt's caption is called Caption and not LoadingText as in the menu, which is why its name
  // is passed in.
  append(p, loadingOverlay("LoadingSplash", "Caption", false));
  layout::apply(canvas, p,
                {"GamePlayPanel", "FeedbackHud", "PausePanel", "GameOverPanel", "LevelCompletPanel", "CrossPromo", "RewardPanel", "ToWeaponRoom",
                 "LoadingSplash"});
}

// The arena's screens are the hunt's without its offers; it promotes no other game, so its
// cross-promotion block stays an empty, invisible holder.
void layOutArena(eng::GameObject* canvas) {
  if (!canvas) return;
  // The whole hunt layout runs first, because it paints the plate that is cleared below.
  layOutHunt(canvas);
  if (eng::GameObject* promo = canvas->FindChild("CrossPromo"); promo && promo->children().empty())
    if (auto* plate = promo->GetComponent<eng::Image>()) {
      // Zero in all four parts makes the plate fully transparent. A block that has children keeps
      // its look, as the test above asks for an empty one.
      plate->color = eng::Vec4(0.0f);
      // An invisible plate would still catch presses meant for what lies under it.
      plate->raycastTarget = false;
    }
}

// This hunt has its own, smaller HUD and cards, so it does not build on layOutHunt. It shares the
// helpers and keeps the same order: labels first, then places, then rules.
void layOutMountain(eng::GameObject* canvas) {
  if (!canvas) return;
  eng::Engine& e = canvas->engine();
  titleLabel(canvas->FindChild("PausePanel"), "Title", "hunt_pause");
  titleLabel(canvas->FindChild("LoadingSplash"), "Caption", "loading");
  // No balance is passed, since this HUD's list has no coin text; the lines read the wallet. The
  // pause card gets none because it has a Score of its own.
  for (const char* name : {"GameOverPanel", "LevelCompletPanel"}) coinSummary(canvas, canvas->FindChild(name), nullptr);
  const std::string g = "GamePlayPanel/";
  // The crosshair and the heart are created here, while the other hunts already have theirs.
  // Settings and SettingsBack lie in exactly the same place, and the two rules at the end keep one
  // of them on screen.
  Places p{
      {"GamePlayPanel", At::Stretch},
      {g + "StatusPlate", At::TopCentre, 0, 12, 240, 64, Look::Plate, Create | First},
      {g + "Crosshair", At::Centre, 0, 0, 48, 48, Look::Crosshair, Create},
      {g + "Crosshair/Edge", At::Stretch, 3, 3, 0, 0, Look::CrosshairEdge, Create},
      {g + "HeartIcon", At::TopLeft, 24, 24, 44, 44, Look::Heart, Create | Safe},
      {g + "Damage", At::TopLeft, 76, 28, 120, 40, Look::Value, Safe | Left},
      {g + "Timer", At::TopCentre, 0, 22, 200, 44, Look::Title},
      {g + "Pause", At::TopRight, 24, 24, 120, 56, Look::Secondary, Safe},
      {g + "Settings", At::TopRight, 160, 24, 120, 56, Look::Secondary, Safe},
      {g + "SettingsBack", At::TopRight, 160, 24, 120, 56, Look::Primary, Safe},
  };
  // The dialogs here use the heavier scrim, unlike the other hunts, which keep the default of
  // `modal`.
  const Card pause{520, 440};
  append(p, modal("PausePanel", pause, Look::HeavyScrim));
  append(p, {inCard(pause, "PausePanel/Title", At::TopCentre, 0, 28, 400, 48, Look::Title),
             inCard(pause, "PausePanel/Score", At::TopCentre, 0, 92, 240, 44, Look::Coin),
             inCard(pause, "PausePanel/Resume", At::TopCentre, 0, 156, 400, 80, Look::Primary),
             inCard(pause, "PausePanel/Restart", At::TopCentre, 0, 252, 400, 64, Look::Secondary),
             inCard(pause, "PausePanel/Menu", At::TopCentre, 0, 332, 400, 64, Look::Secondary)});
  // With two buttons and no offers the card needs only 380: the rows end at 324.
  const Card over{520, 380};
  append(p, modal("GameOverPanel", over, Look::HeavyScrim));
  append(p, {inCard(over, "GameOverPanel/Title", At::TopCentre, 0, 32, 440, 60, Look::FailDisplay)});
  append(p, coinSummaryPlaces(over, "GameOverPanel", 100));
  append(p, {inCard(over, "GameOverPanel/Restart", At::TopCentre, 0, 164, 400, 80, Look::Primary),
             inCard(over, "GameOverPanel/Menu", At::TopCentre, 0, 260, 400, 64, Look::Secondary)});
  // Taller than the card above by 80, the height of one more button of 64 and its gap of 16.
  const Card won{520, 460};
  append(p, modal("LevelCompletPanel", won, Look::HeavyScrim));
  append(p, {inCard(won, "LevelCompletPanel/Title", At::TopCentre, 0, 32, 440, 60, Look::GoldDisplay)});
  append(p, coinSummaryPlaces(won, "LevelCompletPanel", 100));
  append(p, {inCard(won, "LevelCompletPanel/Next", At::TopCentre, 0, 164, 400, 80, Look::Primary),
             inCard(won, "LevelCompletPanel/RateUs", At::TopCentre, 0, 260, 400, 64, Look::Secondary),
             inCard(won, "LevelCompletPanel/Menu", At::TopCentre, 0, 340, 400, 64, Look::Secondary),
             // The panel puts the slow speed back every frame.
             inCard(won, "LevelCompletPanel/Continue", At::TopCentre, 0, 0, 0, 0, Look::Keep, Hide)});
  append(p, loadingOverlay("LoadingSplash", "Caption", false));
  layout::apply(canvas, p, {"GamePlayPanel", "PausePanel", "GameOverPanel", "LevelCompletPanel", "LoadingSplash"});
  // The settings button freezes the hunt; its back button takes its place until pressed.
  eng::GameObject* settings = canvas->FindChild(g + "Settings");
  // Looked up after the places are applied, so the rules below get the widgets as they finally
  // stand.
  eng::GameObject* back = canvas->FindChild(g + "SettingsBack");
  eng::GameObject* pausePanel = canvas->FindChild("PausePanel");
  // The rule outlives this method, so it holds the pause panel through a Ref that it can test
  // before use.
  eng::Ref<eng::GameObject> pauseRef(pausePanel);
  // A stopped clock alone is not enough, since the pause panel may be open as well. Running time
  // gives false, stopped time with the pause panel open gives false, and stopped time without it
  // gives true. A missing pause panel counts as closed.
  auto frozenBySettings = [&e, pauseRef] { return e.time().timeScale == 0.0f && !(pauseRef && pauseRef->activeSelf()); };
  viewRules(canvas)->add(back, frozenBySettings);
  // The exact opposite of the rule before it, so of the two buttons in this slot one shows and the
  // other does not, whatever the state.
  viewRules(canvas)->add(settings, [frozenBySettings] { return !frozenBySettings(); });
}

}  // namespace content
