// Reading a screen file and building its tree on a canvas.
#include "platform/ui/ScreenFile.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/KeepPlace.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchArea.h"

namespace eng::ui {

// Turns the JSON text of a screen into widgets in two separate stages. ScreenFile::parse runs
// NodeReader over the JSON and keeps a tree of plain ScreenNode records, touching no scene object;
// ScreenFile::build then walks that tree with a Builder, which finds, moves or creates the object
// for a record and sets its place, style and layout. Both stages add faults to the caller's list
// and carry on where they can. Presses are bound and hidden widgets switched off after the whole
// tree stands. Texts, hiding and presses are applied only when `first` is true, so a later build
// leaves them as they are.
enum class Anchor { TopLeft, TopCentre, TopRight, CentreLeft, Centre, CentreRight, BottomLeft, BottomCentre, BottomRight, Stretch };

struct Press {
  std::string target, operation, argument;
};

// A field missing from the file keeps the default given here. An empty optional means that the
// widget keeps what it or its style has, and the has flags tell a value that was read from a
// default, since zero can be a real size or inset.
struct ScreenNode {
  std::string name, path, kind = "panel", from, style, text, label, icon;
  bool create = false, safe = false, shown = true, hasLabel = false;
  std::optional<Anchor> anchor;
  Vec2 offset{0.0f}, size{0.0f};
  std::optional<PointerRule> pointer;
  std::optional<TextAnchor> align;
  int order = 0;  // -1 first, +1 last
  float gap = 12.0f, padding = 0.0f;
  int columns = 0;
  bool fit = false, hasSize = false, hasSpan = false, hasInsets = false;
  Vec4 span{0.0f, 0.0f, 1.0f, 1.0f};    // stretch: the parent's fractions it spans (min x, min y, max x, max y)
  Vec4 insets{0.0f};                    // stretch: left, bottom, right, top
  std::vector<Press> presses;
  std::vector<ScreenNode> children;
};

namespace {

using Json = nlohmann::json;

// The order is that of Anchor, because anchorNamed casts the index: "centre" is at 4 and becomes
// Anchor::Centre. The first nine also run row by row from the top, three to a row, which
// Builder::place relies on.
const char* const kAnchorNames[] = {"top-left",    "top-centre",    "top-right",    "centre-left", "centre",
                                    "centre-right", "bottom-left", "bottom-centre", "bottom-right", "stretch"};
// Kinds that are valid without being registered in the vocabulary. Builder::make picks components
// by these names; panel, row, column and grid need none there, and the last three get their
// LayoutRow in containers.
const char* const kKinds[] = {"panel", "plate", "text", "button", "image", "slider", "dropdown", "row", "column", "grid", "touch", "surface"};

std::optional<Anchor> anchorNamed(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kAnchorNames); ++i)
    if (name == kAnchorNames[i]) return static_cast<Anchor>(i);
  return std::nullopt;
}

// The path of the node being read at `offset` of a file that broke off there, and its last field:
// the names of the objects still open, found by walking the text.
std::pair<std::string, std::string> openNodeAt(const std::string& text, std::size_t offset) {
  std::vector<std::string> names;  // per open object: its "name", or "" (also for arrays: "\x01")
  std::string lastKey, lastString;
  bool inString = false, escaped = false, expectName = false;
  std::string current;
  // Only the text before the break is walked. For
  // {"nodes":[{"name":"Main","children":[{"name":"Hunt","size":[1, the open entries are an unnamed
  // object, a list, Main, a list, Hunt and a list, which gives the path Main/Hunt and the field
  // size.
  for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
    const char c = text[i];
    // Inside a string, braces, brackets and colons are plain text and must not reach the structure
    // checks below. The character after a backslash is skipped, so an escaped quote does not end
    // the string.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') {
        inString = false;
        lastString = current;
        if (expectName && !names.empty()) {
          names.back() = current;
          expectName = false;
        }
      } else {
        current += c;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      current.clear();
    } else if (c == ':') {
      // The string finished just before a colon is a key. After the key "name", the next finished
      // string becomes the name of the innermost open object.
      lastKey = lastString;
      expectName = lastKey == "name";
    } else if (c == '{') {
      names.emplace_back();
    } else if (c == '[') {
      names.emplace_back("\x01");
    } else if (c == '}' || c == ']') {
      if (!names.empty()) names.pop_back();
    }
  }
  std::string path;
  for (const std::string& name : names)
    if (!name.empty() && name != "\x01") path += (path.empty() ? "" : "/") + name;
  return {path, lastKey};
}

