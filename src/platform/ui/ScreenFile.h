// A screen as one data file: a tree of named widgets, each with its kind, its place in units of
// the 1280 x 720 design (anchor, offset or insets, size), its style from the theme, its pointer
// rule, its text (a string-table key or a literal), whether it shows at the start, and the
// operations its press calls ("PanelOpener.Open ModePanel"). The scene's builder makes the widgets
// that carry behaviour; the file places and styles them, makes the ones that are only looks, and
// names every widget it cannot find or make.
//
//   {"screen": "main_menu", "nodes": [
//     {"name": "MainPanel", "kind": "panel", "anchor": "stretch", "children": [
//       {"name": "Hunt", "kind": "button", "anchor": "centre-left", "offset": [96, -16],
//        "size": [380, 96], "style": "Primary", "safe": true}]}]}
//
// Fields: name (required), kind, create (made when the scene has no such widget), from (the path
// the widget is moved from), anchor, offset, inset (stretch only), size, style, pointer (stop,
// pass, ignore), span and insets (a stretched widget over part of its parent: fractions min x,
// min y, max x, max y; insets left, bottom, right, top), icon (a glyph of the theme's icon font),
// safe (hangs from the safe rectangle), align (left, centre, right), order (first,
// last: drawn before or after its siblings), shown, text (a string-table key), label (a literal
// text), press (a list of "Target.Operation [argument]"), gap (rows, columns, grids), padding and
// fit (a column whose height follows its shown children), columns (grids), children. A container's
// children need only a size: the container places them.
// The canvas's top-level nodes are drawn in the file's order, after any widget the file does not
// name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ScreenError.h"
#include "platform/ui/Theme.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace eng::ui {

// What screen files may name: the game registers its press targets and its string table; the
// engine knows the widget kinds (panel, plate, text, button, image, slider, dropdown, row,
// column, grid, touch: an on-screen control, surface: a drag surface under the buttons), and a game
// may add kinds of its own.
class ScreenVocabulary {
 public:
  using TargetFinder = std::function<Component*(GameObject* canvas)>;
  using KindMaker = std::function<void(GameObject* widget)>;
  using TextBinder = std::function<void(GameObject* textWidget, const std::string& key)>;

  // A press target: "PanelOpener" finds the component its operations are called on.
  void addTarget(const std::string& name, TargetFinder find) { targets_[name] = std::move(find); }
  // The string table: which keys exist and how a text follows one in the current language.
  void setTextKeys(std::function<bool(const std::string&)> has, TextBinder bind) {
    hasKey_ = std::move(has);
    bindKey_ = std::move(bind);
  }
  // A kind of the game's own: made as a panel, then given its components by `make`.
  void addKind(const std::string& name, KindMaker make) { kinds_[name] = std::move(make); }

  bool hasTarget(const std::string& name) const { return targets_.count(name) != 0; }
  Component* target(const std::string& name, GameObject* canvas) const;
  bool hasTextKey(const std::string& key) const { return hasKey_ && hasKey_(key); }
  void bindText(GameObject* widget, const std::string& key) const {
    if (bindKey_) bindKey_(widget, key);
  }
  bool hasKind(const std::string& kind) const;
  const KindMaker* gameKind(const std::string& kind) const;

 private:
  std::map<std::string, TargetFinder> targets_;
  std::map<std::string, KindMaker> kinds_;
  std::function<bool(const std::string&)> hasKey_;
  TextBinder bindKey_;
};

struct ScreenNode;

// A screen file read and checked (its fields, kinds, styles, text keys and press targets).
class ScreenFile {
 public:
  ScreenFile();
  ~ScreenFile();
  ScreenFile(ScreenFile&&) noexcept;
  ScreenFile& operator=(ScreenFile&&) noexcept;

  // Every fault is appended to `errors`; a file that does not read as JSON gives one fault naming
  // the node being read where it broke off.
  static ScreenFile parse(const std::string& text, const std::string& file, const Theme& theme, const ScreenVocabulary& words,
                          std::vector<ScreenError>& errors);

  const std::string& file() const { return file_; }
  const std::string& screen() const { return screen_; }
  // Every node's path from the canvas, in file order ("MainPanel", "MainPanel/Hunt", ...).
  std::vector<std::string> paths() const;

  // Builds and places the tree on the canvas in one pass. The first build also hides the widgets
  // that do not show at the start and binds the presses; a rebuild (the file changed on disk)
  // only places and styles again. Every widget the file names but the scene lacks is a fault.
  void build(GameObject* canvas, const Theme& theme, const ScreenVocabulary& words, bool first, std::vector<ScreenError>& errors) const;

 private:
  std::string file_;
  std::string screen_;
  std::vector<ScreenNode> nodes_;
};

// Where the 1280 x 720 design's anchors put a widget: the anchor names of screen files.
bool isAnchorName(const std::string& name);

}  // namespace eng::ui
