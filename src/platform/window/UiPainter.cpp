// Drawing panels, texts, buttons, sliders, dropdowns, the immediate-mode GUI and the overlays.
#include "platform/window/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

#include "platform/ui/TextFit.h"

namespace eng::window {

using ui::TextPlacement;
using ui::UiItem;
using ui::UiKind;

namespace {

// Paints a list of laid-out items through ImGui's foreground draw list, strictly in list order, so
// each item covers those before it. A short-lived painter holds the font, the pointer and the text
// scale for one pass and sends each item to the routine for its kind. Captions of most kinds end
// in one text routine that wraps, aligns and scales them. The measuring function handed out at the
// end uses the same font and scale, so that sizes worked out elsewhere agree with what is drawn.
// An ImGui frame must be under way when painting.
const Vec4 kOutline{0.0f, 0.0f, 0.0f, 0.6f};
const Vec4 kLightText{0.945f, 0.957f, 0.925f, 1.0f};

ImU32 rgba(const Vec4& c) {
  // Clamping comes first because a channel outside 0 to 255 would spill into its neighbours in the
  // packed colour. Adding 0.5 rounds to nearest: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.x), byte(c.y), byte(c.z), byte(c.w));
}

ImVec2 corner(const Rect& r) { return {r.x, r.y}; }
ImVec2 farCorner(const Rect& r) { return {r.x + r.width, r.y + r.height}; }

// Made anew for each pass. It borrows ImGui's draw list and the atlas's font and owns neither, so
// it must not be kept beyond the frame.
class Painter {
 public:
  Painter(const GlyphAtlas& atlas, Vec2 pointer, bool pointerFree)
      : list_(*ImGui::GetForegroundDrawList()), font_(atlas.font()), pointer_(pointer), pointerFree_(pointerFree) {
    emScale_ = emScale(atlas);
  }

  void paint(const UiItem& item) {
    switch (item.kind) {
      case UiKind::Panel: panel(item); break;
      case UiKind::Blocker: break;
      case UiKind::Label:
        // The outline goes down first and the coloured text over it. Its offset grows with the
        // font, 2 pixels at size 28, and never falls below 1.
        if (item.outline) text(item.rect, item.text, item.fontSize, kOutline, item.placement, true, Vec2(std::max(1.0f, item.fontSize / 14.0f)));
        text(item.rect, item.text, item.fontSize, item.color, item.placement, true);
        break;
      case UiKind::Button: button(item); break;
      case UiKind::Slider:
      case UiKind::GuiSlider: slider(item); break;
      case UiKind::Dropdown: dropdown(item); break;
      case UiKind::DropdownOption: option(item); break;
      case UiKind::GuiBox: guiBox(item); break;
      case UiKind::GuiLabel: text(item.rect, item.text, 16.0f, item.color, item.placement, true); break;
      case UiKind::GuiButton: guiButton(item); break;
      case UiKind::WorldLabel: text(item.rect, item.text, item.fontSize, item.color, item.placement, false); break;
      case UiKind::Flare: flare(item); break;
      case UiKind::Toast: toast(item); break;
      case UiKind::AdvertCurtain: curtain(item); break;
      case UiKind::AdvertClose: guiButton(item); break;
      // Their pictures are the Panels before them; the game tints those while held.
      case UiKind::TouchButton:
      case UiKind::TouchSurface: break;
    }
  }

 private:
  // While the pointer isn't free nothing counts as hovered, wherever the pointer is.
  bool hovered(const Rect& r) const { return pointerFree_ && r.contains(pointer_); }