// Reads one node and, through it, its children. The members are references, so the reader must not
// outlive the arguments of ScreenFile::parse. A helper that meets a wrong type records a fault and
// returns an empty or false value, so reading goes on and one pass can report many faults.
struct NodeReader {
  const std::string& file;
  const Theme& theme;
  const ScreenVocabulary& words;
  std::vector<ScreenError>& errors;

  void fault(const std::string& path, const std::string& field, const std::string& message) { errors.push_back({file, path, field, message}); }

  bool quad(const Json& value, Vec4& out, const std::string& path, const std::string& field) {
    if (!value.is_array() || value.size() != 4 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number() ||
        !value[3].is_number()) {
      fault(path, field, "four numbers are needed");
      return false;
    }
    out = Vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
    return true;
  }

  bool pair(const Json& value, Vec2& out, const std::string& path, const std::string& field) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      fault(path, field, "two numbers are needed, [x, y]");
      return false;
    }
    out = Vec2(value[0].get<float>(), value[1].get<float>());
    return true;
  }

  std::string text(const Json& value, const std::string& path, const std::string& field) {
    if (value.is_string()) return value.get<std::string>();
    fault(path, field, "a text is needed");
    return {};
  }

  bool flag(const Json& value, const std::string& path, const std::string& field) {
    if (value.is_boolean()) return value.get<bool>();
    fault(path, field, "true or false is needed");
    return false;
  }

  void press(const Json& value, ScreenNode& node) {
    if (!value.is_array()) {
      fault(node.path, "press", "a list of \"Target.Operation [argument]\" is needed");
      return;
    }
    for (const Json& item : value) {
      const std::string call = item.is_string() ? item.get<std::string>() : "";
      const auto dot = call.find('.');
      const auto space = call.find(' ');
      if (dot == std::string::npos || dot == 0 || (space != std::string::npos && space < dot)) {
        fault(node.path, "press", "\"" + call + "\" is not \"Target.Operation [argument]\"");
        continue;
      }
      // The first dot and the first space cut the text, so the argument may hold a dot itself: in
      // "Menu.Zoom 0.5" the dot is at 4 and the space at 9, which gives Menu, four characters for
      // Zoom, and 0.5.
      Press p{call.substr(0, dot), call.substr(dot + 1, space == std::string::npos ? std::string::npos : space - dot - 1),
              space == std::string::npos ? std::string() : call.substr(space + 1)};
      // Only the target's name can be checked while reading; whether it has the operation is known
      // once the component is found, in Builder::bindPresses.
      if (!words.hasTarget(p.target)) {
        fault(node.path, "press", "no press target \"" + p.target + "\"");
        continue;
      }
      node.presses.push_back(std::move(p));
    }
  }

  std::optional<ScreenNode> node(const Json& value, const std::string& parentPath, std::size_t index) {
    // Until its name is known a node is called by its position, counted from zero, so the third
    // child of Main is reported as Main/#2.
    const std::string where = parentPath.empty() ? "#" + std::to_string(index) : parentPath + "/#" + std::to_string(index);
    if (!value.is_object()) {
      fault(where, "", "a node is an object");
      return std::nullopt;
    }
    // The name is needed before the loop, because the path built from it serves every later fault
    // and the children, whatever order the keys come in. A node without a name is dropped together
    // with its children.
    if (!value.contains("name") || !value["name"].is_string() || value["name"].get<std::string>().empty()) {
      fault(where, "name", "every node needs a name");
      return std::nullopt;
    }
    ScreenNode n;
    n.name = value["name"].get<std::string>();
    n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    for (const auto& [key, field] : value.items()) {
      if (key == "name") continue;
      if (key == "kind") {
        n.kind = text(field, n.path, key);
        if (!words.hasKind(n.kind)) fault(n.path, key, "no widget kind \"" + n.kind + "\"");
      } else if (key == "create") {
        n.create = flag(field, n.path, key);
      } else if (key == "from") {
        n.from = text(field, n.path, key);
      } else if (key == "anchor") {
        const std::string name = text(field, n.path, key);
        n.anchor = anchorNamed(name);
        if (!n.anchor) fault(n.path, key, "no anchor \"" + name + "\"");
      } else if (key == "offset" || key == "inset") {
        // Both keys share one slot: Builder::place reads it as a distance from the anchor point,
        // or for a stretched node as the margin on each side.
        pair(field, n.offset, n.path, key);
      } else if (key == "size") {
        n.hasSize = pair(field, n.size, n.path, key);
      } else if (key == "style") {
        n.style = text(field, n.path, key);
        if (!theme.hasStyle(n.style)) fault(n.path, key, "no style \"" + n.style + "\" in the theme");
      } else if (key == "pointer") {
        const std::string rule = text(field, n.path, key);
        if (rule == "stop") n.pointer = PointerRule::Stop;
        else if (rule == "pass") n.pointer = PointerRule::Pass;
        else if (rule == "ignore") n.pointer = PointerRule::Ignore;
        else fault(n.path, key, "the pointer rule is \"stop\", \"pass\" or \"ignore\", not \"" + rule + "\"");
      } else if (key == "safe") {
        n.safe = flag(field, n.path, key);
      } else if (key == "shown") {
        n.shown = flag(field, n.path, key);
      } else if (key == "align") {
        const std::string a = text(field, n.path, key);
        if (a == "left") n.align = TextAnchor::MiddleLeft;
        else if (a == "centre") n.align = TextAnchor::MiddleCenter;
        else if (a == "right") n.align = TextAnchor::MiddleRight;
        else fault(n.path, key, "the alignment is \"left\", \"centre\" or \"right\"");
      } else if (key == "order") {
        const std::string o = text(field, n.path, key);
        if (o == "first") n.order = -1;
        else if (o == "last") n.order = 1;
        else fault(n.path, key, "the order is \"first\" or \"last\"");
      } else if (key == "text") {
        n.text = text(field, n.path, key);
        if (!words.hasTextKey(n.text)) fault(n.path, key, "no text key \"" + n.text + "\" in the string table");
      } else if (key == "icon") {
        n.icon = text(field, n.path, key);
        if (theme.glyph(n.icon).empty()) fault(n.path, key, "no icon \"" + n.icon + "\" in the theme");
      } else if (key == "span") {
        n.hasSpan = quad(field, n.span, n.path, key);
      } else if (key == "insets") {
        n.hasInsets = quad(field, n.insets, n.path, key);
      } else if (key == "label") {
        n.label = text(field, n.path, key);
        n.hasLabel = true;
      } else if (key == "press") {
        press(field, n);
      } else if (key == "gap") {
        if (field.is_number()) n.gap = field.get<float>();
        else fault(n.path, key, "a number is needed");
      } else if (key == "padding") {
        if (field.is_number()) n.padding = field.get<float>();
        else fault(n.path, key, "a number is needed");
      } else if (key == "fit") {
        n.fit = flag(field, n.path, key);
      } else if (key == "columns") {
        if (field.is_number_integer() && field.get<int>() > 0) n.columns = field.get<int>();
        else fault(n.path, key, "a whole number above zero is needed");
      } else if (key == "children") {
        if (!field.is_array()) {
          fault(n.path, key, "a list of nodes is needed");
          continue;
        }
        for (std::size_t i = 0; i < field.size(); ++i)
          if (auto child = node(field[i], n.path, i)) n.children.push_back(std::move(*child));
      } else {
        fault(n.path, key, "no such node field");
      }
    }
    if (n.create && !n.from.empty()) fault(n.path, "create", "a node is either made here or moved from elsewhere");
    return n;
  }
};

