/*
 * Runs the window module on copied and test-written content, so that tests can show and hide
 * windows and read back what happened. SetUp registers the types and writes rows and templates,
 * but the module is made only in StartWindows, after a test has changed tables or player flags.
 * From then on three records grow: hook lines in the process-wide WindowJournal, serial ids in
 * `opened`, and open and close texts in `messages`. Templates load over frames, so ShowLoaded
 * steps the player until no load is pending before a test looks at the form.
 */
#pragma once
// The content fixture with the configuration tables (the packaged ones, with a window table of
// the test's own), the packaged built-in window templates, a few test templates, the UI classes,
// the message module, and a probe window class that journals its hooks. The framework is started
// and marked complete, so that nodes wake at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/language/language_common.h"
#include "content/language/register_language_types.h"
#include "content/prefab/register_prefab_types.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/register_types.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/message/message_common.h"
#include "kernel/settings/sdk_config.h"
#include "tests/content/content_fixture.h"
#include "ui/facade/ui_statics.h"
#include "ui/node/register_node_types.h"
#include "ui/window/register_window_types.h"
#include "ui/window/window_common.h"
#include "ui/window/window_form.h"
#include "ui/window/window_notify.h"

namespace Zun::Testing {

/// "<window>:<hook> <detail>" lines of every probe window, in call order.
inline std::vector<std::string>& WindowJournal() {
  static std::vector<std::string> lines;
  return lines;
}

inline std::string TextOf(const Payload& p) { return p.is<std::string>() ? p.as<std::string>() : ""; }

/// A window that journals its hooks; `onShow` runs inside OnShow when set.
class ProbeWindow : public WindowLogic {
 public:
  // One action serves all probe windows, because a test cannot reach an instance before its first
  // OnShow. It may capture locals of the test body by reference, so SetUp and TearDown both clear
  // it.
  static std::function<void(ProbeWindow&)>& OnShowAction() {
    static std::function<void(ProbeWindow&)> action;
    return action;
  }
  // Runs once per instance, not per show: a form taken back from the pool gets OnShow alone.
  void OnInit(const Payload& userData) override {
    WindowLogic::OnInit(userData);
    note("OnInit", TextOf(userData));
  }
  void OnShow(const Payload& userData) override {
    // User data `b` with other data `y` gives `OnShow b/y`; without other data the slash is left
    // out. The line is written before the action runs, so it stays even when the action throws.
    note("OnShow", TextOf(userData) + (OtherData<std::string>().empty() ? "" : "/" + OtherData<std::string>()));
    if (OnShowAction()) OnShowAction()(*this);
  }
  void OnHide(const Payload& userData) override { note("OnHide", TextOf(userData)); }
  void OnRecycle() override { note("OnRecycle"); }
  static std::function<void(ProbeWindow&)>& OnUpdateAction() {
    static std::function<void(ProbeWindow&)> action;
    return action;
  }
  void OnUpdate(float, float) override {
    // Counted before the action, so a window that hides itself in its own update has still counted
    // it.
    ++updates;
    if (OnUpdateAction()) OnUpdateAction()(*this);
  }
  int updates = 0;

