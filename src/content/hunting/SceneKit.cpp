// The scene builders.
#include "content/hunting/SceneKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationText.h"

namespace content {

// Builds widgets on one base step, an object with a RectTransform, to which pictures, labels,
// buttons and indicators add their components. The layout half then works on the built canvas:
// apply walks a list of places in order, finds or creates each object by its path, sets its rect
// with place and its colours with applyLook, then settles the draw order and hides what was
// flagged. inCard and modal only produce entries for that list. Builders must run first, because
// layout looks objects up by name and styles only the captions that exist by then.
eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<eng::RectTransform>();
  return o;
}

eng::Image* picture(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& pictureName) {
  eng::GameObject* o = panel(e, name, parent);
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = eng::makePicture(pictureName);
  return image;
}

eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text) {
  eng::GameObject* o = panel(e, name, parent);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

eng::Text* localizedLabel(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& key) {
  eng::Text* t = label(e, name, parent);
  t->gameObject()->AddComponent<LocalizationText>()->key = key;
  return t;
}

eng::Button* button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Component* target,
                    const std::string& operation, eng::Arg argument, const std::string& captionKey) {
  eng::GameObject* o = panel(e, name, parent);
  auto* face = o->AddComponent<eng::Image>();
  face->sprite = eng::makePicture("button");
  face->color = eng::Vec4(0.85f, 0.88f, 0.8f, 1.0f);
  auto* b = o->AddComponent<eng::Button>();
  // Without a target the button is still built, only with no binding from here.
  if (target) b->addBinding(target, operation, std::move(argument));
  // The caption becomes a child with a text and no image, which is the shape styleCaptions looks
  // for when a layout restyles the button.
  if (!captionKey.empty()) localizedLabel(e, "Text", o, captionKey);
  return b;
}

namespace {

// Marks widgets that keep the place the scene gave them.
class KeepPlace : public eng::Component {
  // Holds no data: its presence is the whole message, and styleCaptions passes over children that
  // carry it.
  ENG_COMPONENT(KeepPlace)
};

eng::RectTransform* rectOf(eng::GameObject* o) { return o ? o->GetComponent<eng::RectTransform>() : nullptr; }

}  // namespace

// Null is ignored, and a second call adds no second marker.
void keepPlace(eng::GameObject* widget) {
  if (widget && !widget->GetComponent<KeepPlace>()) widget->AddComponent<KeepPlace>();
}

eng::GameObject* indicator(eng::Engine& e, const std::string& name, eng::GameObject* button, eng::Vec4 colour) {
  // The name serves twice, as the object's name and as the picture's.
  eng::Image* light = picture(e, name, button, name);
  light->color = colour;
  eng::GameObject* o = light->gameObject();
  auto* rt = o->GetComponent<eng::RectTransform>();
  // Anchor and pivot are both the middle of the right edge, so the light's right side stays 16
  // units inside the button whatever the button's width.
  rt->anchorMin = rt->anchorMax = eng::Vec2(1.0f, 0.5f);
  rt->pivot = eng::Vec2(1.0f, 0.5f);
  rt->anchoredPosition = eng::Vec2(-16.0f, 0.0f);
  rt->sizeDelta = eng::Vec2(20.0f);
  keepPlace(o);
  return o;
}

