// The list data model: notifications per operation and filter state, the cap, removals.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/config/data_base.h"
#include "debugpanel/list/scroll_data_list.h"

namespace Zun::List {
namespace {

// Clear only raises a flag and leaves value alone, so a removed record can still be identified and
// a test can tell whether the list cleared it.
struct Row : cfg::DataBase {
  explicit Row(int v) : value(v) {}
  void Clear() override { cleared = true; }
  int value;
  bool cleared = false;
};
using Data = ScrollDataList<cfg::DataBase>;
using Item = Data::Item;

// Values run upwards from `from`: Rows(10, 1) holds just 10, Rows(0, 4) holds 0, 1, 2, 3. In a
// list that started empty and has dropped nothing, a record's value therefore equals its source
// index.
Data::ItemList Rows(int from, int count) {
  Data::ItemList out;
  for (int i = 0; i < count; ++i) out.push_back(std::make_shared<Row>(from + i));
  return out;
}
// The cast is unchecked, so the lists in these tests must hold nothing but Row records.
int ValueOf(const Item& item) { return static_cast<const Row&>(*item).value; }

struct Heard {
  std::vector<std::vector<int>> calls;
  // Replaces whatever callback the list had. The lambda captures this, so the Heard must stay in
  // place while the list can still notify.
  void Attach(Data& d) {
    d.UpdateDataCallBack = [this](bool redraw, const std::vector<int>& changed) {
      EXPECT_TRUE(redraw);
      calls.push_back(changed);
    };
  }
};

// ViewUnchanged means the even-only view is already built and a refresh finds the same rows.
// ViewChanges swaps in a filter that accepts everything without refreshing, so the next refresh
// goes from 0, 2 to 0, 1, 2, 3.
enum class FilterState { None, ViewChanges, ViewUnchanged };

struct OpCase {
  const char* what;
  FilterState filter;
  std::function<void(Data&)> op;
  // One inner vector per notification, holding the changed source indices. {{}} is one
  // notification naming no index, {{2}} is one naming index 2, and {} is no notification.
  std::vector<std::vector<int>> expected;
};

TEST(ScrollDataListTest, NotificationsPerOperationAndFilterState) {
  const auto evenOnly = [](Data&, const Item& it) { return ValueOf(it) % 2 == 0; };
  const auto all = [](Data&, const Item&) { return true; };
  // In the filter index case the view is 0, 2, so filter index 1 is the record at source index 2,
  // and 2 is what the listener hears. With the view out of date, an append that passes the filter
  // is heard twice, while one failing an up-to-date filter is not heard.
  const std::vector<OpCase> cases = {
      {"append, no filter", FilterState::None, [](Data& d) { d.AddItemDataToSourceEnd(Rows(10, 1)); }, {{}}},
      {"append, view changes", FilterState::ViewChanges, [](Data& d) { d.AddItemDataToSourceEnd(Rows(10, 1)); }, {{}, {}}},
      {"append failing, view unchanged", FilterState::ViewUnchanged, [](Data& d) { d.AddItemDataToSourceEnd(Rows(11, 1)); }, {}},
      {"set at source, no filter", FilterState::None, [](Data& d) { d.SetItemDataAtSourceIndex<Row>(2, [](const std::shared_ptr<Row>&) {}, true); }, {{2}}},
      {"set at source, silent", FilterState::None, [](Data& d) { d.SetItemDataAtSourceIndex<Row>(2, [](const std::shared_ptr<Row>&) {}, false); }, {}},
      {"set at filter index reports source index", FilterState::ViewUnchanged, [](Data& d) { d.SetItemDataAtFilterIndex<Row>(1, [](const std::shared_ptr<Row>&) {}, true); }, {{2}}},
      {"clear silent", FilterState::None, [](Data& d) { d.ClearData(false); }, {}},
      {"remove at -1 still redraws", FilterState::None, [](Data& d) { d.RemoveDataAtSourceIndex(-1, true); }, {{}}},
      {"own filter refresh, view changes", FilterState::ViewChanges, [](Data& d) { d.ApplyFilterFunc(); }, {{}}},
      {"own filter refresh, unchanged", FilterState::ViewUnchanged, [](Data& d) { d.ApplyFilterFunc(); }, {}},
  };
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.what);
    Data data(-1);
    data.AddItemDataToSourceEnd(Rows(0, 4));
    if (c.filter != FilterState::None) {
      data.FilterFunc = evenOnly;
      // The view is not refreshed while nobody listens, so a callback that does nothing is set
      // before the filter is applied.
      data.UpdateDataCallBack = [](bool, const std::vector<int>&) {};
      data.ApplyFilterFunc();  // view: 0, 2
      if (c.filter == FilterState::ViewChanges) data.FilterFunc = all;
    }
    // Attached only after the preparation above, so the calls counted come from the operation
    // under test alone.
    Heard heard;
    heard.Attach(data);
    c.op(data);
    EXPECT_EQ(heard.calls, c.expected);
  }
}

