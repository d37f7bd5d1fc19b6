// The font of every on-screen text, holding only the characters the game shows: Chinese and
// English from the string tables and every text met on screen. A text with a character not yet in
// the atlas marks it for a rebuild before the next paint, so nothing shows as "?" for long.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace eng::window {

class GlyphAtlas {
 public:
  // Reads the font file once; a missing file falls back to ImGui's own Latin font (logged).
  bool load(const std::string& fontFile);
  // Reads the icon font once: its glyphs (the private-use code points of the theme's icons) are
  // merged into the text font, so an icon is one character of a text. A missing file is logged.
  bool loadIcons(const std::string& iconFile);
  // Notes every character of a UTF-8 text.
  void want(std::string_view text);
  // Builds the atlas again when new characters arrived; true when it did (upload the texture).
  bool rebuildIfNeeded();
  ImFont* font() const { return font_; }
  bool has(char32_t character) const;
  static constexpr float kBakedSize = 28.0f;  // pixels; texts scale from it

 private:
  std::vector<char> fontData_, iconData_;
  std::set<char32_t> characters_;
  bool dirty_ = true;
  ImVector<ImWchar> ranges_;
  ImFont* font_ = nullptr;
};

// Decodes UTF-8; broken sequences become U+FFFD instead of stopping the text.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace eng::window