namespace layout {
namespace {

const eng::Vec2 kReference{1280.0f, 720.0f};

eng::Vec4 hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The palette.
const eng::Vec4 kBackground = hex(0x16241D);
const eng::Vec4 kPanel = hex(0x24362D, 0.96f);
const eng::Vec4 kPrimary = hex(0xF28C28), kOnPrimary = hex(0x1A1206);
const eng::Vec4 kSecondary = hex(0x35503F), kOnSecondary = hex(0xF1F4EC);
const eng::Vec4 kGold = hex(0xFFC83D), kOnGold = hex(0x3A2A00);
const eng::Vec4 kDisabled = hex(0x2B3530), kOnDisabled = hex(0x7E8B84);
const eng::Vec4 kText = hex(0xF1F4EC), kTextSecondary = hex(0xB7C4BC);
const eng::Vec4 kWarning = hex(0xE5484D);

struct TextStyle {
  int size;
  eng::Vec4 colour;
};

// A muted colour of its own for every picture name, so pictures without art read as plates.
eng::Vec4 artTint(const std::string& name, float lightness) {
  // Hashes the name byte by byte in unsigned arithmetic, where wrapping is well defined, so a name
  // gets the same tint on every run.
  unsigned h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // The hue runs from 0 up to but not including 6, one unit per sector of the colour wheel, and x
  // is the channel that ramps within a sector. A hue of 1.5 gives x = 0.5 and the colour (0.5, 1,
  // 0).
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  eng::Vec3 rgb = hue < 1 ? eng::Vec3(1, x, 0) : hue < 2 ? eng::Vec3(x, 1, 0) : hue < 3 ? eng::Vec3(0, 1, x)
                 : hue < 4 ? eng::Vec3(0, x, 1) : hue < 5 ? eng::Vec3(x, 0, 1) : eng::Vec3(1, 0, x);
  // Mixes 65% grey with 35% of the brightened hue. At lightness 0.45 the channels stay between
  // about 0.29 and 0.54, so the plates differ in hue but not much in brightness.
  rgb = glm::mix(eng::Vec3(lightness), rgb * lightness * 1.6f, 0.35f);
  return {rgb, 1.0f};
}

// The picture's name, or for a plate with none its place (the art window of a mode card).
std::string pictureName(eng::GameObject* o) {
  auto* image = o->GetComponent<eng::Image>();
  if (image && image->sprite) return image->sprite->name;
  // The parent's name is included so that plates of the same name under different parents can get
  // different tints.
  return (o->parent() ? o->parent()->name() + "/" : std::string()) + o->name();
}

// Adds the image when there is none, so a picture look also works on an object built as a bare
// panel.
eng::Image* imageOf(eng::GameObject* o) {
  if (auto* image = o->GetComponent<eng::Image>()) return image;
  return o->AddComponent<eng::Image>();
}

// Turns a place into anchors, pivot and offset. Places count y downward from the top or centre,
// while anchored positions count upward, hence the sign changes below.
void place(eng::RectTransform* rt, At at, float x, float y, float w, float h) {
  if (at == At::Stretch) {
    rt->anchorMin = eng::Vec2(0.0f);
    rt->anchorMax = eng::Vec2(1.0f);
    rt->pivot = eng::Vec2(0.5f);
    rt->anchoredPosition = eng::Vec2(0.0f);
    // The width and height are ignored here. Insets of 10 and 4 give a size delta of (-20, -8),
    // which leaves 10 units free at the left and right and 4 at the top and bottom.
    rt->sizeDelta = eng::Vec2(-2.0f * x, -2.0f * y);  // the offsets are insets
    return;
  }
  const int index = static_cast<int>(at);
  // Relies on At listing its nine points row by row from the top left. BottomRight is 8, so column
  // 2 and row 2, which gives the point (1, 0). Stretch has no such point and must be handled
  // before this.
  const int column = index % 3, row = index / 3;  // row 0 top, 2 bottom
  const eng::Vec2 point(0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row));
  rt->anchorMin = rt->anchorMax = rt->pivot = point;
  const float ax = column == 0 ? x : column == 2 ? -x : x;
  const float ay = row == 0 ? -y : row == 2 ? y : -y;
  rt->anchoredPosition = eng::Vec2(ax, ay);
  rt->sizeDelta = eng::Vec2(w, h);
}

void styleText(eng::Text* t, TextStyle style, unsigned flags) {
  t->fontSize = style.size;
  t->color = style.colour;
  t->minFontSize = 16;
  (void)flags;
}

// The captions of a button: its direct children with a text and nothing else cover the button,
// inset a little, in the button's text colour.
void styleCaptions(eng::GameObject* button, TextStyle style) {
  for (eng::GameObject* child : button->children()) {
    auto* t = child->GetComponent<eng::Text>();
    // Skipped children keep their rect, alignment and colours.
    if (!t || child->GetComponent<eng::Image>() || child->GetComponent<KeepPlace>()) continue;
    if (eng::RectTransform* rt = rectOf(child)) place(rt, At::Stretch, 10.0f, 4.0f, 0.0f, 0.0f);
    t->alignment = eng::TextAnchor::MiddleCenter;
    styleText(t, style, None);
  }
}

// Styles the captions present at the time of the call; one added to the button later keeps its own
// style.
void buttonLook(eng::GameObject* o, eng::Vec4 face, TextStyle caption, float radius = 12.0f) {
  eng::Image* image = imageOf(o);
  image->color = face;
  image->cornerRadius = radius;
  styleCaptions(o, caption);
}

// Picture looks add an Image where none exists, while text looks do nothing on an object without a
// Text. Looks that do not mention raycastTarget leave it as it was.
void applyLook(eng::GameObject* o, Look look) {
  auto* text = o->GetComponent<eng::Text>();
  switch (look) {
    case Look::Keep: break;
    case Look::Scrim:
    case Look::HeavyScrim: {
      eng::Image* image = imageOf(o);
      image->color = eng::Vec4(0.0f, 0.0f, 0.0f, look == Look::Scrim ? 0.6f : 0.7f);
      image->raycastTarget = true;
      break;
    }
    case Look::Backdrop: {
      eng::Image* image = imageOf(o);
      image->color = kBackground;
      image->raycastTarget = true;
      break;
    }
    case Look::ArtBackdrop: {
      eng::Image* image = imageOf(o);
      // The low lightness keeps each channel between about 0.10 and 0.19, dark enough for light
      // text.
      image->color = artTint(pictureName(o), 0.16f);
      image->raycastTarget = true;
      break;
    }
    case Look::Card: {
      eng::Image* image = imageOf(o);
      image->color = kPanel;
      image->cornerRadius = 16.0f;
      image->raycastTarget = true;
      break;
    }
    case Look::Plate: {
      eng::Image* image = imageOf(o);
      image->color = hex(0x24362D, 0.7f);
      image->cornerRadius = 16.0f;
      break;
    }
    case Look::Art: {
      eng::Image* image = imageOf(o);
      image->color = artTint(pictureName(o), 0.45f);
      image->cornerRadius = 10.0f;
      break;
    }
    case Look::Track: {
      eng::Image* image = imageOf(o);
      image->color = hex(0x24362D);
      image->cornerRadius = 10.0f;
      break;
    }
    case Look::Fill: {
      eng::Image* image = imageOf(o);
      image->color = kPrimary;
      image->cornerRadius = 10.0f;
      break;
    }
    case Look::Lock:
    case Look::SlotLock: {
      eng::Image* image = imageOf(o);
      image->color = look == Look::Lock ? hex(0x2B3530, 0.8f) : kDisabled;
      image->cornerRadius = 14.0f;
      // Assigned for both looks, so a Lock also turns off a target that the scene had switched on.
      image->raycastTarget = look == Look::SlotLock;
      break;
    }
    case Look::Primary: buttonLook(o, kPrimary, {28, kOnPrimary}); break;
    case Look::Secondary: buttonLook(o, kSecondary, {24, kOnSecondary}); break;
    case Look::Offer: buttonLook(o, kGold, {24, kOnGold}); break;
    case Look::Warning: buttonLook(o, kWarning, {24, kText}); break;
    case Look::Tile: buttonLook(o, kSecondary, {40, kOnSecondary}, 14.0f); break;
    case Look::Quiet: buttonLook(o, kDisabled, {24, kOnDisabled}); break;
    case Look::LockedNumber:
      if (text) styleText(text, {40, kOnDisabled}, None);
      break;
    case Look::Crosshair: {
      eng::Image* image = imageOf(o);
      image->color = eng::Vec4(1.0f, 1.0f, 1.0f, 0.6f);
      image->cornerRadius = 24.0f;
      image->outlineWidth = 3.0f;
      break;
    }
    case Look::CrosshairEdge: {
      eng::Image* image = imageOf(o);
      image->color = eng::Vec4(0.0f, 0.0f, 0.0f, 0.35f);
      image->cornerRadius = 21.0f;
      image->outlineWidth = 1.5f;
      break;
    }
    case Look::LockMetal: {
      eng::Image* image = imageOf(o);
      image->color = kTextSecondary;
      image->cornerRadius = 6.0f;
      break;
    }
    case Look::GoldDisplay:
      if (text) styleText(text, {48, kGold}, None);
      break;
    case Look::FailDisplay:
      if (text) styleText(text, {48, kWarning}, None);
      break;
    case Look::Heart:
    case Look::CoinIcon: {
      eng::Image* image = imageOf(o);
      image->color = look == Look::Heart ? kWarning : kGold;
      image->cornerRadius = 22.0f;
      break;
    }
    case Look::DayBackdrop:
    case Look::NightBackdrop: {
      eng::Image* image = imageOf(o);
      image->color = look == Look::DayBackdrop ? hex(0x1E3325) : hex(0x111A2E);
      image->raycastTarget = true;
      break;
    }
    case Look::Display:
    case Look::Title:
    case Look::Heading:
    case Look::Body:
    case Look::Caption:
    case Look::Value:
    case Look::Coin:
    case Look::Alert: {
      if (!text) break;
      // Indexed by the distance from Look::Display, so these rows must follow the enum's order
      // from Display to Alert. Coin is six after Display and takes the seventh row, size 28 in
      // gold. A text look added between those two needs a row here and a case above.
      const TextStyle styles[] = {{48, kText}, {36, kText}, {28, kText}, {22, kText},
                                  {18, kTextSecondary}, {28, kText}, {28, kGold}, {24, kWarning}};
      styleText(text, styles[static_cast<int>(look) - static_cast<int>(Look::Display)], None);
      break;
    }
  }
}

// An empty path means the canvas itself.
eng::GameObject* find(eng::GameObject* canvas, const std::string& path) {
  return path.empty() ? canvas : canvas->FindChild(path);
}

// Draws the object before its siblings: every sibling after it is moved behind it.
void drawFirst(eng::GameObject* o) {
  eng::GameObject* parent = o->parent();
  if (!parent) return;
  // A copy, because the loop changes the parent's child list while walking it.
  const std::vector<eng::GameObject*> siblings = parent->children();
  for (eng::GameObject* sibling : siblings) {
    if (sibling == o) continue;
    // Detaching and attaching again puts a sibling at the end. With A, B, o, C the passes give B,
    // o, C, A, then o, C, A, B, then o, A, B, C: the object is first and the others keep their
    // order.
    sibling->SetParent(nullptr, false);
    sibling->SetParent(parent, false);
  }
}

// Makes only the last name of the path. Its parent must already exist, otherwise the result is
// null and apply skips the place.
eng::GameObject* create(eng::GameObject* canvas, const std::string& path) {
  const auto slash = path.rfind('/');
  eng::GameObject* parent = slash == std::string::npos ? canvas : find(canvas, path.substr(0, slash));
  if (!parent) return nullptr;
  eng::GameObject* o = panel(canvas->engine(), slash == std::string::npos ? path : path.substr(slash + 1), parent);
  o->AddComponent<eng::Image>();
  return o;
}

}  // namespace

