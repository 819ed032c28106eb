// The console page on a live capture: seeding, the cap, filters, selection and copy, clear.

#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_console.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "engine/platform/player_clipboard.h"
#include "engine/ui/text.h"
#include "kernel/module/module_entry.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

// Drives the console page against the debug module's live log queue. Records enter through the
// module's log callback, so the page gets them either by seeding, when it opens after they were
// captured, or one by one while it is open. The tests read the result back from the data behind
// the scroll list, the labels of the filter toggles, the detail text and the clipboard. List data
// and labels are checked right after logging, while the rows on screen are checked after a frame
// has run.
class ConsolePageTest : public DebugPanelTest {
 protected:
  DebugModule& Debug() { return *ModuleEntry::GetModuleInternal<DebugModule>(); }
  void Log(kiosa::LogType type, int n, const std::string& text = "line") {
    // Numbering restarts at 0 on each call, so two batches with the same text hold equal messages;
    // pass a different text where a test has to tell them apart.
    for (int i = 0; i < n; ++i) Debug().OnLogMessageReceived(text + " " + std::to_string(i), "stack " + std::to_string(i), type);
  }
  DebugPageConsole& Open() {
    // Init hands back the base type. The cast holds because the class passed to it is
    // DebugPageConsole.
    auto& page = static_cast<DebugPageConsole&>(
        DebugComp_Base::Init(Canvas(), kiosa::rt::registry().get<DebugPageConsole>(), true));
    WID::Utils::AnchoredFillUp(static_cast<kiosa::ui::RectTransform&>(page.transform()));  // as in the main window
    Frames(1);  // the list is built before the page's first frame
    return page;
  }
  std::string Label(DebugPageConsole& page, const char* toggle) {
    return WID::Utils::FindComp<kiosa::ui::Text>(page.gameObject(), std::string("LineLayout/") + toggle + "/text_title").text();
  }
  // Reads the filtered view, oldest record first, and not the module's queue, so hidden rows are
  // missing from the result.
  std::vector<std::string> Messages(DebugPageConsole& page) {
    std::vector<std::string> out;
    for (const auto& r : page.scrollDataHandle->lCurUsingData())
      out.push_back(static_cast<const LogItemDataModel&>(*r).LogMessage);
    return out;
  }
  std::string Clipboard() { return player.system<kiosa::PlayerClipboard>().clipboard().text(); }
};

TEST_F(ConsolePageTest, OpeningShowsTheCapturedRecordsWithTheModulesCounts) {
  Log(kiosa::LogType::Warning, 10);
  Log(kiosa::LogType::Error, 20);
  DebugPageConsole& page = Open();
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 30);
  EXPECT_EQ(Messages(page).front(), "line 0");
  EXPECT_EQ(Label(page, "toggle_warn"), "Warning(10)");
  EXPECT_EQ(Label(page, "toggle_error"), "Error(20)");
  EXPECT_EQ(Label(page, "toggle_info"), "Info(0)");
  EXPECT_FALSE(page.scrollHandle->lVisiableItemNodes.empty());

  Log(kiosa::LogType::Log, 90);  // 120 in all: the list and the counts keep the last 100
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 100);
  // The 20 oldest of the 120 records fall out: the 10 warnings, then 10 of the 20 errors. That
  // leaves 0, 10 and 90.
  EXPECT_EQ(Label(page, "toggle_warn"), "Warning(0)");
  EXPECT_EQ(Label(page, "toggle_error"), "Error(10)");
  EXPECT_EQ(Label(page, "toggle_info"), "Info(90)");
}

TEST_F(ConsolePageTest, FiltersHideTheirRowsAndKeepTheCounts) {
  Log(kiosa::LogType::Warning, 3, "warn");
  Log(kiosa::LogType::Error, 2, "err");
  DebugPageConsole& page = Open();
  page.toggle_WarnFilter->setIsOn(false);
  EXPECT_EQ(Messages(page), (std::vector<std::string>{"err 0", "err 1"}));
  // The label counts the records held, shown or not, so hiding the 3 warnings still leaves 3 here.
  EXPECT_EQ(Label(page, "toggle_warn"), "Warning(3)");
  page.toggle_ExceptFilter->setIsOn(false);  // no Exception records: nothing changes
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 2);
  page.toggle_WarnFilter->setIsOn(true);
  // The 3 hidden warnings return beside the 2 errors: a filter hides records without dropping
  // them.
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 5);
}