TEST(ScrollDataListTest, CapDropsTheOldestBeforeTheViewIsRebuilt) {
  Data data(100);
  data.AddItemDataToSourceEnd(Rows(0, 100));
  size_t seen = 0;
  int first = -1;
  // Reads the view from inside the notification. Values 0 to 99 fill the cap; adding 100 must
  // already have dropped 0, so the listener sees 100 rows starting at 1. Trimming after the
  // notification would show 101 rows starting at 0.
  data.UpdateDataCallBack = [&](bool, const std::vector<int>&) {
    seen = data.lCurUsingData().size();
    first = ValueOf(data.lCurUsingData().front());
  };
  data.AddItemDataToSourceEnd(Rows(100, 1));
  EXPECT_EQ(seen, 100u);
  EXPECT_EQ(first, 1);
  // A requested cap above 5000 is reduced to 5000, while -1 means no cap, so 6000 records stay.
  EXPECT_EQ(Data(10000).iMaxDataCount, 5000);
  Data uncapped(-1);
  uncapped.AddItemDataToSourceEnd(Rows(0, 6000));
  EXPECT_EQ(uncapped.lAllItemData().size(), 6000u);
}

TEST(ScrollDataListTest, FailingAppendNotifiesNothingButTrims) {
  Data data(3);
  // No value from 0 to 4 is negative, so the view stays empty and there is nothing to redraw, yet
  // the source is still cut from five records to three.
  data.FilterFunc = [](Data&, const Item& it) { return ValueOf(it) < 0; };
  int calls = 0;
  data.UpdateDataCallBack = [&](bool, const std::vector<int>&) { ++calls; };
  data.AddItemDataToSourceEnd(Rows(0, 5));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(data.lAllItemData().size(), 3u);
}

TEST(ScrollDataListTest, UnfilteredViewIsTheSourceAndRemovalRedraws) {
  Data data(-1);
  int calls = 0;
  data.UpdateDataCallBack = [&](bool, const std::vector<int>&) { ++calls; };
  data.AddItemDataToSourceEnd(Rows(0, 3));
  EXPECT_TRUE(data.ViewIsSource());
  EXPECT_EQ(&data.lCurUsingData(), &data.lAllItemData());
  // A copy of the shared pointer, not a reference: it keeps the record alive after its removal so
  // that its flag can be read.
  const Item victim = data.lAllItemData()[1];
  calls = 0;
  data.RemoveData(victim);
  EXPECT_EQ(calls, 1);  // it was shown: the rows must not keep a cleared record
  EXPECT_TRUE(static_cast<Row&>(*victim).cleared);
  EXPECT_EQ(data.iCurDataListCount(), 2);
  // The arguments are a start index and a count. The source is 0, 2 at this point, so this takes
  // out 0 and leaves the record with value 2, which must not be cleared.
  data.RemoveSourceRange(0, 1, false);
  EXPECT_FALSE(static_cast<const Row&>(*data.lAllItemData()[0]).cleared);
  EXPECT_EQ(data.iCurDataListCount(), 1);
}