 private:
  void note(const std::string& hook, const std::string& detail = "") const {
    WindowJournal().push_back(gameObject().name() + ":" + hook + (detail.empty() ? "" : " " + detail));
  }
};

/// A dialog base with nothing of its own.
class ProbeNotify : public WindowNotify {};

class WindowTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The journal, the two actions, the UI statics and the transform kinds live outside the
    // fixture object and would carry over from the previous test.
    WindowJournal().clear();
    ProbeWindow::OnShowAction() = nullptr;
    ProbeWindow::OnUpdateAction() = nullptr;
    ResetUiStatics();
    kiosa::resetTransformKinds();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::ui::registerTypes(r);
    registerConfigTypes(r);
    registerLanguageTypes(r);
    registerPrefabTypes(r);
    registerNodeTypes(r);
    registerWindowTypes(r);
    r.add<ProbeWindow>("ProbeWindow").base<WindowLogic>().component();
    r.add<ProbeNotify>("ProbeNotify").base<WindowNotify>().component();
    // The copy overwrites files that are already there, so the test's own tbwindow.json has to be
    // written after it.
    CopyAssets("config");
    CopyAssets("prefab/module/common");
    content.write("config/table/tbwindow.json", kWindowRows);
    WriteTemplate("Single", 0);
    WriteTemplate("Multi", 0);
    WriteTemplate("Boom", 0);
    WriteTemplate("Top", 0);
    WriteTemplate("Fader", 0, "ProbeNotify");
    // Two canvases with different authored orders, the inner one inactive, show whether a window's
    // order is added to both: 5 and 7 become 20105 and 20107.
    content.write("prefab/ui/Nested.prefab.json", R"({"root": {"name": "Nested", "rect": {},
      "components": [{"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 5}}],
      "children": [{"name": "Inner", "active": false, "rect": {},
                    "components": [{"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 7, "overrideSorting": true}}]}]}})");
  }
  void TearDown() override {
    // The test body has ended by now, so its locals are gone; an action that refers to them must
    // not run during the teardown below.
    ProbeWindow::OnShowAction() = nullptr;
    ProbeWindow::OnUpdateAction() = nullptr;
    ContentTest::TearDown();
    ResetUiStatics();
    kiosa::resetTransformKinds();
  }

  // Type picks the group: 0 sorts from 10000, 1 from 20000, 2 from 30000, and 5 names none. A row
  // with `more` 1 can be open several times. Single and MultiTen share type 0 and order 10, which
  // the repeated-order case needs. SetUp writes no template for Missing, while NoClass points at
  // Single's existing one, so it fails on its class and not on its load.
  static constexpr const char* kWindowRows = R"([
    {"id": "Single", "type": 0, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 10, "path": "prefab/ui/Single"},
    {"id": "Multi", "type": 0, "more": 1, "des": "", "customClassName": "ProbeWindow", "order": 20, "path": "prefab/ui/Multi"},
    {"id": "MultiTen", "type": 0, "more": 1, "des": "", "customClassName": "ProbeWindow", "order": 10, "path": "prefab/ui/Multi"},
    {"id": "Nested", "type": 1, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 100, "path": "prefab/ui/Nested"},
    {"id": "Top", "type": 2, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 0, "path": "prefab/ui/Top"},
    {"id": "Boom", "type": 0, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 0, "path": "prefab/ui/Boom", "bDestroy": 1},
    {"id": "Fader", "type": 1, "more": 0, "des": "", "customClassName": "ProbeNotify", "order": 0, "path": "prefab/ui/Fader"},
    {"id": "NoClass", "type": 0, "more": 0, "des": "", "customClassName": "NoSuchWindow", "order": 0, "path": "prefab/ui/Single"},
    {"id": "Missing", "type": 0, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 0, "path": "prefab/ui/Missing"},
    {"id": "BadGroup", "type": 5, "more": 0, "des": "", "customClassName": "ProbeWindow", "order": 0, "path": "prefab/ui/Single"}
  ])";

  void CopyAssets(const std::string& folder) {
    content.mkdir(folder);
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / folder, content.dir() / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  /// A template whose root canvas is authored at `rootOrder`, with a full-screen image child.
  void WriteTemplate(const std::string& name, int rootOrder, const std::string& logicClass = "") {
    // The fragment starts with a comma because it follows the canvas in the component list;
    // without a class the list keeps one entry.
    const std::string logic = logicClass.empty() ? "" : R"(, {"type": ")" + logicClass + R"("})";
    content.write("prefab/ui/" + name + ".prefab.json",
                  R"({"root": {"name": ")" + name + R"(", "rect": {},
                     "components": [{"type": "kiosa.ui.Canvas", "props": {"sortingOrder": )" +
                      std::to_string(rootOrder) + "}}" + logic + R"(],
                     "children": [{"name": "Face", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                                   "components": [{"type": "kiosa.ui.Image"}, {"type": "kiosa.ui.Button"}]}]}})");
  }

  /// The framework with its tables, start-up marked complete, and the window module (made while
  /// the development log is on, with `devLog`).
  WindowCommon& StartWindows(bool devLog = false) {
    StartLoading();
    ConfigCommon& config = *ModuleEntry::GetModuleInternal<ConfigCommon>();
    for (int i = 0; i < 5 && !config.bInitEnd; ++i) Frames();
    EXPECT_TRUE(config.bInitEnd) << config.sLoadError();
    zun::SetbInitComplete(true);
    // The switch is on only while the module is made, since the module picks its pool settings at
    // that moment.
    DevLogSwitch::Set(devLog);
    windows = ModuleEntry::GetModuleInternal<WindowCommon>();
    DevLogSwitch::Set(false);
    windows->AddOpenUIFormSuccess(EventHandler<ShowWindowSuccessEventArgs>::Keyed(
        this, "opened", [this](ShowWindowSuccessEventArgs& e) { opened.push_back(e.Form()->SerialId()); }));
    MessageCommon& message = *zun::message();
    for (const char* id : {"C_Window_Open", "C_Window_Close"})
      message.On(id, TEventHandler::Keyed(this, id, [this](TEventArgs& e) {
        // Close messages carry a second value and open messages none, so the lines read
        // `C_Window_Open Single`, `C_Window_Close Single keep` or `C_Window_Close Single destroy`.
        messages.push_back(e.Id() + " " + e.OneData<std::string>() +
                           (e.GetTwoData().empty() ? "" : e.TwoData<bool>() ? " destroy" : " keep"));
      }));
    return *windows;
  }

  /// Steps frames until the module has no pending load (at most 10).
  void FramesUntilLoaded() {
    for (int i = 0; i < 10 && HasPendingLoads(); ++i) Frames();
    EXPECT_FALSE(HasPendingLoads());
  }
  bool HasPendingLoads() const {
    // Ids start at 1 and are asked for one by one, so a load with an id above 64 would go
    // unnoticed here.
    for (int serial = 1; serial <= 64; ++serial)
      if (windows->IsLoadingWindow(serial)) return true;
    return false;
  }
  /// Shows and waits for the template.
  int ShowLoaded(const std::string& name, const Payload& userData = {}, const Payload& otherData = {}) {
    // The id comes back even when the load or the logic failed; a test that expects failure checks
    // GetWindowForm afterwards.
    const int serial = windows->ShowWindow(name, userData, otherData);
    FramesUntilLoaded();
    return serial;
  }
  WindowForm* Form(int serial) const { return dynamic_cast<WindowForm*>(windows->GetWindowForm(serial)); }
  int RootOrder(int serial) const {
    return Form(serial)->gameObject().getComponent<kiosa::ui::Canvas>()->sortingOrder();
  }
  // Counts instances in use as well as idle ones; PoolUnused counts the idle ones.
  int PoolCount() const { return windows->InstancePool()->Count(); }
  int PoolUnused() const { return windows->InstancePool()->CanReleaseCount(); }
  /// Steps whole seconds of real time, the wall clock moving with them.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      clockMs += 1000;
      player.step(1.0f);
    }
  }
  std::vector<std::string> JournalOf(const std::string& window) const {
    std::vector<std::string> out;
    // A match at position 0 makes this a prefix test, and the colon keeps a name from matching a
    // longer one. For `Multi(Clone)`, the line `Multi(Clone):OnShow a` gives `OnShow a`.
    for (const std::string& line : WindowJournal())
      if (line.rfind(window + ":", 0) == 0) out.push_back(line.substr(window.size() + 1));
    return out;
  }

  WindowCommon* windows = nullptr;
  std::vector<int> opened;
  std::vector<std::string> messages;
};

}  // namespace Zun::Testing
