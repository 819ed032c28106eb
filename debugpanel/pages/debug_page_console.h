#pragma once
// The console page: the captured log records as a virtualised list of coloured rows (newest at
// the bottom) with a clear button, a scroll lock and four type filters showing the capture's
// counts; below it the selected record's message and stack trace and a copy button.

#include <string>

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/log_item_data_model.h"
#include "debugpanel/pages/log_scroll_item_node.h"
#include "debugpanel/shell/debug_page_base.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace Zun {

class DebugModule;

class DebugPageConsole : public DebugPageBase {
 public:
  int m_MaxLine = 100;
  bool bShowInfoLog = true, bShowWarnLog = true, bShowErrorLog = true, bShowExceptLog = true;
  int curSelectedLogIndex = -1;
  int iFilterToggleFontSize = 18;
  int iLogFontSize = 16;
  kiosa::Handle<kiosa::ui::ScrollRect> logScroller;
  kiosa::Handle<kiosa::ui::RectTransform> logContainer;
  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroup;
  kiosa::Handle<kiosa::ui::Toggle> toggle_ScrollLock, toggle_InfoFilter, toggle_WarnFilter, toggle_ErrorFilter,
      toggle_ExceptFilter;
  kiosa::Handle<kiosa::ui::Text> text_InfoFilter, text_WarnFilter, text_ErrorFilter, text_ExceptFilter, text_stackMsg,
      text_stackInfo;
  kiosa::Handle<kiosa::ui::Button> btn_clear, btn_copy;
  kiosa::Handle<List::ScrollView> scrollHandle;
  std::shared_ptr<List::ScrollView::DataList> scrollDataHandle;
  int32_t filterTypes = 31;

  std::string sName() const override { return "Console"; }
  int iOrder() const override { return 1; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void lateUpdate() override;

  // Handlers (public for the tests' sake: they are what the controls call).
  void OnLogItemToggled(LogScrollItemNode& node, bool isOn);
  void OnLockScrollChange(bool isOn);
  void OnToggleInfoChange(bool isOn) { OnFilterChange(bShowInfoLog, DebugLogType::Log, isOn); }
  void OnToggleWarnChange(bool isOn) { OnFilterChange(bShowWarnLog, DebugLogType::Warning, isOn); }
  void OnToggleErrorChange(bool isOn) { OnFilterChange(bShowErrorLog, DebugLogType::Error, isOn); }
  void OnToggleExceptChange(bool isOn) { OnFilterChange(bShowExceptLog, DebugLogType::Exception, isOn); }
  void ClearLogQueue();
  void OnCopyBtnClick();

 private:
  void OnLogMessageReceived(const LogNode& logNode);
  void OnUpdateDataAndIndexCallBack(List::ScrollViewNodeBase& itemNode, const List::ScrollView::Record& data);
  bool DataFilterFunc(const List::ScrollView::Record& data) const;
  void OnFilterChange(bool& shown, DebugLogType type, bool isOn);
  int CountOf(DebugLogType type) const;
  void InitNodeQueue();
  void ReFreshLogTypeCount();
  void ShowSelectedLogStackInfo();
  kiosa::ui::RectTransform& GenerateLogItemNode();

  DebugModule* debug = nullptr;
  bool bRowsStale = false;  // records arrived since the rows were last drawn
  kiosa::ui::ListenerToken logToken_ = 0;
};

}  // namespace Zun