  void panel(const UiItem& item) {
    Rect shown = item.rect;
    // Bars and gauges fill from the left.
    shown.width *= item.fraction;
    if (shown.width <= 0.0f || shown.height <= 0.0f) return;
    // Limited to half the shorter side, so a nearly empty bar shrinks its rounding along with its
    // width.
    const float radius = std::min({item.radius, shown.width * 0.5f, shown.height * 0.5f});
    if (item.stroke > 0.0f) {
      // ImGui centres a line on its path, so the path moves inwards by half the stroke to keep the
      // frame inside the rectangle. The radius shrinks alike: stroke 4 and radius 10 give a path
      // radius of 8 and an outer edge of 10.
      const float half = item.stroke * 0.5f;
      list_.AddRect({shown.x + half, shown.y + half}, {shown.x + shown.width - half, shown.y + shown.height - half}, rgba(item.color),
                    std::max(radius - half, 0.0f), 0, item.stroke);
      return;
    }
    list_.AddRectFilled(corner(shown), farCorner(shown), rgba(item.color), radius);
  }

  // Paints just a layer over the picture that came before it: a dark veil when disabled, a light
  // one with a frame under the pointer. An enabled button that isn't hovered adds nothing.
  void button(const UiItem& item) {
    const float radius = std::min(item.rect.height * 0.5f, 12.0f);
    if (!item.enabled) {
      list_.AddRectFilled(corner(item.rect), farCorner(item.rect), IM_COL32(30, 38, 34, 150), radius);
    } else if (hovered(item.rect)) {
      list_.AddRectFilled(corner(item.rect), farCorner(item.rect), IM_COL32(255, 255, 255, 40), radius);
      list_.AddRect(corner(item.rect), farCorner(item.rect), IM_COL32(255, 255, 255, 170), radius, 0, 2.0f);
    }
  }

  void slider(const UiItem& item) {
    const Rect& r = item.rect;
    // An enabled slider is a thin track with a knob, a disabled one a bar of full height without a
    // knob. At height 40 the enabled track is 10 thick and the knob's radius is 18.
    const float mid = r.y + r.height * 0.5f, thick = item.enabled ? std::max(r.height * 0.25f, 3.0f) : r.height;
    list_.AddRectFilled({r.x, mid - thick * 0.5f}, {r.x + r.width, mid + thick * 0.5f}, IM_COL32(70, 70, 70, 220), thick * 0.5f);
    const float at = r.x + r.width * item.fraction;
    list_.AddRectFilled({r.x, mid - thick * 0.5f}, {at, mid + thick * 0.5f}, item.enabled ? IM_COL32(90, 170, 240, 255) : IM_COL32(242, 140, 40, 255), thick * 0.5f);
    if (item.enabled)
      list_.AddCircleFilled({at, mid}, std::max(r.height * 0.45f, 6.0f), hovered(r) ? IM_COL32(255, 255, 255, 255) : IM_COL32(225, 225, 225, 255));
  }

  void dropdown(const UiItem& item) {
    list_.AddRectFilled(corner(item.rect), farCorner(item.rect), rgba(item.color));
    list_.AddRect(corner(item.rect), farCorner(item.rect), IM_COL32(95, 127, 107, 255));
    Rect caption = item.rect;
    caption.x += 8.0f;
    // Eight pixels are kept free on the left and 24 on the right, where the arrow sits.
    caption.width -= 32.0f;
    text(caption, item.text, item.fontSize, kLightText, item.placement, true);
    const float a = std::max(item.rect.height * 0.12f, 5.0f);  // the arrow's half width
    // The arrow's centre lies three half widths from the right edge. At height 50 the half width
    // is 6, so the arrow spans from 24 to 12 pixels short of that edge.
    const float cx = item.rect.x + item.rect.width - 3.0f * a, cy = item.rect.y + item.rect.height * 0.5f;
    list_.AddTriangleFilled({cx - a, cy - a * 0.5f}, {cx + a, cy - a * 0.5f}, {cx, cy + a * 0.8f}, IM_COL32(241, 244, 236, 255));
  }

  void option(const UiItem& item) {
    // The current choice wins over hovering, so its row keeps its colour under the pointer.
    const ImU32 fill = item.enabled ? IM_COL32(242, 140, 40, 255) : hovered(item.rect) ? IM_COL32(79, 110, 90, 255) : rgba(item.color);
    list_.AddRectFilled(corner(item.rect), farCorner(item.rect), fill);
    Rect caption = item.rect;
    caption.x += 8.0f;
    text(caption, item.text, item.fontSize, item.enabled ? Vec4(0.1f, 0.07f, 0.02f, 1.0f) : kLightText, item.placement, true);
  }

