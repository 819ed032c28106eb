/*
 * Builds and runs a log console: a filterable list of messages above a detail pane with the
 * selected entry's text and stack. GetNode and GetStyles describe the tree, ExOperation finds its
 * widgets by path and wires them, and start then creates the list, loads earlier messages and
 * subscribes to new ones. Each message becomes a record in the shared data list, and lateUpdate
 * redraws once per frame. Filter toggles change a bit mask that the list's filter reads. The
 * selected index is a position in the filtered data, shared by row binding, the detail pane and
 * copying.
 */
#include "debugpanel/pages/debug_page_console.h"

#include <memory>

#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/builder_names.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/player.h"
#include "engine/platform/player_clipboard.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/scrollbar.h"
#include "kernel/module/module_entry.h"

namespace Zun {

using namespace BuilderNames;
using kiosa::ui::ScrollbarVisibility;

namespace {

// The gaps are no-break spaces, so the label does not wrap at them.
constexpr const char* kClearLabel = "\u00a0清\u00a0理\u00a0\u00a0\u00a0\u00a0";

// The third argument repeats the node's name, matching the short keys "Sliding Area", "Handle" and
// "Scrollbar Vertical" in GetStyles, so these parts need no entry per full path.
EleNodePtr Scrollbar(const char* name) {
  return MakeNode(name, {MakeNode("Sliding Area", {MakeNode("Handle", {}, std::string("Handle"))}, std::string("Sliding Area"))},
                  std::string(name));
}

// Changes the style it is given and returns the same pointer, so it suits a freshly made style;
// passing a shared one would move the pivot for its other users too.
std::shared_ptr<EleStyle> WithPivot(std::shared_ptr<EleStyle> style, kiosa::Vec2 pivot) {
  style->pivot = pivot;
  return style;
}

// The operation looks up the handle below the bar's own object, so the children from Scrollbar
// must exist by the time it runs.
std::shared_ptr<EleStyle> ScrollbarStyle(kiosa::ui::ScrollbarDirection direction) {
  return NewStyle(Comps<kiosa::ui::Scrollbar>(), [direction](EleNode& node) {
    auto& bar = Utils::NodeComp<kiosa::ui::Scrollbar>(node);
    bar.setTransition(kiosa::ui::Transition::None);
    bar.setHandleRect(&Utils::FindComp<RectTransform>(Utils::NodeObject(node), "Sliding Area/Handle"));
    bar.setDirection(direction);
  });
}

// `comps` must include ContentSizeFitter, since the operation fetches it from the node. `more`
// runs after the fit is set and may be empty.
std::shared_ptr<EleStyle> FitVertically(EleStyle::ComponentList comps, EleStyle::Operation more = {}) {
  return NewStyle(std::move(comps), [more](EleNode& node) {
    Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    if (more) more(node);
  });
}

}  // namespace

// The names here are a contract: GetStyles repeats them as keys and ExOperation as lookup paths,
// so a rename has to be made in all three. Filter toggles start from the page's bShow flags, and
// the zeros in their titles stand until ReFreshLogTypeCount fills in the real counts.
EleNodePtr DebugPageConsole::GetNode() {
  const auto& base = DebugPanelMainPanel::baseBtnStyle;
  auto toolbar = MakeNode("LineLayout", {PreStyleHelp::ButtonLayout(base, kClearLabel, {}, "ButtonLayout"),
                                         EleStyle::ToggleLayout("滚动锁定", false, false, {}, nullptr, "toggle_lockScroll", 18),
                                         EleStyle::ToggleLayout("Info(0)", bShowInfoLog, false, {}, nullptr, "toggle_info", 18),
                                         EleStyle::ToggleLayout("Warning(0)", bShowWarnLog, false, {}, nullptr, "toggle_warn", 18),
                                         EleStyle::ToggleLayout("Error(0)", bShowErrorLog, false, {}, nullptr, "toggle_error", 18),
                                         EleStyle::ToggleLayout("Except(0)", bShowExceptLog, false, {}, nullptr, "toggle_except", 18)});
  auto middle = MakeNode("Layout_Middle_Canvas",
                         {MakeNode("ConsoleScroller", {MakeNode("Viewport", {MakeNode("Content")}), Scrollbar("Scrollbar Horizontal"),
                                                       Scrollbar("Scrollbar Vertical")})});
  auto detail = MakeNode("Layout_Bottom",
                         {MakeNode("Viewport", {MakeNode("Content", {MakeNode("LineLayout", {MakeNode("text_logMsg"),
                                                                                            PreStyleHelp::ButtonLayout(base, "拷贝", {}, "ButtonLayout")}),
                                                                      MakeNode("text_stackInfo")})}),
                          Scrollbar("Scrollbar Vertical")});
  return MakeNode("Page_Console", {toolbar, middle, detail});
}

// Maps node paths, starting at Page_Console, to styles. Keys without a path serve parts that occur
// under more than one parent, such as the vertical bars of both the list and the detail pane.
StyleDict DebugPageConsole::GetStyles() {
  const int fontSize = iLogFontSize;
  // Taken once per call, so a later screen resize does not change it: a height of 1080 gives the
  // detail pane a minimum of 324.
  const float detailHeight = 0.3f * static_cast<float>(kiosa::Player::current().screen().height);
  const std::string mid = "Page_Console/Layout_Middle_Canvas/ConsoleScroller";
  const std::string bottom = "Page_Console/Layout_Bottom";
  auto page = WithPivot(NewStyle(Comps<VerticalLayoutGroup>(), [](EleNode& node) {
                          auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
                          group.setChildAlignment(TextAnchor::UpperCenter);
                          group.setChildScaleHeight(true);
                        }),
                        {0.5f, 1});
  auto toolbar = WithPivot(NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(),
                                    [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setMinHeight(20); }),
                           {0.5f, 1});
  toolbar->size = {0, 20};
  auto clear = WithPivot(NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
                           Utils::NodeComp<LayoutElement>(node).setMinHeight(40);
                           Utils::NodeComp<Image>(node).setColor({0, 0, 0, 0});
                         }),
                         {0.5f, 1});
  clear->size = {0, 40};
  // A nested canvas needs its own raycaster for the rows below it to receive pointer events. The
  // large flexible height gives the list nearly all the space left over by the toolbar and the
  // detail pane.
  auto canvas = NewStyle(Comps<kiosa::ui::Canvas, kiosa::ui::GraphicRaycaster, LayoutElement>(),
                         [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999); });
  auto scroller = FillStyle(Comps<kiosa::ui::ScrollRect>(), [](EleNode& node) {
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    area.setScrollSensitivity(20);
    WireScrollArea(area, go);
    area.setVerticalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Vertical"));
    area.setHorizontalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Horizontal"));
    area.setVerticalScrollbarVisibility(ScrollbarVisibility::AutoHide);
    area.setHorizontalScrollbarVisibility(ScrollbarVisibility::AutoHide);
    area.setHorizontal(false);
  });
  auto viewport = MaskedViewportStyle();
  // Leaves 20 units free at the bottom and on the right, the same thickness as the two scrollbars
  // placed below.
  viewport->styleEx = Placement({0, 0}, {1, 1}, {0, 20}, {-20, 0});
  // Rows share this group, so at most one is on. Switching off must be allowed because binding a
  // row can turn its toggle off without another going on, as when the selected record scrolls out
  // of view.
  auto content = WithPivot(FillStyle(Comps<kiosa::ui::ToggleGroup>(),
                                     [](EleNode& node) { Utils::NodeComp<kiosa::ui::ToggleGroup>(node).setAllowSwitchOff(true); }),
                           {0, 1});
  auto hbar = WithPivot(ScrollbarStyle(kiosa::ui::ScrollbarDirection::LeftToRight), {0, 0});
  hbar->styleEx = Placement({0, 0}, {1, 0}, {0, 0}, {0, 20});
  auto vbar = WithPivot(ScrollbarStyle(kiosa::ui::ScrollbarDirection::BottomToTop), {1, 1});
  vbar->styleEx = Placement({1, 0}, {1, 1}, {-20, 0}, {0, 0});
  auto sliding = FillStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({0.5f, 0.5f, 0.5f, 1}); });
  auto handle = FillStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({1, 1, 1, 1}); });
  auto detail = NewStyle(Comps<LayoutElement, kiosa::ui::ScrollRect>(), [detailHeight](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setMinHeight(detailHeight);
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    WireScrollArea(area, go);
    area.setVerticalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Vertical"));
    // Unlike the list above, this pane gives the bar's width back to the text while the bar is
    // hidden.
    area.setVerticalScrollbarVisibility(ScrollbarVisibility::AutoHideAndExpandViewport);
    area.setHorizontal(false);
  });
  auto detailViewport = WithPivot(MaskedViewportStyle(), {0, 1});
  auto detailContent = WithPivot(FillStyle(Comps<VerticalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
                                   Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
                                   Utils::NodeComp<VerticalLayoutGroup>(node).setSpacing(20);
                                 }),
                                 {0, 1});
  // Heights are left to the children, each of which has its own vertical fitter, so a long message
  // can grow without stretching the copy button.
  auto detailLine = WithPivot(FitVertically(Comps<HorizontalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
                                auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
                                group.setChildForceExpandHeight(false);
                                group.setChildControlHeight(false);
                              }),
                              {0, 1});
  auto message = WithPivot(FitVertically(Comps<Text, ContentSizeFitter, LayoutElement>(), [fontSize](EleNode& node) {
                             Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, "", TextAnchor::UpperLeft, false, fontSize, false);
                             // The message takes nearly all spare width, which pushes the 100 wide
                             // copy button to the right end of the line.
                             Utils::NodeComp<LayoutElement>(node).setFlexibleWidth(999);
                           }),
                           {0, 1});
  auto copy = WithPivot(FitVertically(Comps<ContentSizeFitter, LayoutElement>(), [](EleNode& node) {
                          auto& element = Utils::NodeComp<LayoutElement>(node);
                          element.setMinWidth(100);
                          element.setMinHeight(30);
                          element.setPreferredWidth(100);
                          element.setPreferredHeight(30);
                        }),
                        {0, 1});
  auto stack = WithPivot(FitVertically(Comps<Text, ContentSizeFitter>(), [fontSize](EleNode& node) {
                           Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, "", TextAnchor::UpperLeft, false, fontSize, false);
                         }),
                         {0, 1});
  return {
      {"Page_Console", page},
      {"Page_Console/LineLayout", toolbar},
      {"Page_Console/LineLayout/ButtonLayout", clear},
      {"Page_Console/Layout_Middle_Canvas", canvas},
      {mid, scroller},
      {mid + "/Viewport", viewport},
      {mid + "/Viewport/Content", content},
      {mid + "/Scrollbar Horizontal", hbar},
      {"Scrollbar Vertical", vbar},
      {"Sliding Area", sliding},
      {"Handle", handle},
      {bottom, detail},
      {bottom + "/Viewport", detailViewport},
      {bottom + "/Viewport/Content", detailContent},
      {bottom + "/Viewport/Content/LineLayout", detailLine},
      {bottom + "/Viewport/Content/LineLayout/text_logMsg", message},
      {bottom + "/Viewport/Content/LineLayout/ButtonLayout", copy},
      {bottom + "/Viewport/Content/text_stackInfo", stack},
  };
}

