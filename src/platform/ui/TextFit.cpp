// Wrapping and fitting texts.
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

// The code point starting at `at` and its length in bytes; a broken sequence counts as one byte.
char32_t codePointAt(std::string_view s, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(s[at]);
  // The high bits of the first byte give the length: 0xE4 shifted right by 4 is 0xE, so three
  // bytes. A stray continuation byte such as 0x80 matches no pattern and counts as one.
  length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xE ? 3 : byte >> 3 == 0x1E ? 4 : 1;
  if (at + length > s.size()) length = 1;
  if (length == 1) return byte;
  // Drops the length marker from the first byte: for three bytes the mask is 0xFF >> 4, or 0x0F.
  // Each following byte then adds its low six bits.
  char32_t cp = byte & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) cp = cp << 6 | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  return cp;
}

bool wide(char32_t c) { return c >= 0x2E80; }

float advance(char32_t c) {
  if (wide(c)) return 1.0f;
  if (c == ' ') return 0.3f;
  if (c == 'M' || c == 'W') return 0.95f;
  if (c == 'm' || c == 'w') return 0.88f;
  if (c >= 'A' && c <= 'Z') return 0.7f;
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return 0.6f;
  return 0.42f;
}

}  // namespace

float estimateTextWidth(std::string_view line, float size) {
  float em = 0.0f;
  // The call sets n to at least 1 before the loop adds it to i, so even broken bytes move the scan
  // forward.
  for (std::size_t i = 0, n = 0; i < line.size(); i += n) em += advance(codePointAt(line, i, n));
  return em * size;
}

std::vector<std::string_view> wrapText(std::string_view text, float width, float size, const TextMeasure& measure,
                                       bool* splitWord) {
  if (splitWord) *splitWord = false;
  std::vector<std::string_view> lines;
  std::size_t paragraph = 0;
  while (paragraph <= text.size()) {
    const std::size_t end = std::min(text.find('\n', paragraph), text.size());
    std::string_view rest = text.substr(paragraph, end - paragraph);
    while (!rest.empty()) {
      // The longest head of `rest` that fits, cut after a space or beside a wide character.
      std::size_t cut = 0, lastBreak = 0;
      for (std::size_t i = 0, n = 0; i < rest.size(); i += n) {
        const char32_t c = codePointAt(rest, i, n);
        // The first character is accepted even when it is wider than the box; otherwise nothing
        // would be cut from the rest and the outer loop would not end.
        if (measure(rest.substr(0, i + n), size) > width && i > 0) break;
        cut = i + n;
        if (c == ' ' || wide(c)) lastBreak = cut;
        // A break is also allowed just before a wide character, so Latin text followed directly by
        // CJK can wrap between the two.
        if (i + n < rest.size()) {
          std::size_t m = 0;
          if (wide(codePointAt(rest, i + n, m))) lastBreak = cut;
        }
      }
      // Falls back to the last break when the rest does not fit: if "one tw" is the longest head
      // of "one two", the line becomes "one" and "two" moves on. With no break the word is cut,
      // unless the cut lands just before a space.
      if (cut < rest.size() && lastBreak > 0) cut = lastBreak;
      else if (cut < rest.size() && rest[cut] != ' ' && splitWord) *splitWord = true;
      // The lines are views into the caller's text, which must outlive them.
      std::string_view line = rest.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      rest.remove_prefix(cut);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    if (end == text.size()) break;
    // A blank paragraph adds an empty line only when a newline ends it: "a\n\nb" gives three
    // lines, but "a\n" gives one.
    if (text.substr(paragraph, end - paragraph).empty()) lines.emplace_back();
    paragraph = end + 1;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

FittedText fitText(std::string_view text, float width, float height, float size, float minSize, const TextMeasure& measure) {
  minSize = std::min(minSize, size);
  // Goes down by one unit and ends exactly on the smallest size: from 12.5 with a minimum of 11 it
  // tries 12.5, 11.5 and 11.
  for (float s = size;; s = std::max(s - 1.0f, minSize)) {
    bool splitWord = false;
    const std::vector<std::string_view> lines = wrapText(text, width, s, measure, &splitWord);
    const int count = static_cast<int>(lines.size());
    // A split word counts as not fitting although its pieces are narrow enough, so the size goes
    // on shrinking to keep words whole.
    bool fits = !splitWord && std::all_of(lines.begin(), lines.end(), [&](std::string_view l) { return measure(l, s) <= width + 0.5f; });
    // Line spacing counts only from two lines up: at size 14 one line needs 14 units and two need
    // 14 * 1.2 * 2 = 33.6.
    const float needed = count > 1 ? s * kLineSpacing * static_cast<float>(count) : s;
    fits = fits && needed <= height + 0.5f;
    if (fits || s <= minSize) return {s, count, fits};
  }
}

}  // namespace eng::ui