void collectPaths(const std::vector<ScreenNode>& nodes, std::vector<std::string>& out) {
  for (const ScreenNode& n : nodes) {
    out.push_back(n.path);
    collectPaths(n.children, out);
  }
}

// ---- Building ---------------------------------------------------------------------------------

struct Builder {
  GameObject* canvas;
  const Theme& theme;
  const ScreenVocabulary& words;
  bool first;
  const std::string& file;
  std::vector<ScreenError>& errors;
  // Work put off until every node is built, here and in the list below. The node pointers lead
  // into ScreenFile::nodes_, which must not change while the builder is in use.
  std::vector<GameObject*> toHide;
  std::vector<std::pair<const ScreenNode*, GameObject*>> pressed;

  void fault(const ScreenNode& n, const std::string& field, const std::string& message) { errors.push_back({file, n.path, field, message}); }

  // Unless stretched, a widget gets its anchors and pivot at the same point, so the offset runs
  // from a corner, edge or centre of the parent to the same spot of the widget.
  static void place(RectTransform* rt, Anchor at, Vec2 offset, Vec2 size) {
    if (at == Anchor::Stretch) {
      rt->anchorMin = Vec2(0.0f);
      rt->anchorMax = Vec2(1.0f);
      rt->pivot = Vec2(0.5f);
      rt->anchoredPosition = Vec2(0.0f);
      rt->sizeDelta = -2.0f * offset;  // the offsets are insets
      return;
    }
    const int index = static_cast<int>(at);
    // BottomRight is 8, so column 2 and row 2, which gives the point (1, 0): y grows upwards.
    const int column = index % 3, row = index / 3;  // row 0 top, 2 bottom
    const Vec2 point(0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row));
    rt->anchorMin = rt->anchorMax = rt->pivot = point;
    // Offsets in the file point inwards from an edge, and downwards from the middle row: [20, 10]
    // becomes (-20, 10) at the bottom right and (20, -10) at the top left.
    const float ax = column == 2 ? -offset.x : offset.x;
    const float ay = row == 2 ? offset.y : -offset.y;
    rt->anchoredPosition = Vec2(ax, ay);
    rt->sizeDelta = size;
  }

  // A widget of the node's kind under its parent.
  GameObject* make(const ScreenNode& n, GameObject* parent) {
    GameObject* o = canvas->engine().CreateObject(n.name, parent);
    o->AddComponent<RectTransform>();
    if (n.kind == "text") {
      auto* t = o->AddComponent<Text>();
      t->alignment = TextAnchor::MiddleCenter;
    } else if (n.kind == "button") {
      o->AddComponent<Image>()->sprite = makePicture("button");
      o->AddComponent<Button>();
      // The child's name must stay "Text", because texts() looks for the caption under it. A
      // button with neither a text nor a label gets no caption.
      if (!n.text.empty() || n.hasLabel) {
        GameObject* caption = canvas->engine().CreateObject("Text", o);
        caption->AddComponent<RectTransform>();
        caption->AddComponent<Text>()->alignment = TextAnchor::MiddleCenter;
      }
    } else if (n.kind == "image" || n.kind == "plate") {
      o->AddComponent<Image>();
    } else if (n.kind == "slider") {
      o->AddComponent<Slider>();
    } else if (n.kind == "dropdown") {
      o->AddComponent<Dropdown>();
    } else if (n.kind == "touch" || n.kind == "surface") {
      o->AddComponent<Image>();
      o->AddComponent<TouchArea>()->surface = n.kind == "surface";
    } else if (const ScreenVocabulary::KindMaker* maker = words.gameKind(n.kind)) {
      (*maker)(o);
    }
    return o;
  }

  // The node's widget must be what its kind says.
  void checkKind(const ScreenNode& n, GameObject* o) {
    // A node that binds presses makes its widget a button.
    const char* missing = n.kind == "button" && !o->GetComponent<Button>() && n.presses.empty() ? "a button"
                          : n.kind == "text" && !o->GetComponent<Text>()     ? "a text"
                          : n.kind == "slider" && !o->GetComponent<Slider>() ? "a slider"
                          : (n.kind == "touch" || n.kind == "surface") && !o->GetComponent<TouchArea>() ? "a touch control"
                                                                              : nullptr;
    if (missing) fault(n, "kind", std::string("the scene's widget is not ") + missing);
  }

  GameObject* find(const ScreenNode& n, GameObject* parent) {
    GameObject* o = parent->FindChild(n.name);
    // Only a direct child counts. A widget of that name deeper down is treated as not found, so
    // the node may still create its own.
    if (o && o->parent() != parent) o = nullptr;
    if (!n.from.empty()) {
      // A widget found at `from` wins over a child that already has the node's name. Once moved,
      // it may no longer be found at its old path on a later build; then the child found above is
      // used and no fault is raised.
      if (GameObject* moved = canvas->FindChild(n.from)) {
        moved->SetParent(parent, false);
        o = moved;
      } else if (!o) {
        fault(n, "from", "no widget at \"" + n.from + "\" to move here");
        return nullptr;
      }
    }
    if (!o && n.create) o = make(n, parent);
    if (!o) fault(n, "name", "the scene has no such widget (and the node does not create it)");
    return o;
  }

  // Taken off and put back under the same parent, the object comes last among its siblings and so
  // is drawn over them.
  static void moveLast(GameObject* o) {
    GameObject* parent = o->parent();
    o->SetParent(nullptr, false);
    o->SetParent(parent, false);
  }

  // Draws the object before its siblings: every sibling after it is moved behind it.
  static void moveFirst(GameObject* o) {
    GameObject* parent = o->parent();
    if (!parent) return;
    // A copy, because moveLast changes the parent's list during the loop. With children A, B, C
    // and C to come first, A and then B go to the end, which leaves C, A, B: the others keep their
    // order.
    const std::vector<GameObject*> siblings = parent->children();
    for (GameObject* sibling : siblings)
      if (sibling != o) moveLast(sibling);
  }

  void texts(const ScreenNode& n, GameObject* o) {
    if (n.text.empty() && !n.hasLabel) return;
    GameObject* holder = o;
    if (!o->GetComponent<Text>()) holder = o->FindChild("Text");
    Text* t = holder ? holder->GetComponent<Text>() : nullptr;
    if (!t) {
      fault(n, n.text.empty() ? "label" : "text", "the widget has no text to show it");
      return;
    }
    if (n.hasLabel) t->text = n.label;
    if (!n.text.empty()) words.bindText(holder, n.text);
  }

  // A stretched widget over part of its parent (the right half), inset on each side.
  static void spanAndInsets(const ScreenNode& n, RectTransform* rt) {
    if (n.hasSpan) {
      rt->anchorMin = Vec2(n.span.x, n.span.y);
      rt->anchorMax = Vec2(n.span.z, n.span.w);
    }
    if (n.hasInsets) {
      const Vec2 low(n.insets.x, n.insets.y), high(n.insets.z, n.insets.w);
      // Insets of 10 left, 20 bottom, 30 right and 40 top shrink the size by (40, 60) and move the
      // centre by (-10, -10), which leaves exactly those margins. This holds for the centred pivot
      // that place sets on a stretched widget.
      rt->sizeDelta = -(low + high);
      rt->anchoredPosition = (low - high) * 0.5f;
    }
  }

  // An icon of the theme's icon font: a text node shows the glyph itself; any other widget gets a
  // child "Icon" covering it, in its style's caption (or text) colour.
  void icon(const ScreenNode& n, GameObject* o) {
    const std::string glyph = theme.glyph(n.icon);
    const Style* style = n.style.empty() ? nullptr : theme.style(n.style);
    // The shorter side limits the glyph. Without a size in the file it is zero, and the font size
    // below stays as it was.
    const float side = std::min(n.size.x, n.size.y);
    Text* t = o->GetComponent<Text>();
    if (!t) {
      GameObject* holder = o->FindChild("Icon");
      if (!holder) {
        holder = canvas->engine().CreateObject("Icon", o);
        holder->AddComponent<RectTransform>();
        holder->AddComponent<KeepPlace>();
        t = holder->AddComponent<Text>();
      }
      t = holder->GetComponent<Text>();
      if (!t) t = holder->AddComponent<Text>();
      auto* rt = holder->GetComponent<RectTransform>();
      rt->anchorMin = Vec2(0.0f);
      rt->anchorMax = Vec2(1.0f);
      rt->pivot = Vec2(0.5f);
      rt->anchoredPosition = Vec2(0.0f);
      rt->sizeDelta = Vec2(0.0f);
      if (style && (style->caption || style->text)) t->color = (style->caption ? style->caption : style->text)->colour;
      else t->color = Vec4(1.0f);
    }
    // Set after the theme and the node's own alignment, so a text node with an icon shows the
    // glyph centred, whatever those say.
    t->text = glyph;
    t->alignment = TextAnchor::MiddleCenter;
    // A glyph alone fills most of its box; an icon over a widget leaves room around it.
    const float share = o->GetComponent<Text>() ? 0.8f : 0.6f;
    // A side of 50 gives 40 for a bare glyph and 30 over a widget. The size never falls below 16,
    // so a side of 20 over a widget gives 16, not 12.
    if (side > 0.0f) t->fontSize = std::max(16, static_cast<int>(side * share));
    t->minFontSize = std::min(t->minFontSize, t->fontSize);
  }

  void containers(const ScreenNode& n, GameObject* o) {
    if (n.kind != "row" && n.kind != "column" && n.kind != "grid") return;
    auto* stack = o->GetComponent<LayoutRow>();
    if (!stack) stack = o->AddComponent<LayoutRow>();
    stack->gap = n.gap;
    stack->vertical = n.kind == "column";
    // LayoutRow takes a column count of zero as no grid, so a grid whose count is missing or was
    // refused gets one column.
    stack->columns = n.kind == "grid" ? std::max(1, n.columns) : 0;
    stack->padding = n.padding;
    stack->fit = n.fit;
  }

  // The order of steps matters: the style is applied before the pointer, alignment and icon, so
  // that the node's own fields override it, and children come after their parent object exists. If
  // the object cannot be found or made, the whole subtree is skipped.
  void node(const ScreenNode& n, GameObject* parent) {
    GameObject* o = find(n, parent);
    if (!o) return;
    checkKind(n, o);
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    if (n.anchor) {
      place(rt, *n.anchor, n.offset, n.size);
      rt->insideSafeArea = n.safe;
      if (*n.anchor == Anchor::Stretch) spanAndInsets(n, rt);
    } else if (n.hasSize) {
      rt->sizeDelta = n.size;  // a container's child: the container places it
    }
    if (!n.style.empty())
      if (const Style* style = theme.style(n.style)) theme.apply(o, *style);
    // Only "stop" leaves the image a raycast target; "pass" and "ignore" both switch it off. A
    // node without the field keeps what the widget or its style has.
    if (n.pointer)
      if (auto* image = o->GetComponent<Image>()) image->raycastTarget = *n.pointer == PointerRule::Stop;
    if (n.align)
      if (auto* text = o->GetComponent<Text>()) text->alignment = *n.align;
    if (first) texts(n, o);
    if (!n.icon.empty()) icon(n, o);
    containers(n, o);
    if (n.order < 0) moveFirst(o);
    if (n.order > 0) moveLast(o);
    if (first && !n.shown) toHide.push_back(o);
    // Collected on the first build only, because bindPresses adds bindings and removes none; a
    // repeat would add each of them a second time.
    if (first && !n.presses.empty()) pressed.emplace_back(&n, o);
    for (const ScreenNode& child : n.children) node(child, o);
    // Only now do the children exist with their sizes, so the container can place them without
    // waiting for its next LateUpdate.
    if (auto* stack = o->GetComponent<LayoutRow>(); stack && (n.kind == "row" || n.kind == "column" || n.kind == "grid")) stack->arrange();
  }

  // The first reading that fits wins: 3 is a whole number, 0.5 a float, '3' in single quotes the
  // text 3, and anything else names a widget on the canvas. A text that looks like a number
  // therefore needs the quotes.
  Arg argument(const ScreenNode& n, const std::string& text) {
    if (text.empty()) return {};
    char* end = nullptr;
    const long whole = std::strtol(text.c_str(), &end, 10);
    if (end && *end == '\0') return Arg(static_cast<int>(whole));
    const float number = std::strtof(text.c_str(), &end);
    if (end && *end == '\0') return Arg(number);
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return Arg(text.substr(1, text.size() - 2));
    GameObject* o = canvas->FindChild(text);
    if (!o) fault(n, "press", "no widget \"" + text + "\" to pass to the operation");
    return Arg(o);
  }

  void bindPresses() {
    for (const auto& [n, o] : pressed) {
      auto* button = o->GetComponent<Button>();
      // checkKind accepts a button node whose widget has no Button as long as it has presses,
      // because the component is added here.
      if (!button) button = o->AddComponent<Button>();
      for (const Press& p : n->presses) {
        Component* target = words.target(p.target, canvas);
        // The target's name was accepted when the file was read, but this canvas may not have the
        // component. That press is left out and the node's others are still bound.
        if (!target) {
          fault(*n, "press", "the scene has no " + p.target);
          continue;
        }
        const OperationTable* ops = target->operations();
        if (!ops || !ops->has(p.operation)) {
          fault(*n, "press", p.target + " has no operation \"" + p.operation + "\"");
          continue;
        }
        button->addBinding(target, p.operation, argument(*n, p.argument));
      }
    }
  }
};

}  // namespace