// Needs the generated tree, and must run before start, which gives up if the scroller or container
// is unset. Paths are relative to the page's own object, so they lack the Page_Console prefix used
// by the style keys.
void DebugPageConsole::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  logScroller = &Utils::FindComp<kiosa::ui::ScrollRect>(root, "Layout_Middle_Canvas/ConsoleScroller");
  logContainer = &Utils::FindComp<RectTransform>(root, "Layout_Middle_Canvas/ConsoleScroller/Viewport/Content");
  toggleGroup = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, "Layout_Middle_Canvas/ConsoleScroller/Viewport/Content");
  text_InfoFilter = &Utils::FindComp<Text>(root, "LineLayout/toggle_info/text_title");
  text_WarnFilter = &Utils::FindComp<Text>(root, "LineLayout/toggle_warn/text_title");
  text_ErrorFilter = &Utils::FindComp<Text>(root, "LineLayout/toggle_error/text_title");
  text_ExceptFilter = &Utils::FindComp<Text>(root, "LineLayout/toggle_except/text_title");
  text_stackMsg = &Utils::FindComp<Text>(root, "Layout_Bottom/Viewport/Content/LineLayout/text_logMsg");
  text_stackInfo = &Utils::FindComp<Text>(root, "Layout_Bottom/Viewport/Content/text_stackInfo");
  // Listeners hold this handle rather than `this` and test it on each call, so a widget event that
  // comes after the page is gone does nothing.
  const kiosa::Handle<DebugPageConsole> self(this);
  // Stores the toggle in its field and routes its changes to the given member function, so the
  // five toggles share one listener shape.
  auto wire = [&](kiosa::Handle<kiosa::ui::Toggle>& slot, const char* path, void (DebugPageConsole::*handler)(bool)) {
    kiosa::ui::Toggle& toggle = Utils::FindComp<kiosa::ui::Toggle>(root, path);
    slot = &toggle;
    toggle.onValueChanged().addListener([self, handler](bool isOn) {
      if (DebugPageConsole* page = self.get()) (page->*handler)(isOn);
    });
  };
  wire(toggle_ScrollLock, "LineLayout/toggle_lockScroll", &DebugPageConsole::OnLockScrollChange);
  wire(toggle_InfoFilter, "LineLayout/toggle_info", &DebugPageConsole::OnToggleInfoChange);
  wire(toggle_WarnFilter, "LineLayout/toggle_warn", &DebugPageConsole::OnToggleWarnChange);
  wire(toggle_ErrorFilter, "LineLayout/toggle_error", &DebugPageConsole::OnToggleErrorChange);
  wire(toggle_ExceptFilter, "LineLayout/toggle_except", &DebugPageConsole::OnToggleExceptChange);
  btn_clear = &Utils::FindComp<kiosa::ui::Button>(root, "LineLayout/ButtonLayout");
  btn_clear->onClick().addListener([self] {
    if (DebugPageConsole* page = self.get()) page->ClearLogQueue();
  });
  btn_copy = &Utils::FindComp<kiosa::ui::Button>(root, "Layout_Bottom/Viewport/Content/LineLayout/ButtonLayout");
  btn_copy->onClick().addListener([self] {
    if (DebugPageConsole* page = self.get()) page->OnCopyBtnClick();
  });
}

