#pragma once
// The debug panel over the real service modules and the window module with its toast: the
// framework started in editor mode, the debug canvas under the top persistent canvas and the
// main window open on its SDK page. Helpers press a button or find a switch by the text it
// shows; the toasts on screen are the ads fixture's Toasts().

#include <stdexcept>
#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_sdk.h"
#include "debugpanel/register_debugpanel_types.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/services/ads_fixture.h"

namespace Zun::Testing {

class PanelServicesTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    registerDebugPanelTypes(kiosa::rt::registry(), WithJsonMapper());
    Start();
    debug = ModuleEntry::GetModuleInternal<DebugModule>();
    debug->ActiveWindow(true);
    debug->updateParent();
    debug->onTogglePanel();
    Frames(2, kFrame);
  }

  /// Whether the registry knows the JSON mapper (a debug build's default).
  virtual bool WithJsonMapper() const { return true; }

  DebugPageSDK& Sdk() {
    auto* main = debug->mainPanel->gameObject().getComponent<DebugPanelMainPanel>();
    return static_cast<DebugPageSDK&>(*main->lPages.at(0));
  }
  /// The SDK page's sub-page `i` ("详情" 0, "调试" 1), shown through its tab.
  template <class T>
  T& SubPage(size_t i) {
    auto& page = static_cast<T&>(*Sdk().lSubPages.at(i));
    Press(Sdk().gameObject(), page.sName());
    Frames(1, kFrame);
    return page;
  }

  /// The first text below `root` (tree order, inactive objects skipped) that reads `text`.
  static kiosa::ui::Text* FindText(kiosa::SceneObject& root, const std::string& text) {
    if (!root.activeInHierarchy()) return nullptr;
    if (auto* t = root.getComponent<kiosa::ui::Text>(); t && t->text() == text) return t;
    for (const auto& child : root.children())
      if (kiosa::ui::Text* t = FindText(*child, text)) return t;
    return nullptr;
  }
  /// The component of class C on the object of the text reading `text` or on one of its parents.
  template <class C>
  static C& Control(kiosa::SceneObject& root, const std::string& text) {
    kiosa::ui::Text* label = FindText(root, text);
    if (!label) throw std::runtime_error("no text \"" + text + "\" on screen");
    for (kiosa::SceneObject* o = &label->gameObject(); o; o = o->parent())
      if (C* c = o->getComponent<C>()) return *c;
    throw std::runtime_error("\"" + text + "\" is on no control of the kind asked");
  }
  static void Press(kiosa::SceneObject& root, const std::string& text) {
    Control<kiosa::ui::Button>(root, text).onClick().invoke();
  }
  static kiosa::ui::Toggle& Switch(kiosa::SceneObject& root, const std::string& text) {
    return Control<kiosa::ui::Toggle>(root, text);
  }

  DebugModule* debug = nullptr;
};

}  // namespace Zun::Testing