  void guiBox(const UiItem& item) {
    // The item's colour tints the dark backing as well as the caption, so a faded item fades as a
    // whole.
    list_.AddRectFilled(corner(item.rect), farCorner(item.rect), rgba(Vec4(0.1f, 0.1f, 0.1f, 0.6f) * item.color), 4.0f);
    Rect caption = item.rect;
    caption.y += 4.0f;
    text(caption, item.text, 16.0f, item.color, item.placement, true);
  }

  void guiButton(const UiItem& item) {
    const ImU32 fill = hovered(item.rect) ? IM_COL32(95, 95, 105, 240) : IM_COL32(60, 60, 68, 235);
    list_.AddRectFilled(corner(item.rect), farCorner(item.rect), fill, 4.0f);
    list_.AddRect(corner(item.rect), farCorner(item.rect), IM_COL32(150, 150, 160, 255), 4.0f);
    // The advert's close button brings its own font size and gets white text, as its colour is a
    // dark grey that would be hard to read here. Other buttons take 55 percent of their height,
    // between 10 and 24: height 40 gives 22.
    const float size = item.kind == UiKind::AdvertClose ? item.fontSize : std::clamp(item.rect.height * 0.55f, 10.0f, 24.0f);
    text(item.rect, item.text, size, item.kind == UiKind::AdvertClose ? Vec4(1.0f) : item.color, {1, 1}, true);
  }

  void flare(const UiItem& item) {
    const ImVec2 centre{item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f};
    list_.AddCircleFilled(centre, item.rect.width * 0.5f, rgba(item.color), 32);
    Vec4 core = item.color;
    // The small core is twice as opaque as the halo, up to fully opaque: alpha 0.3 gives a core of
    // 0.6.
    core.w = std::min(core.w * 2.0f, 1.0f);
    list_.AddCircleFilled(centre, item.rect.width * 0.2f, rgba(core), 24);
  }

  void toast(const UiItem& item) {
    const ImVec2 size = font_->CalcTextSizeA(item.fontSize, FLT_MAX, 0.0f, item.text.c_str());
    // Grows the box around the point given by the layout, with 20 pixels of padding at each side
    // and 10 above and below. A text of 200 by 24 gets a box of 240 by 44.
    const Rect box{item.rect.x - size.x * 0.5f - 20.0f, item.rect.y - size.y * 0.5f - 10.0f, size.x + 40.0f, size.y + 20.0f};
    list_.AddRectFilled(corner(box), farCorner(box), IM_COL32(20, 20, 20, 215), box.height * 0.5f);
    text(box, item.text, item.fontSize, item.color, {1, 1}, false);
  }

  void curtain(const UiItem& item) {
    list_.AddRectFilled(corner(item.rect), farCorner(item.rect), rgba(item.color));
    // Offsets come from the size alone. This centres the band because the layout starts the
    // curtain at the screen's origin.
    const Rect band{item.rect.width * 0.2f, item.rect.height * 0.3f, item.rect.width * 0.6f, item.rect.height * 0.4f};
    list_.AddRectFilledMultiColor(corner(band), farCorner(band), IM_COL32(240, 140, 40, 255), IM_COL32(220, 60, 90, 255),
                                  IM_COL32(80, 60, 200, 255), IM_COL32(40, 160, 120, 255));
    text(band, item.text, item.fontSize, Vec4(1.0f), {1, 1}, false);
  }