Component* ScreenVocabulary::target(const std::string& name, GameObject* canvas) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? nullptr : it->second(canvas);
}

bool ScreenVocabulary::hasKind(const std::string& kind) const {
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds) || kinds_.count(kind) != 0;
}

// The pointer leads into kinds_ itself, so it is valid only while that entry stays. Null means
// that the kind is not registered, even where hasKind accepts it as a built-in one.
const ScreenVocabulary::KindMaker* ScreenVocabulary::gameKind(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

bool isAnchorName(const std::string& name) { return anchorNamed(name).has_value(); }

// These are defined here because destroying or moving the list of nodes needs the complete
// ScreenNode, which is defined above.
ScreenFile::ScreenFile() = default;
ScreenFile::~ScreenFile() = default;
ScreenFile::ScreenFile(ScreenFile&&) noexcept = default;
ScreenFile& ScreenFile::operator=(ScreenFile&&) noexcept = default;

// A screen is returned even after faults; with broken JSON or no node list it simply has no nodes.
// Callers learn of faults from `errors`, which is added to and not cleared.
ScreenFile ScreenFile::parse(const std::string& text, const std::string& file, const Theme& theme, const ScreenVocabulary& words,
                             std::vector<ScreenError>& errors) {
  ScreenFile screen;
  screen.file_ = file;
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1, so the walk takes one less and stops before the byte that
    // failed. The test keeps a zero from wrapping round to a huge offset.
    const auto [node, field] = openNodeAt(text, e.byte > 0 ? e.byte - 1 : 0);
    errors.push_back({file, node, field.empty() ? "(start)" : field,
                      "the file breaks off or is not valid JSON at byte " + std::to_string(e.byte)});
    return screen;
  }
  if (!root.is_object() || !root.contains("nodes") || !root["nodes"].is_array()) {
    errors.push_back({file, "", "nodes", "a screen is {\"screen\": name, \"nodes\": [...]}"});
    return screen;
  }
  for (const auto& [key, value] : root.items()) {
    if (key == "screen") screen.screen_ = value.is_string() ? value.get<std::string>() : "";
    else if (key != "nodes") errors.push_back({file, "", key, "no such screen field"});
  }
  NodeReader reader{file, theme, words, errors};
  const Json& nodes = root["nodes"];
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (auto n = reader.node(nodes[i], "", i)) screen.nodes_.push_back(std::move(*n));
  return screen;
}