// These copies must stay below the palette, since objects in one file are initialised from top to
// bottom. Static initialisers in other files cannot count on them being set yet.
const eng::Vec4 kPrimaryFace = kPrimary;
const eng::Vec4 kDisabledFace = kDisabled;
const eng::Vec4 kOnPrimaryText = kOnPrimary;
const eng::Vec4 kOnDisabledText = kOnDisabled;

// Converts an offset from the card's edge into one from the centre. In a 600 x 400 card, a 100 x
// 50 widget at TopLeft with x 20 and y 30 gets x = -300 + 20 + 50 = -230 and y = -(170 - 25) =
// -145, which is up and to the left.
Place inCard(const Card& card, std::string path, At at, float x, float y, float w, float h, Look look, unsigned flags) {
  // The card is centred in its panel, so a place in the card is a place from the panel's centre.
  Place p{std::move(path), At::Centre, 0.0f, 0.0f, w, h, look, flags, {}};
  const float top = card.h / 2.0f - y;
  switch (at) {
    case At::TopLeft: p.x = -card.w / 2.0f + x + w / 2.0f; p.y = -(top - h / 2.0f); break;
    case At::TopRight: p.x = card.w / 2.0f - x - w / 2.0f; p.y = -(top - h / 2.0f); break;
    // Here y is the gap above the card's lower edge: with the same numbers, 200 - 30 - 25 = 145
    // below the centre.
    case At::BottomCentre: p.x = x; p.y = card.h / 2.0f - y - h / 2.0f; break;
    // Takes TopCentre and every point not listed above: x counts from the centre, y from the
    // card's top.
    default: p.x = x; p.y = -(top - h / 2.0f); break;
  }
  return p;
}