void DebugPageConsole::awake() { debug = ModuleEntry::GetModuleInternal<DebugModule>(); }

// The order matters. The row callback and the filter are set before InitNodeQueue adds records, so
// the first batch is already filtered and bound. Subscribing comes last, after the stored messages
// are loaded, so none of those is added a second time through the event.
void DebugPageConsole::start() {
  if (!logScroller || !logContainer || !debug) return;
  List::ScrollViewConfig config;
  // Caps the records held by the list, which the configuration limits to 5000 at most.
  config.iMaxDataCount = m_MaxLine;
  List::ScrollView& view = List::ScrollView::CreateScrollViewFromScrollRect(
      *logScroller, GenerateLogItemNode(), config, {&kiosa::rt::registry().get<List::ScrollOnlyVisible>()});
  scrollHandle = &view;
  const kiosa::Handle<DebugPageConsole> self(this);
  view.UpdateNodeDataAndIndexCallBack = [self](List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
    if (DebugPageConsole* page = self.get()) page->OnUpdateDataAndIndexCallBack(node, data);
  };
  scrollDataHandle = view.dataList;
  // With the page gone the filter keeps every record instead of hiding them all.
  scrollDataHandle->FilterFunc = [self](List::ScrollView::DataList&, const List::ScrollView::Record& data) {
    const DebugPageConsole* page = self.get();
    return !page || page->DataFilterFunc(data);
  };
  InitNodeQueue();
  logToken_ = debug->OnLogReceive.addListener(
      [self](const LogNode& node, const std::string&, const std::string&, DebugLogType) {
        if (DebugPageConsole* page = self.get()) page->OnLogMessageReceived(node);
      });
}