TEST(ScrollDataListTest, OutOfRangeIndexThrowsBeforeAnythingChanges) {
  Data data(-1);
  data.AddItemDataToSourceEnd(Rows(0, 2));
  int calls = 0;
  data.UpdateDataCallBack = [&](bool, const std::vector<int>&) { ++calls; };
  // Two records make 0 and 1 the valid indices, so 2 is the first one past the end. The range call
  // fails because two records from index 1 would need index 2 as well.
  EXPECT_THROW(data.SetItemDataAtSourceIndex<Row>(2, [](const std::shared_ptr<Row>&) {}, true), std::out_of_range);
  EXPECT_THROW(data.SetItemDataAtFilterIndex<Row>(-1, [](const std::shared_ptr<Row>&) {}, true), std::out_of_range);
  EXPECT_THROW(data.RemoveSourceRange(1, 2, true), std::out_of_range);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(data.lAllItemData().size(), 2u);
  // Unlike the calls above, this one accepts an index out of range and still notifies once.
  data.RemoveDataAtSourceIndex(5, true);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Zun::List

namespace Zun::List {
namespace {

// Records appended one by one without a redraw keep the view equal to a full refresh, through
// the cap, with the view the source itself or a list of its own; nobody is told until the redraw.
TEST(ScrollDataListQuietAppend, TheViewStaysInStepThroughTheCapAndOnlyTheRedrawNotifies) {
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "even values only" : "no filter");
    Data data(5);
    Heard heard;
    heard.Attach(data);
    if (filtered) data.FilterFunc = [](Data&, const Item& item) { return ValueOf(item) % 2 == 0; };
    data.AddItemDataToSourceEnd(Rows(0, 2));  // a refreshed view to start from
    heard.calls.clear();
    // Values 0 to 8 pass through a cap of 5, which leaves 4 to 8 in the source and 4, 6, 8 in the
    // filtered view. Dropping an old record must therefore also take it out of a separate view,
    // but only if it was shown there.
    for (const Item& item : Rows(2, 7)) data.AppendItemDataQuietly(item);
    EXPECT_TRUE(heard.calls.empty());
    std::vector<int> shown;
    for (const Item& item : data.lCurUsingData()) shown.push_back(ValueOf(item));
    EXPECT_EQ(shown, filtered ? (std::vector<int>{4, 6, 8}) : (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(data.lAllItemData().size(), 5u);
    data.UpdateCurUsingData(true, {});
    EXPECT_EQ(heard.calls.size(), 1u);  // the view was already right: one notification
    EXPECT_EQ(data.iCurDataListCount(), filtered ? 3 : 5);
  }
}

// A view that still is the source when a filter is set is split off when the first record
// failing the filter arrives.
TEST(ScrollDataListQuietAppend, AFailingRecordSplitsAViewThatWasTheSource) {
  // A cap of 0 drops nothing here: the five records are still in the source at the end.
  Data data(0);
  data.UpdateDataCallBack = [](bool, const std::vector<int>&) {};
  data.AddItemDataToSourceEnd(Rows(0, 3));
  ASSERT_TRUE(data.ViewIsSource());
  // Set without applying it, so the view is still the source itself when 42 arrives. From then on
  // 42 belongs to the source only, and 3 goes to both: five records, four of them shown.
  data.FilterFunc = [](Data&, const Item& item) { return ValueOf(item) < 10; };
  data.AppendItemDataQuietly(std::make_shared<Row>(42));
  data.AppendItemDataQuietly(std::make_shared<Row>(3));
  EXPECT_EQ(data.iCurDataListCount(), 4);
  EXPECT_EQ(ValueOf(data.lCurUsingData().back()), 3);
  EXPECT_EQ(data.lAllItemData().size(), 5u);
}

}  // namespace
}  // namespace Zun::List