std::vector<Place> modal(const std::string& panelPath, const Card& card, Look scrim) {
  // The panel has no Create flag, so it must be in the scene; without it the card has no parent
  // and is skipped too. First puts the card behind the panel's other children.
  return {{panelPath, At::Stretch, 0, 0, 0, 0, scrim},
          {panelPath + "/Card", At::Centre, 0, 0, card.w, card.h, Look::Card, Create | First}};
}

// Order matters: an entry sees the parents, siblings and looks left by those before it. A null
// canvas is ignored.
void apply(eng::GameObject* canvas, const std::vector<Place>& places, const std::vector<std::string>& drawOrder) {
  if (!canvas) return;
  if (auto* c = canvas->GetComponent<eng::Canvas>()) c->referenceResolution = kReference;
  if (eng::RectTransform* rt = rectOf(canvas)) place(rt, At::Stretch, 0, 0, 0, 0);
  std::vector<eng::GameObject*> toHide;
  for (const Place& p : places) {
    eng::GameObject* o = find(canvas, p.path);
    // The path is the widget's place before the move, so later entries must use the new one. If
    // the new parent is not found, the widget stays where it is but is still laid out.
    if (o && !p.moveTo.empty()) {
      const bool toCanvas = p.moveTo == "/";
      if (eng::GameObject* parent = toCanvas ? canvas : find(canvas, p.moveTo)) o->SetParent(parent, false);
    }
    if (!o && (p.flags & Create)) o = create(canvas, p.path);
    if (!o) continue;
    eng::RectTransform* rt = rectOf(o);
    if (!rt) rt = o->AddComponent<eng::RectTransform>();
    place(rt, p.at, p.x, p.y, p.w, p.h);
    // Assigned either way, so an entry without Safe clears the setting.
    rt->insideSafeArea = (p.flags & Safe) != 0;
    // A button look stretches and centres the button's captions, so an entry that places such a
    // caption itself must come after the button's.
    applyLook(o, p.look);
    // When several siblings carry First, the last one listed ends up drawn first.
    if (p.flags & First) drawFirst(o);
    if (p.flags & Last) {
      eng::GameObject* parent = o->parent();
      o->SetParent(nullptr, false);
      o->SetParent(parent, false);
    }
    if (auto* text = o->GetComponent<eng::Text>(); text && (p.flags & Left)) text->alignment = eng::TextAnchor::MiddleLeft;
    if (p.flags & Hide) toHide.push_back(o);
  }
  // Runs after all places, so it overrides First and Last among the canvas's children. With
  // children A, B, C, D and the order C, A the result is B, D, C, A. Names that are not direct
  // children are skipped.
  for (const std::string& name : drawOrder)
    if (eng::GameObject* o = canvas->FindChild(name); o && o->parent() == canvas) {
      o->SetParent(nullptr, false);
      o->SetParent(canvas, false);
    }
  // Hiding waits until everything is placed and ordered. Nothing here switches a widget on, so one
  // without Hide keeps its state.
  for (eng::GameObject* o : toHide) o->SetActive(false);
}

}  // namespace layout

}  // namespace content