// Searches the live modules for the stored address and compares pointers only, so `debug` is not
// dereferenced unless the module still exists. Clearing it afterwards makes the methods that test
// it stop early.
void DebugPageConsole::onDestroy() {
  // The module may have gone first (the framework's shutdown destroys the canvas after it).
  for (auto* node = ModuleEntry::Modules().First(); node && debug; node = node->Next())
    if (node->Value().get() == debug) debug->OnLogReceive.removeListener(logToken_);
  logToken_ = 0;
  debug = nullptr;
}

// Builds one row under the list's content and returns it as the list's template. It uses the
// toggle group and container found by ExOperation, so it cannot run earlier.
RectTransform& DebugPageConsole::GenerateLogItemNode() {
  auto line = NewStyle(Comps<VerticalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
    Utils::NodeComp<ContentSizeFitter>(node).setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildControlWidth(false);
    group.setChildForceExpandWidth(false);
    group.setChildScaleWidth(true);
  });
  // The list lays out rows from the template's size, so this height sets their pitch: with the
  // default gap of 5, row tops are 25 apart. The top-left pivot matches the list's coordinates,
  // where a row's y is its top edge.
  line->size = {0, 20};
  line->pivot = {0, 1};
  const StyleDict styles{{"LineLayout", line}};
  auto row = MakeNode("LineLayout", {EleStyle::ToggleLayout("", false, false, {}, nullptr, "ToggleLayout", iLogFontSize)});
  Utils::GenerateNodes({row}, &styles, logContainer->gameObject());
  // `go` is read only after GenerateNodes, which creates the scene object for the node.
  kiosa::SceneObject& made = *row->go;
  Utils::FindComp<kiosa::ui::Toggle>(made, "ToggleLayout").setGroup(toggleGroup.get());
  // OnUpdateDataAndIndexCallBack accepts rows of exactly this component type; without it they
  // would stay blank.
  KiosaExtension::GetOrAddComponent<LogScrollItemNode>(made);
  return static_cast<RectTransform&>(made.transform());
}