std::vector<std::string> ScreenFile::paths() const {
  std::vector<std::string> out;
  collectPaths(nodes_, out);
  return out;
}

void ScreenFile::build(GameObject* canvas, const Theme& theme, const ScreenVocabulary& words, bool first, std::vector<ScreenError>& errors) const {
  if (!canvas) return;
  if (auto* c = canvas->GetComponent<Canvas>()) c->referenceResolution = Vec2(1280.0f, 720.0f);
  if (auto* rt = canvas->GetComponent<RectTransform>()) Builder::place(rt, Anchor::Stretch, Vec2(0.0f), Vec2(0.0f));
  Builder builder{canvas, theme, words, first, file_, errors, {}, {}};
  for (const ScreenNode& n : nodes_) builder.node(n, canvas);
  // The top-level widgets are drawn in the file's order.
  for (const ScreenNode& n : nodes_)
    if (GameObject* o = canvas->FindChild(n.name); o && o->parent() == canvas) Builder::moveLast(o);
  // This waits for the whole tree, so that a press can pass a widget that comes later in the file.
  builder.bindPresses();
  // Hiding comes last, so that these widgets are placed, arranged and bound before they are
  // switched off.
  for (GameObject* o : builder.toHide) o->SetActive(false);
}

}  // namespace eng::ui
