/*
 * Supplies a node class whose click handlers append a word to `calls`, and the JSON text of a tree
 * built around it, so that a test can tap a control and read back which handler ran. Register
 * enters the class under the same type string that the JSON gives as the root's component. What
 * follows onClick_ in a handler's name is also the name of a child node, so renaming a control
 * means changing its node, its handler and the registered name together.
 */
#pragma once
// A window-like node "MyLayerMain" with buttons and a toggle, as a template the tests instantiate
// under the canvas: btn_start at (0, 0), btn_NoClickCombo at (200, 0), tog_music at (400, 0),
// btn_fail at (600, 0), btn_plain (a handler not flagged as one) at (0, 200); 100 x 100 each.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/rt/class_builder.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node/base_node.h"

namespace Zun::Testing {

class MyLayerMain : public BaseNode {
 public:
  void onClick_btn_start() { calls.push_back("start"); }
  void onClick_btn_NoClickCombo() { calls.push_back("combo"); }
  void onClick_tog_music(bool on) { calls.push_back(on ? "music on" : "music off"); }
  // Throws before anything is recorded, so a tap here adds no entry to `calls`.
  void onClick_btn_fail() { throw std::runtime_error("the handler failed"); }
  void onClick_btn_plain() { calls.push_back("plain"); }
  std::vector<std::string> calls;

  static void Register(kiosa::rt::Registry& r) {
    r.add<MyLayerMain>("Tests.MyLayerMain")
        .base<BaseNode>()
        .component()
        .method("onClick_btn_start", &MyLayerMain::onClick_btn_start, kiosa::rt::ClickHandler)
        .method("onClick_btn_NoClickCombo", &MyLayerMain::onClick_btn_NoClickCombo, kiosa::rt::ClickHandler)
        .method("onClick_tog_music", &MyLayerMain::onClick_tog_music, kiosa::rt::ClickHandler)
        .method("onClick_btn_fail", &MyLayerMain::onClick_btn_fail, kiosa::rt::ClickHandler)
        .method("onClick_btn_plain", &MyLayerMain::onClick_btn_plain);
  }
};

// Anchors and pivot all sit at (0, 0), so x and y place the node's own corner and not its centre.
// With x = 200 and y = 0 the node spans 200 to 300 by 0 to 100, and its middle (250, 50) is the
// tap point kCombo.
inline std::string ButtonNode(int id, const std::string& name, int x, int y, const std::string& control) {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
         R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [100, 100]},
     "components": [{"type": "kiosa.ui.Image"}, {"type": "kiosa.ui.)" + control + R"("}]})";
}

inline std::string LayerMainTemplate() {
  return R"({"root": {"id": 1, "name": "MyLayerMain", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "components": [{"type": "Tests.MyLayerMain"}],
    "children": [)" +
         ButtonNode(2, "btn_start", 0, 0, "Button") + "," + ButtonNode(3, "btn_NoClickCombo", 200, 0, "Button") + "," +
         ButtonNode(4, "tog_music", 400, 0, "Toggle") + "," + ButtonNode(5, "btn_fail", 600, 0, "Button") + "," +
         ButtonNode(6, "btn_plain", 0, 200, "Button") + "]}}";
}

/// Where to tap each control.
inline const kiosa::Vec2 kStart{50, 50}, kCombo{250, 50}, kMusic{450, 50}, kFail{650, 50}, kPlain{50, 250};

}  // namespace Zun::Testing