// Loads the messages logged before the page started as one batch, so the list is updated once
// rather than per message. Expects `debug` and the data handle to be set, as start ensures.
void DebugPageConsole::InitNodeQueue() {
  List::ScrollView::DataList::ItemList records;
  for (const auto& node : debug->lLogNodes) records.push_back(LogItemDataModel::Create(*node));
  scrollDataHandle->AddItemDataToSourceEnd(records);
  ReFreshLogTypeCount();
}

// Messages that arrive before start has made the list are not lost: they are in the module's log,
// which InitNodeQueue reads.
void DebugPageConsole::OnLogMessageReceived(const LogNode& logNode) {
  if (!scrollDataHandle) return;
  // The record joins the data at once; the rows are redrawn once in the frame's late pass.
  scrollDataHandle->AppendItemDataQuietly(LogItemDataModel::Create(logNode));
  bRowsStale = true;
  ReFreshLogTypeCount();
}

// However many messages came in during the frame, the rows are rebuilt once. The flag is cleared
// before the update, so a message logged while it runs marks the rows stale again for the next
// pass.
void DebugPageConsole::lateUpdate() {
  if (!bRowsStale || !scrollDataHandle) return;
  bRowsStale = false;
  scrollDataHandle->UpdateCurUsingData(true, {});
}

// Reads the module's counters, not the list, so the totals include messages hidden by a filter.
// `debug` must be set; callers test it first. Assert has no counter here and gives 0.
int DebugPageConsole::CountOf(DebugLogType type) const {
  switch (type) {
    case DebugLogType::Log: return debug->iInfoCount;
    case DebugLogType::Warning: return debug->iWarningCount;
    case DebugLogType::Error: return debug->iErrorCount;
    case DebugLogType::Exception: return debug->iExceptCount;
    case DebugLogType::Assert: break;
  }
  return 0;
}

void DebugPageConsole::ReFreshLogTypeCount() {
  if (!debug) return;
  // The table holds pointers to the handles, so each label is resolved when written and a missing
  // one is skipped. Three warnings give "Warning(3)".
  const std::pair<kiosa::Handle<Text>*, std::pair<const char*, DebugLogType>> labels[] = {
      {&text_InfoFilter, {"Info", DebugLogType::Log}},
      {&text_WarnFilter, {"Warning", DebugLogType::Warning}},
      {&text_ErrorFilter, {"Error", DebugLogType::Error}},
      {&text_ExceptFilter, {"Except", DebugLogType::Exception}}};
  for (const auto& [text, label] : labels)
    if (Text* t = text->get()) t->setText(std::string(label.first) + "(" + std::to_string(CountOf(label.second)) + ")");
}

// A record of another type passes whatever the mask; a log record passes only while the bit of its
// type is set.
bool DebugPageConsole::DataFilterFunc(const List::ScrollView::Record& data) const {
  const auto* record = dynamic_cast<const LogItemDataModel*>(data.get());
  return !record || (filterTypes & FilterBitOf(record->LogType)) != 0;
}

