// The one theme of a program's screens: named colours, the widget styles screens name (faces,
// corner radii, text sizes, what the pointer does), the safe-area insets of long screens and the
// icon glyphs (code points of the icon font). Read from a JSON file; the screens and the touch
// controls take their looks from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/transform.h"
#include "platform/ui/ScreenError.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

// What a widget does with a press: takes it (stop), lets it reach what lies under it (pass,
// children may still take it) or is not there for the pointer at all (ignore).
enum class PointerRule { Stop, Pass, Ignore };

struct TextLook {
  int size = 0;
  Vec4 colour{1.0f};
};

struct Style {
  std::optional<Vec4> face;            // the widget's plate colour
  std::optional<float> art;            // a picture without art: a muted tint of its name, this light
  std::optional<float> radius;         // corner radius, canvas units
  std::optional<float> outline;        // above zero only the outline is drawn (a ring)
  bool round = false;                  // corners of half the shorter side: a disc or a pill
  std::optional<PointerRule> pointer;  // left as the widget has it when absent
  std::optional<TextLook> text;        // the widget's own text
  std::optional<TextLook> caption;     // the captions of a button (its direct text children)
};

class Theme {
 public:
  // Reads a theme; every fault is appended to `errors` (file, field, what is wrong).
  static Theme parse(const std::string& text, const std::string& file, std::vector<ScreenError>& errors);

  const Style* style(const std::string& name) const;
  bool hasStyle(const std::string& name) const { return style(name) != nullptr; }
  // A named colour; magenta when the theme has no such colour.
  Vec4 colour(const std::string& name) const;
  bool hasColour(const std::string& name) const { return colours_.count(name) != 0; }
  // The UTF-8 text of a named icon glyph, or "" when the theme has none.
  std::string glyph(const std::string& name) const;
  // Safe-area insets (canvas units: left, right, top, bottom) of screens longer than 16:9.
  Vec4 longScreenInsets() const { return longScreenInsets_; }
  const std::string& iconFont() const { return iconFont_; }

  // Gives the widget the style's looks: face, corners, pointer rule and text sizes.
  void apply(GameObject* widget, const Style& style) const;

 private:
  std::map<std::string, Vec4> colours_;
  std::map<std::string, Style> styles_;
  std::map<std::string, std::string> glyphs_;
  Vec4 longScreenInsets_{64.0f, 64.0f, 0.0f, 16.0f};
  std::string iconFont_;
};

// A muted colour of its own for a picture's name, so pictures without art read as plates.
Vec4 artTint(const std::string& name, float lightness);

}  // namespace eng::ui