  // A text placed in its rectangle (a zero-size rectangle is the anchor point itself); each
  // wrapped line is aligned on its own, so centred captions stay centred over two lines. Lines
  // break where the layout's fit breaks them, measured with this font.
  void text(const Rect& r, const std::string& s, float size, const Vec4& color, TextPlacement at, bool wrap, Vec2 shadow = Vec2(0.0f)) {
    if (s.empty() || !font_ || size <= 0.0f) return;
    // A rectangle without width can't limit a line, so it gets a width no line reaches, as does
    // text that mustn't wrap.
    const float wrapWidth = wrap && r.width > 0.0f ? r.width : 1e9f;
    ImFont* font = font_;
    const float k = emScale_;
    const ui::TextMeasure measure = [font, k](std::string_view line, float px) {
      // Measured at the scaled size because the glyphs are drawn at that size; otherwise wrapping
      // and alignment would disagree with the picture.
      return font->CalcTextSizeA(px * k, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    };
    const std::vector<std::string_view> lines = ui::wrapText(s, wrapWidth, size, measure);
    // The extra line spacing applies from two lines on; a single line counts as its bare size so
    // that it centres exactly.
    const float lineHeight = lines.size() > 1 ? size * ui::kLineSpacing : size;
    const float height = lineHeight * static_cast<float>(lines.size());
    // Vertical placement 0, 1 or 2 shifts by none, half or all of the spare height: 0, 40 or 80
    // for a text 20 high in a rectangle of 100. In a rectangle of zero height the spare is
    // negative, so the text moves up over the anchor point.
    float y = r.y + (r.height - height) * 0.5f * static_cast<float>(at.vertical);
    for (std::string_view line : lines) {
      const float width = measure(line, size);
      const float x = r.x + (r.width - width) * 0.5f * static_cast<float>(at.horizontal);
      // A line is a view into a longer text with no terminator of its own, so both ends are passed
      // to ImGui.
      const char* from = line.data();
      const char* to = from + line.size();
      // With a shadow offset just the four shifted copies are drawn, not the text itself; the
      // caller follows with a second call for the face.
      if (shadow != Vec2(0.0f)) {
        for (const Vec2 d : {Vec2(-shadow.x, 0), Vec2(shadow.x, 0), Vec2(0, -shadow.y), Vec2(0, shadow.y)})
          list_.AddText(font_, size * k, {x + d.x, y + d.y - size * (k - 1.0f) * 0.5f}, rgba(color), from, to);
      } else {
        // The enlarged font would hang too low, so it moves up by half of what was added: size 20
        // with scale 1.2 is drawn at 24 and raised by 2.
        list_.AddText(font_, size * k, {x, y - size * (k - 1.0f) * 0.5f}, rgba(color), from, to);
      }
      y += lineHeight;
    }
  }

  ImDrawList& list_;
  ImFont* font_;
  float emScale_ = 1.0f;
  Vec2 pointer_;
  bool pointerFree_;
};

}  // namespace

float emScale(const GlyphAtlas& atlas) {
  // Sizes mean the em of the text (a CJK glyph's width); the font's own size is its line height.
  ImFont* font = atlas.font();
  if (!font) return 1.0f;
  // Measured at size 100 and divided back to a ratio. A glyph 80 wide gives 0.8, hence a scale of
  // 1.25.
  const float em = font->CalcTextSizeA(100.0f, FLT_MAX, 0.0f, "中").x / 100.0f;
  // A ratio outside this range isn't taken as a usable em and leaves sizes unscaled; it also keeps
  // a zero width out of the division.
  return em > 0.5f && em < 1.5f ? 1.0f / em : 1.0f;
}

// The returned function keeps the font pointer and the scale as they are now, so it must not
// outlive the atlas's font and has to be fetched again if that font changes. Without a font each
// line measures 0.
ui::TextMeasure fontMeasure(const GlyphAtlas& atlas) {
  ImFont* font = atlas.font();
  const float k = emScale(atlas);
  return [font, k](std::string_view line, float px) {
    return font ? font->CalcTextSizeA(px * k, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x : 0.0f;
  };
}

void paintItems(const std::vector<UiItem>& items, const GlyphAtlas& atlas, Vec2 pointer, bool pointerFree) {
  Painter painter(atlas, pointer, pointerFree);
  for (const UiItem& item : items) painter.paint(item);
}

}  // namespace eng::window
