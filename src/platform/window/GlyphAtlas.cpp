// Building the font atlas from the characters the game shows.
#include "platform/window/GlyphAtlas.h"

#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace eng::window {

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A stray
    // follower or an impossible lead gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead's own bits, and each follower adds six. E4 B8 AD: 0x4, then 0x138,
    // then 0x4E2D.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) broken = true;
      c = (c << 6) | (next & 0x3F);
    }
    if (broken) {
      out.push_back(0xFFFD);
      // Only the lead is skipped, so a good character inside the broken stretch is still read.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

bool GlyphAtlas::load(const std::string& fontFile) {
  std::ifstream in(fontFile, std::ios::binary);
  if (in) fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  for (char32_t c = 0x20; c < 0x7F; ++c) characters_.insert(c);
  characters_.insert(0xFFFD);
  dirty_ = true;
  if (fontData_.empty()) {
    Debug::LogError("Window: font " + fontFile + " cannot be read; Chinese texts will show as ?");
    return false;
  }
  return true;
}

bool GlyphAtlas::loadIcons(const std::string& iconFile) {
  std::ifstream in(iconFile, std::ios::binary);
  if (in) iconData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  dirty_ = true;
  if (iconData_.empty()) {
    Debug::LogError("Window: icon font " + iconFile + " cannot be read; icons will show as ?");
    return false;
  }
  return true;
}

void GlyphAtlas::want(std::string_view text) {
  for (char32_t c : decodeUtf8(text))
    // ImGui keeps characters in 16 bits; the rest cannot be drawn at all.
    if (c >= 0x20 && c <= 0xFFFF && characters_.insert(c).second) dirty_ = true;
}

bool GlyphAtlas::rebuildIfNeeded() {
  if (!dirty_) return false;
  dirty_ = false;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // Clearing destroys the old fonts, so a pointer taken from font() before a rebuild must be
  // fetched again.
  atlas.Clear();
  ImFontGlyphRangesBuilder builder;
  for (char32_t c : characters_) builder.AddChar(static_cast<ImWchar>(c));
  // ImGui keeps a pointer to the ranges until Build, which is why they live in a member and not in
  // a local.
  ranges_.clear();
  builder.BuildRanges(&ranges_);
  if (fontData_.empty()) {
    font_ = atlas.AddFontDefault();
  } else {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay ours, reused by the next rebuild
    config.OversampleH = 1;
    config.OversampleV = 1;
    font_ = atlas.AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), kBakedSize, &config,
                                       ranges_.Data);
  }
  if (!iconData_.empty() && font_) {
    // The wanted characters the text font has none of (the icons' private-use code points) come
    // from the icon font.
    ImFontConfig icons;
    // Merging adds to the font added last, so the text font must come first.
    icons.MergeMode = true;
    icons.FontDataOwnedByAtlas = false;
    icons.OversampleH = 1;
    icons.OversampleV = 1;
    // Each icon takes at least a full 28 pixel square's width, so narrow ones line up with wide
    // ones.
    icons.GlyphMinAdvanceX = kBakedSize;
    atlas.AddFontFromMemoryTTF(iconData_.data(), static_cast<int>(iconData_.size()), kBakedSize, &icons, ranges_.Data);
  }
  atlas.Build();
  return true;
}

bool GlyphAtlas::has(char32_t character) const {
  return font_ && character <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(character)) != nullptr;
}

}  // namespace eng::window
