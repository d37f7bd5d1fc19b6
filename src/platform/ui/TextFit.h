// Fitting a text to its box: lines broken at spaces (and between any two CJK characters), then the
// size lowered step by step until every line fits the width and the lines fit the height. The
// width of a run of text comes from a measure: the window passes its font's real advances; without
// a window a deterministic estimate stands in, wide enough for the window's font, so a text the
// estimate passes never clips on screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

// The width of a single line of text at a size, in the same unit as the size.
using TextMeasure = std::function<float(std::string_view line, float size)>;

// The stand-in measure: CJK and full-width characters one em, M and W 0.95, m and w 0.88, other
// Latin capitals 0.7, other letters and digits 0.6, spaces 0.3, punctuation 0.42.
float estimateTextWidth(std::string_view line, float size);

constexpr float kLineSpacing = 1.2f;  // line height of a text over more than one line, per size

// The lines of a text wrapped to a width (explicit newlines kept). A word wider than the width is
// cut where it must be, and `splitWord` (when given) is set.
std::vector<std::string_view> wrapText(std::string_view text, float width, float size, const TextMeasure& measure,
                                       bool* splitWord = nullptr);

struct FittedText {
  float size = 0.0f;  // the size to draw at
  int lines = 1;
  bool fits = true;   // false when even the smallest size overflows the box
};

// The largest size from `size` down to `minSize` at which the wrapped text fits the box.
FittedText fitText(std::string_view text, float width, float height, float size, float minSize,
                   const TextMeasure& measure = estimateTextWidth);

}  // namespace eng::ui
