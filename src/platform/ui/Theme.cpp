// Reading the theme and giving widgets its looks.
#include "platform/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/game_object.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepPlace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng::ui {
namespace {

using Json = nlohmann::json;

// Turns a theme's JSON into colours, styles and glyphs, and writes a chosen style onto a widget's
// components. Once the text has read as a JSON object, a recorded fault does not stop the reading,
// so one pass can report several. Colours are read before styles because style fields may name
// them. Optional fields carry the difference between absent and set from the reader through to
// apply(), which leaves alone what a style does not mention.
struct Reader {
  const std::string& file;
  std::vector<ScreenError>& errors;
  void fault(const std::string& field, const std::string& message) { errors.push_back({file, "", field, message}); }
};

// The digits gather into one 32-bit number with red in the top byte. Six digits are moved up a
// byte and given full alpha: "#336699" becomes 0x336699FF, so red is 0x33 / 255 = 0.2. Another
// length, a missing # or a digit that is not hexadecimal gives nullopt, and the caller words the
// fault.
std::optional<Vec4> hexColour(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16u + static_cast<unsigned>(digit);
  }
  if (text.size() == 7) value = value << 8 | 0xFFu;
  return Vec4(static_cast<float>(value >> 24 & 0xFF) / 255.0f, static_cast<float>(value >> 16 & 0xFF) / 255.0f,
              static_cast<float>(value >> 8 & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f);
}

// A colour field: "#RRGGBB", "#RRGGBBAA" or the name of a colour of the theme.
std::optional<Vec4> colourField(const Json& value, const std::map<std::string, Vec4>& colours, Reader& r, const std::string& field) {
  if (!value.is_string()) {
    r.fault(field, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or a colour's name");
    return std::nullopt;
  }
  const std::string text = value.get<std::string>();
  // The theme's own names are tried first; only a text that is not one of them is read as hex.
  if (auto named = colours.find(text); named != colours.end()) return named->second;
  if (auto hex = hexColour(text)) return hex;
  r.fault(field, "no colour \"" + text + "\"");
  return std::nullopt;
}

std::optional<float> numberField(const Json& value, Reader& r, const std::string& field) {
  if (!value.is_number()) {
    r.fault(field, "a number is needed");
    return std::nullopt;
  }
  return value.get<float>();
}

// Both keys must be there, but a bad value under one of them records its fault and still returns a
// look, with that field at its TextLook default. A fractional size is cut: 18.7 becomes 18.
std::optional<TextLook> textField(const Json& value, const std::map<std::string, Vec4>& colours, Reader& r, const std::string& field) {
  if (!value.is_object() || !value.contains("size") || !value.contains("colour")) {
    r.fault(field, "a text look is {\"size\": units, \"colour\": colour}");
    return std::nullopt;
  }
  TextLook look;
  if (auto size = numberField(value["size"], r, field + ".size")) look.size = static_cast<int>(*size);
  if (auto colour = colourField(value["colour"], colours, r, field + ".colour")) look.colour = *colour;
  return look;
}

// Reads only what this style itself writes; Theme::parse merges it with a base. A face or number
// that fails to read stays nullopt, which the merge takes as not written, so the base's value
// survives.
Style readStyle(const std::string& name, const Json& value, const std::map<std::string, Vec4>& colours, Reader& r) {
  Style style;
  const std::string at = "styles." + name;
  if (!value.is_object()) {
    r.fault(at, "a style is an object");
    return style;
  }
  for (const auto& [key, field] : value.items()) {
    const std::string where = at + "." + key;
    if (key == "face") {
      style.face = colourField(field, colours, r, where);
    } else if (key == "art") {
      style.art = numberField(field, r, where);
    } else if (key == "radius") {
      style.radius = numberField(field, r, where);
    } else if (key == "outline") {
      style.outline = numberField(field, r, where);
    } else if (key == "round") {
      if (field.is_boolean()) style.round = field.get<bool>();
      else r.fault(where, "true or false is needed");
    } else if (key == "pointer") {
      const std::string rule = field.is_string() ? field.get<std::string>() : "";
      if (rule == "stop") style.pointer = PointerRule::Stop;
      else if (rule == "pass") style.pointer = PointerRule::Pass;
      else if (rule == "ignore") style.pointer = PointerRule::Ignore;
      else r.fault(where, "the pointer rule is \"stop\", \"pass\" or \"ignore\"");
    } else if (key == "text") {
      style.text = textField(field, colours, r, where);
    } else if (key == "caption") {
      style.caption = textField(field, colours, r, where);
    } else if (key != "use") {
      // A "use" key does not end up here, because Theme::parse has dealt with it before this call.
      r.fault(where, "no such style field");
    }
  }
  return style;
}

// The lead byte holds the length mark and the top bits, and each byte after it holds six more bits
// under 0x80. U+F023 takes the three-byte branch and gives 0xEF 0x80 0xA3.
std::string utf8(unsigned code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

void styleText(Text* text, const TextLook& look) {
  text->fontSize = look.size;
  text->color = look.colour;
  // Replaces the component's default of 10, so a styled text has a higher floor when it is shrunk
  // to its box.
  text->minFontSize = 16;
}

// The picture's name, or for a plate with none its place (the art window of a mode card).
std::string pictureName(GameObject* o) {
  auto* image = o->GetComponent<Image>();
  if (image && image->sprite) return image->sprite->name;
  // The parent's name goes in front so that plates sharing a name can still differ in tint: "Art"
  // under "Hunt" gives "Hunt/Art".
  return (o->parent() ? o->parent()->name() + "/" : std::string()) + o->name();
}

// Adds the Image when there is none, which lets a style turn a bare widget into a plate.
Image* imageOf(GameObject* o) {
  if (auto* image = o->GetComponent<Image>()) return image;
  return o->AddComponent<Image>();
}

// A button's captions: its direct children with a text and nothing else cover it, inset a little.
void styleCaptions(GameObject* button, const TextLook& look) {
  for (GameObject* child : button->children()) {
    auto* t = child->GetComponent<Text>();
    if (!t || child->GetComponent<Image>() || child->GetComponent<KeepPlace>()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) {
      rt->anchorMin = Vec2(0.0f);
      rt->anchorMax = Vec2(1.0f);
      rt->pivot = Vec2(0.5f);
      rt->anchoredPosition = Vec2(0.0f);
      // With the anchors stretched over the button, sizeDelta is added to the button's size: on
      // 380 x 96 the caption gets 360 x 88, leaving 10 units at each side and 4 above and below.
      rt->sizeDelta = Vec2(-20.0f, -8.0f);
    }
    t->alignment = TextAnchor::MiddleCenter;
    styleText(t, look);
  }
}

}  // namespace

// An FNV-1a hash of the name picks the hue, so a name keeps its tint from run to run. The hue's
// sixth of the colour circle chooses the channels: 200 degrees gives hue 3.33 and x = 0.67, so rgb
// is (0, 0.67, 1).
Vec4 artTint(const std::string& name, float lightness) {
  unsigned h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  Vec3 rgb = hue < 1 ? Vec3(1, x, 0) : hue < 2 ? Vec3(x, 1, 0) : hue < 3 ? Vec3(0, 1, x) : hue < 4 ? Vec3(0, x, 1) : hue < 5 ? Vec3(x, 0, 1) : Vec3(1, 0, x);
  // Mixes 35% of the hue into a grey of the given lightness, which keeps the tint muted. At 0.5 a
  // full channel ends at 0.605 and an empty one at 0.325.
  rgb = glm::mix(Vec3(lightness), rgb * lightness * 1.6f, 0.35f);
  return {rgb, 1.0f};
}

// Text that is not JSON, or whose root is not an object, gives one fault and a theme holding only
// its member defaults.
Theme Theme::parse(const std::string& text, const std::string& file, std::vector<ScreenError>& errors) {
  Theme theme;
  Reader r{file, errors};
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    r.fault("", std::string("not valid JSON (") + e.what() + ")");
    return theme;
  }
  if (!root.is_object()) {
    r.fault("", "a theme is an object");
    return theme;
  }
  for (const auto& [key, value] : root.items())
    if (key != "colours" && key != "styles" && key != "glyphs" && key != "safeArea" && key != "iconFont") r.fault(key, "no such theme field");
  if (root.contains("colours") && root["colours"].is_object())
    for (const auto& [name, value] : root["colours"].items()) {
      // Only the hex form is taken here, so a colour cannot be defined by another colour's name.
      std::optional<Vec4> colour = value.is_string() ? hexColour(value.get<std::string>()) : std::nullopt;
      if (colour) theme.colours_[name] = *colour;
      else r.fault("colours." + name, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  if (root.contains("styles") && root["styles"].is_object())
    for (const auto& [name, value] : root["styles"].items()) {
      // A style may start from another one ("use") and change some of its fields.
      Style style;
      if (value.is_object() && value.contains("use")) {
        const std::string base = value["use"].is_string() ? value["use"].get<std::string>() : "";
        // The lookup runs on the map still being filled. nlohmann::json walks an object's keys in
        // sorted order, so a base needs a name that sorts before its user's: "Primary" can use
        // "Button".
        if (const Style* b = theme.style(base)) style = *b;
        else r.fault("styles." + name + ".use", "no earlier style \"" + base + "\"");
      }
      const Style own = readStyle(name, value, theme.colours_, r);
      if (own.face) style.face = own.face;
      if (own.art) style.art = own.art;
      if (own.radius) style.radius = own.radius;
      if (own.outline) style.outline = own.outline;
      // A plain bool cannot tell false from absent, so a style can add roundness to its base but
      // not take it away.
      if (own.round) style.round = true;
      if (own.pointer) style.pointer = own.pointer;
      // A look is replaced whole: size and colour both come from this style, not one of them from
      // the base.
      if (own.text) style.text = own.text;
      if (own.caption) style.caption = own.caption;
      theme.styles_[name] = style;
    }
  if (root.contains("glyphs") && root["glyphs"].is_object())
    for (const auto& [name, value] : root["glyphs"].items()) {
      const std::string code = value.is_string() ? value.get<std::string>() : "";
      if (code.size() > 2 && code.rfind("U+", 0) == 0) theme.glyphs_[name] = utf8(static_cast<unsigned>(std::stoul(code.substr(2), nullptr, 16)));
      else r.fault("glyphs." + name, "a glyph is a code point, \"U+F023\"");
    }
  if (root.contains("iconFont") && root["iconFont"].is_string()) theme.iconFont_ = root["iconFont"].get<std::string>();
  if (root.contains("safeArea")) {
    const Json& safe = root["safeArea"];
    // Stays null when safeArea is no object or lacks longScreen, so those cases share the fault
    // below. The default insets then remain, as they do without a fault when the theme has no
    // safeArea.
    const Json* insets = safe.is_object() && safe.contains("longScreen") ? &safe["longScreen"] : nullptr;
    if (insets && insets->is_array() && insets->size() == 4 && (*insets)[0].is_number()) {
      theme.longScreenInsets_ = Vec4((*insets)[0].get<float>(), (*insets)[1].get<float>(), (*insets)[2].get<float>(), (*insets)[3].get<float>());
    } else {
      r.fault("safeArea.longScreen", "four insets are needed: left, right, top, bottom");
    }
  }
  return theme;
}

// The pointer leads into the theme's own map, so it must not outlive the theme.
const Style* Theme::style(const std::string& name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

Vec4 Theme::colour(const std::string& name) const {
  auto it = colours_.find(name);
  return it == colours_.end() ? Vec4(1.0f, 0.0f, 1.0f, 1.0f) : it->second;
}

std::string Theme::glyph(const std::string& name) const {
  auto it = glyphs_.find(name);
  return it == glyphs_.end() ? std::string() : it->second;
}

// Where two fields set the same thing the later write wins: art replaces face as the colour, and
// round replaces radius if the widget has a RectTransform.
void Theme::apply(GameObject* o, const Style& style) const {
  if (!o) return;
  // One plate field is enough to give the widget an Image; a style with only text or caption adds
  // none.
  const bool plate = style.face || style.art || style.radius || style.outline || style.pointer || style.round;
  if (plate) {
    Image* image = imageOf(o);
    if (style.face) image->color = *style.face;
    if (style.art) image->color = artTint(pictureName(o), *style.art);
    if (style.radius) image->cornerRadius = *style.radius;
    if (style.outline) image->outlineWidth = *style.outline;
    // The radius is worked out once from the current sizeDelta (380 x 96 gives 48), so the size
    // must be set before the style is applied.
    if (style.round)
      if (auto* rt = o->GetComponent<RectTransform>()) image->cornerRadius = std::min(rt->sizeDelta.x, rt->sizeDelta.y) / 2.0f;
    // The flag has two states, so Pass and Ignore both clear it.
    if (style.pointer) image->raycastTarget = *style.pointer == PointerRule::Stop;
  }
  if (style.text)
    if (auto* text = o->GetComponent<Text>()) styleText(text, *style.text);
  if (style.caption) styleCaptions(o, *style.caption);
}

}  // namespace eng::ui
