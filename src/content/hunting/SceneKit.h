// Small builders the hunting scenes are made of: named objects, primitive shapes, panels, labels
// and buttons bound to the operations of the scene's components.
#pragma once

#include <string>
#include <vector>

#include "content/common/SceneBasics.h"
#include "platform/engine.h"
#include "platform/operations.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace content {

// A named object under its parent, and a primitive shape that shows (without a collider).
using scenebasics::object;
using scenebasics::shape;

// A screen panel with its rect and backdrop picture; hidden panels are switched off after the
// build so their components wake when they are first shown.
eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent = nullptr);
eng::Image* picture(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& pictureName);
eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text = "");
// A label that follows a string-table key in the current language.
eng::Text* localizedLabel(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& key);

// A button bound to one operation of target; the caption is a string-table key when it has one.
eng::Button* button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Component* target,
                    const std::string& operation, eng::Arg argument = {}, const std::string& captionKey = "");

// Marks a widget whose place the scene sets itself: screen layouts leave it where it is.
void keepPlace(eng::GameObject* widget);
// A small coloured light at the right end of a button (a switch's on or off marker).
eng::GameObject* indicator(eng::Engine& e, const std::string& name, eng::GameObject* button, eng::Vec4 colour);

// Screen layouts: where the widgets of a canvas go on a landscape phone, in units of a 1280 x 720
// design scaled to the real screen (see platform/ui/WidgetPlacement.h), and how they look.
namespace layout {

// The point of the parent a widget hangs from; the widget's pivot is the same point of the widget.
// Offsets on an edge axis run inward from that edge; on a centred axis + is right / down.
enum class At { TopLeft, TopCentre, TopRight, CentreLeft, Centre, CentreRight, BottomLeft, BottomCentre, BottomRight, Stretch };

enum class Look {
  Keep,       // as the scene built it
  Scrim,      // full-screen shade behind a modal card; stops the pointer
  HeavyScrim, // the same where the world keeps moving behind it
  Backdrop,   // opaque screen background; stops the pointer
  Card,       // a modal panel's plate
  Plate,      // a see-through plate behind HUD values
  Art,        // a picture without art: a tinted plate
  ArtBackdrop,// a full-screen picture without art, dark enough for text over it
  Track,      // the empty part of a bar
  Fill,       // a bar's filled part
  Lock,       // a lock over a tile (on the tile, it lets taps through)
  SlotLock,   // a lock in a locked tile's place; stops the pointer
  Primary,    // the one main action of a screen
  Secondary,  // any other action
  Offer,      // a rewarded video or coin offer
  Warning,    // a risky action
  Tile,       // a level tile with its number
  Quiet,      // a display-only or unavailable control
  Display,    // texts: result titles
  Title,
  Heading,
  Body,
  Caption,
  Value,      // a HUD number
  Coin,       // a coin balance or total
  Alert,      // a warning text
  GoldDisplay,  // a won hunt's title
  FailDisplay,  // a lost hunt's title
  LockedNumber, // a locked level's number
  Heart,        // the health icon
  CoinIcon,     // a coin beside a balance
  DayBackdrop,  // the modern-day level list's background
  NightBackdrop,// the modern-night level list's background
  LockMetal,    // the parts of a lock icon
  Crosshair,    // a thin see-through ring
  CrosshairEdge,// a dark ring inside it, so it shows on snow too
};

enum Flag : unsigned {
  None = 0,
  Safe = 1,    // anchors to the safe rectangle of the screen
  Hide = 2,    // hidden when the screen opens
  First = 4,   // drawn before its siblings
  Create = 8,  // made (a plate) when the scene has no such object
  Left = 16,   // a text aligned to the left of its box
  Last = 32,   // drawn after its siblings
};

struct Place {
  Place(std::string path_, At at_ = At::Stretch, float x_ = 0.0f, float y_ = 0.0f, float w_ = 0.0f, float h_ = 0.0f,
        Look look_ = Look::Keep, unsigned flags_ = 0, std::string moveTo_ = {})
      : path(std::move(path_)), at(at_), x(x_), y(y_), w(w_), h(h_), look(look_), flags(flags_), moveTo(std::move(moveTo_)) {}
  std::string path;  // names from the canvas down, "MainPanel/Hunt"
  At at = At::Stretch;
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  Look look = Look::Keep;
  unsigned flags = None;
  std::string moveTo;  // a new parent (a path from the canvas), when the widget belongs elsewhere
};

// The faces of a main action and of a disabled one.
extern const eng::Vec4 kPrimaryFace;
extern const eng::Vec4 kDisabledFace;
extern const eng::Vec4 kOnPrimaryText;
extern const eng::Vec4 kOnDisabledText;

// A modal card's size: its widgets are placed from the card's corners and edges.
struct Card {
  float w = 0.0f, h = 0.0f;
};
// A widget inside a centred card (At::TopLeft, TopCentre, TopRight or BottomCentre of the card).
Place inCard(const Card& card, std::string path, At at, float x, float y, float w, float h, Look look = Look::Keep,
             unsigned flags = None);
// The panel as a full-screen scrim with its card plate (named "Card", drawn first).
std::vector<Place> modal(const std::string& panelPath, const Card& card, Look scrim = Look::Scrim);

// Lays the canvas out: it becomes a 1280 x 720 reference canvas, each place is applied in order (an
// object the scene does not have is skipped, an object with no place keeps its own rect), then the
// canvas's children named in drawOrder move to the end in that order.
void apply(eng::GameObject* canvas, const std::vector<Place>& places, const std::vector<std::string>& drawOrder = {});

}  // namespace layout

// Every screen's layout, one per scene.
void layOutHealth(eng::GameObject* canvas);
void layOutLoading(eng::GameObject* canvas);
void layOutMainMenu(eng::GameObject* canvas);
void layOutInventory(eng::GameObject* canvas);
void layOutHunt(eng::GameObject* canvas);
void layOutMountain(eng::GameObject* canvas);
void layOutArena(eng::GameObject* canvas);

}  // namespace content