TEST_F(ConsolePageTest, TheSelectionIsAViewIndexAndCopyTakesWhatIsThere) {
  Log(kiosa::LogType::Warning, 4, "warn");
  Log(kiosa::LogType::Error, 4, "err");
  DebugPageConsole& page = Open();
  page.OnCopyBtnClick();
  EXPECT_EQ(Clipboard(), "");  // no selection

  // Select the row of view index 5 ("err 1").
  for (const auto& row : page.scrollHandle->lVisiableItemNodes)
    if (row->iCurListIndex == 5) static_cast<LogScrollItemNode&>(*row).toggle->setIsOn(true);
  // The warnings take view indices 0 to 3, so "err 0" is at 4 and "err 1" at 5. The loop above
  // reaches only rows in view; with no node for index 5 nothing would be selected and the test
  // stops here.
  ASSERT_EQ(page.curSelectedLogIndex, 5);
  EXPECT_EQ(page.text_stackMsg->text(), "<color=#ff0000ff><b>err 1</b></color>");
  page.OnCopyBtnClick();
  EXPECT_EQ(Clipboard(), "err 1\n\nstack 1");

  page.toggle_InfoFilter->setIsOn(false);   // no Log records: the view stays
  page.toggle_ErrorFilter->setIsOn(false);  // 4 rows left: index 5 is outside
  EXPECT_EQ(page.curSelectedLogIndex, 5);
  // The clipboard still holds the "err 1" text. Emptying it first means an empty result below
  // shows that the copy wrote nothing.
  player.system<kiosa::PlayerClipboard>().clipboard().setText("");
  page.OnCopyBtnClick();
  EXPECT_EQ(Clipboard(), "");

  // Clearing from the page reaches the module as well: the captured queue, the counts in the
  // labels, the selection and the detail text go together.
  page.ClearLogQueue();
  EXPECT_EQ(page.curSelectedLogIndex, -1);
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 0);
  EXPECT_TRUE(Debug().lLogNodes.empty());
  EXPECT_EQ(Label(page, "toggle_warn"), "Warning(0)");
  EXPECT_EQ(page.text_stackMsg->text(), "");
  page.OnCopyBtnClick();
  EXPECT_EQ(Clipboard(), "");
  // The page still listens after a clear, and the new record starts an otherwise empty list.
  Log(kiosa::LogType::Warning, 1, "after");
  EXPECT_EQ(Messages(page), (std::vector<std::string>{"after 0"}));
}

TEST_F(ConsolePageTest, TheScrollLockKeepsTheNewestRowInView) {
  Log(kiosa::LogType::Log, 60);
  DebugPageConsole& page = Open();
  page.toggle_ScrollLock->setIsOn(true);
  Log(kiosa::LogType::Log, 1, "newest");
  // The record joins the data when it is logged, but the rows in view change only when a frame
  // runs.
  Frames(1);
  const auto& rows = page.scrollHandle->lVisiableItemNodes;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(static_cast<const LogItemDataModel&>(*rows.back()->itemData()).LogMessage, "newest 0");
  // While locked, the scroller does not move vertically by hand; releasing the lock gives that
  // back.
  EXPECT_FALSE(page.logScroller->vertical());
  page.toggle_ScrollLock->setIsOn(false);
  EXPECT_TRUE(page.logScroller->vertical());
}

// A burst of records joins the data at once and is drawn once, in the frame's late pass: the
// rows are bound once per row in view, not once per record.
TEST_F(ConsolePageTest, ABurstOfRecordsIsDrawnOnceInTheFrame) {
  Log(kiosa::LogType::Log, 10);
  DebugPageConsole& page = Open();
  page.toggle_ScrollLock->setIsOn(true);
  // Lets the binding caused by opening and locking finish, so that the counter below starts from a
  // settled list.
  Frames(1);
  int binds = 0;
  // The page's own callback is kept and called from the wrapper, because the rows still need their
  // data for the last check.
  auto bind = page.scrollHandle->UpdateNodeDataAndIndexCallBack;
  page.scrollHandle->UpdateNodeDataAndIndexCallBack = [&](List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
    ++binds;
    bind(node, data);
  };
  Log(kiosa::LogType::Error, 200, "burst");
  EXPECT_EQ(binds, 0);
  // Of 210 records the cap keeps "burst 100" to "burst 199"; the 10 Log records and the first 100
  // errors are gone.
  EXPECT_EQ(page.scrollDataHandle->iCurDataListCount(), 100);
  EXPECT_EQ(Label(page, "toggle_error"), "Error(100)");
  Frames(1);
  const auto& rows = page.scrollHandle->lVisiableItemNodes;
  ASSERT_FALSE(rows.empty());
  // The limit grows with the rows in view and not with the records: 10 rows allow 20 binds, where
  // one bind per record would make 200. The factor of two leaves room for a second pass over the
  // rows.
  EXPECT_LE(binds, 2 * static_cast<int>(rows.size()));
  EXPECT_EQ(static_cast<const LogItemDataModel&>(*rows.back()->itemData()).LogMessage, "burst 199");
}

}  // namespace
}  // namespace Zun::Testing