// `shown` refers to the page's flag for this type and is kept in step with the mask bit. Both
// change before the early return, so later messages are filtered correctly even if none of this
// type exists yet. With a count of zero the visible rows cannot differ, so the filter pass is
// skipped.
void DebugPageConsole::OnFilterChange(bool& shown, DebugLogType type, bool isOn) {
  shown = isOn;
  if (isOn) filterTypes |= FilterBitOf(type);
  else filterTypes &= ~FilterBitOf(type);
  if (!debug || !scrollDataHandle || CountOf(type) == 0) return;
  scrollDataHandle->ApplyFilterFunc();
  ReFreshLogTypeCount();
}

// Called by the list when a row object gets a record. The exact type test makes the static_cast
// valid and leaves out derived row types; a record that is not a log entry leaves the row
// untouched.
void DebugPageConsole::OnUpdateDataAndIndexCallBack(List::ScrollViewNodeBase& itemNode, const List::ScrollView::Record& data) {
  if (typeid(itemNode) != typeid(LogScrollItemNode)) return;
  auto& row = static_cast<LogScrollItemNode&>(itemNode);
  const auto* record = dynamic_cast<const LogItemDataModel*>(data.get());
  if (!record) return;
  if (Text* t = row.text_content.get()) t->setText(ConsoleRowText(*record));
  // A reused row still has the toggle state of its former record, so it is set again from the
  // selection. This needs iCurListIndex to be assigned before the callback runs.
  if (kiosa::ui::Toggle* t = row.toggle.get()) t->setIsOn(row.iCurListIndex == curSelectedLogIndex);
  const kiosa::Handle<DebugPageConsole> self(this);
  row.OnToggled = [self](LogScrollItemNode& node, bool isOn) {
    if (DebugPageConsole* page = self.get()) page->OnLogItemToggled(node, isOn);
  };
}

void DebugPageConsole::OnLogItemToggled(LogScrollItemNode& node, bool isOn) {
  // Selecting another row turns the old one off. Ignoring that event keeps the selection and the
  // detail text from being touched by it.
  if (!isOn) return;
  curSelectedLogIndex = node.iCurListIndex;
  ShowSelectedLogStackInfo();
}

// The index is checked against the current filtered data because filtering or clearing can shorten
// it after the selection was made. If it no longer fits, the pane keeps its earlier text.
void DebugPageConsole::ShowSelectedLogStackInfo() {
  if (!scrollDataHandle || curSelectedLogIndex < 0 || curSelectedLogIndex >= scrollDataHandle->iCurDataListCount()) return;
  const auto* record = dynamic_cast<const LogItemDataModel*>(
      scrollDataHandle->lCurUsingData()[static_cast<size_t>(curSelectedLogIndex)].get());
  if (!record) return;
  if (Text* t = text_stackInfo.get()) t->setText(record->StackTrack);
  if (Text* t = text_stackMsg.get()) t->setText(ConsoleDetailText(*record));
}

// Locking jumps the list to its end and stops scrolling; unlocking gives the scrolling axis back.
// Before start has created the list, the toggle has no effect.
void DebugPageConsole::OnLockScrollChange(bool isOn) {
  if (List::ScrollView* view = scrollHandle.get()) view->SetLockScroll(isOn);
}

// The selection is dropped before the list is emptied, so rows bound during that update do not
// match an old index. Labels come last, so they show the module's counters as they stand after
// ClearLog.
void DebugPageConsole::ClearLogQueue() {
  if (debug) debug->ClearLog();
  if (Text* t = text_stackMsg.get()) t->setText("");
  if (Text* t = text_stackInfo.get()) t->setText("");
  curSelectedLogIndex = -1;
  if (scrollDataHandle) scrollDataHandle->ClearData(true);
  ReFreshLogTypeCount();
}

// Looks the record up again instead of copying the pane's text, so the clipboard gets
// ConsoleCopyText's own format. With nothing selected (index -1) or an index past the end, the
// clipboard is left as it was.
void DebugPageConsole::OnCopyBtnClick() {
  if (!scrollDataHandle || curSelectedLogIndex < 0 || curSelectedLogIndex >= scrollDataHandle->iCurDataListCount()) return;
  const auto* record = dynamic_cast<const LogItemDataModel*>(
      scrollDataHandle->lCurUsingData()[static_cast<size_t>(curSelectedLogIndex)].get());
  if (record) kiosa::Player::current().system<kiosa::PlayerClipboard>().clipboard().setText(ConsoleCopyText(*record));
}

}  // namespace Zun
