// The virtualised scroll list: ranges, row objects kept only for rows in view, animated scroll,
// lock, pools and an unusable list.

#include <memory>
#include <string>
#include <vector>

#include "content/config/data_base.h"
#include "debugpanel/list/scroll_area.h"
#include "debugpanel/list/scroll_hide_invisible.h"
#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/list/scroll_view.h"
#include "debugpanel/ui/utils.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using namespace Zun::List;
using kiosa::ui::RectTransform;
using Record = ScrollView::Record;

struct Row : cfg::DataBase {
  explicit Row(int v) : value(v) {}
  int value;
};

/// Records the values its list hands it.
class ValueProbe final : public ScrollOnlyVisible {
 public:
  // Notes the value, then forwards to the base class so that rows are still shown and recycled as
  // usual.
  bool OnScrollValueChanged(kiosa::Vec2 value, int S, int E) override {
    values.push_back(value);
    return ScrollOnlyVisible::OnScrollValueChanged(value, S, E);
  }
  std::vector<kiosa::Vec2> values;
};

class ScrollViewTest : public DebugPanelTest {
 protected:
  /// A vertical 200 x 300 scroll area with a viewport and a content, and a 100 x 40 row template.
  void MakeArea() {
    const ScrollArea area = CreateScrollArea("Scroll", Canvas(), true);
    // Anchors and pivot are at the top left and the size is 200 x 300; the 300 is the viewport
    // height that the row ranges below are worked out from.
    static_cast<RectTransform&>(area.scroll.transform()).setPlacement({0, 1}, {0, 1}, {0, 1}, {200, 300}, {0, 0});
    scroll = &area.scroll;
    RectTransform& content = area.content;
    templ = &WID::Utils::CreateRectNode("row", &content.gameObject());
    // The template's pivot is its centre, whereas the row instances are expected with a top-left
    // pivot. The pool test can thus tell that the placement was changed and not just copied.
    templ->setPlacement({0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 40}, {0, 0});
  }
  // Builds on the current area if there is one, so a test that loops over cases sets scroll to
  // null first to get a new one. A null extension gives a list with no extension component, enough
  // for testing the range calculation alone.
  ScrollView& MakeList(const char* extension = "Zun.List.ScrollOnlyVisible", ScrollViewConfig config = {}) {
    if (!scroll) MakeArea();
    ScrollView::ComponentTypes types;
    if (extension) types.push_back(&kiosa::rt::registry().get(extension));
    view = &ScrollView::CreateScrollViewFromScrollRect(*scroll, *templ, config, types);
    // Logs the value of a record whenever a row is bound to it. The log keeps growing until a test
    // clears it, and it must be hooked up before Add for the first rows to be logged.
    view->UpdateNodeDataAndIndexCallBack = [this](ScrollViewNodeBase&, const Record& r) {
      bound.push_back(static_cast<const Row&>(*r).value);
    };
    return *view;
  }
  void Add(int count) {
    ScrollView::DataList::ItemList rows;
    // The counter carries on over several calls, so in a test with a single list that drops
    // nothing, a record's value is also its index.
    for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<Row>(next++));
    view->dataList->AddItemDataToSourceEnd(rows);
  }
  /// Content scrolled so that its top is `y` above the viewport's top.
  void ScrollToOffset(float y) {
    // Normalized position 1 is the top and 0 the bottom. 100 rows without padding are 100 * 40 +
    // 99 * 5 = 4495 high, so the range is 4195 and an offset of 460 gives about 0.89. The content
    // must be taller than the viewport, or there is no range to divide by.
    const float range = view->contentRect->rect().height - view->viewportRect->rect().height;
    scroll->setVerticalNormalizedPosition(1 - y / range);
    // Called directly so that a test can look at the rows at once, without running a frame.
    view->OnScrollValueChanged(scroll->normalizedPosition());
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (const auto& h : view->lVisiableItemNodes) out.push_back(static_cast<const Row&>(*h->itemData()).value);
    return out;
  }
  // Counts row objects that are switched on. Rows waiting in a pool are inactive and the template
  // is switched off, so neither adds to the number.
  int ActiveRows() const {
    int n = 0;
    for (const auto& c : view->contentRect->gameObject().children())
      n += c->activeSelf() && c->getComponent<ScrollViewNodeBase>() != nullptr;
    return n;
  }

  kiosa::ui::ScrollRect* scroll = nullptr;
  RectTransform* templ = nullptr;
  ScrollView* view = nullptr;
  std::vector<int> bound;
  int next = 0;
};

struct RangeCase {
  const char* what;
  int rows;
  int paddingTop;
  float scrolled;  // < 0: leave at the top
  // Both ends are inclusive; an empty list gives 0 and -1, so a loop from S to E does nothing.
  int S, E;
};

// Rows start 45 apart. At offset 460 the viewport covers 460 to 760: row 10 spans 450 to 490 and
// row 16 spans 720 to 760, while row 17 only starts at 765, hence 10 to 16. With a padding of 10,
// row 10 starts exactly at 460 and the range still begins one row earlier, at 9.
TEST_F(ScrollViewTest, RangeInView) {
  // Rows 40 high, 5 apart; own length and viewport 300.
  const std::vector<RangeCase> cases = {
      {"empty", 0, 0, -1, 0, -1},
      {"all fit", 5, 0, -1, 0, 4},
      {"top", 100, 0, -1, 0, 6},
      {"scrolled", 100, 0, 460, 10, 16},
      {"bottom", 100, 0, 4195, 93, 99},
      {"row exactly at the edge", 100, 10, 460, 9, 16},  // row 10 starts at 460
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    scroll = nullptr;
    ScrollViewConfig config;
    config.padding.top = c.paddingTop;
    MakeList(nullptr, config);
    Add(c.rows);
    if (c.scrolled >= 0) ScrollToOffset(c.scrolled);
    // Neither value is a possible result, so the checks also prove that both are written when the
    // list is empty.
    int S = -5, E = -5;
    view->calcNewStartAndEndIndex(S, E);
    EXPECT_EQ(S, c.S);
    EXPECT_EQ(E, c.E);
  }
}

TEST_F(ScrollViewTest, OnlyVisibleRowsHaveObjectsAndOneRowDownRebindsOnlyTheNewRow) {
  MakeList();
  Add(1000);
  EXPECT_EQ(Shown().front(), 0);
  EXPECT_EQ(Shown().back(), 6);
  EXPECT_EQ(ActiveRows(), 7);
  ScrollToOffset(460);  // rows 10..16
  ASSERT_EQ(Shown().front(), 10);
  // Kept to compare addresses: the object that leaves at the top has to be the one that reappears
  // at the bottom.
  ScrollViewNodeBase* top = view->lVisiableItemNodes.front().get();
  bound.clear();
  // Row 10 ends at 490 and is out of view, while row 17 starts at 765, inside the 505 to 805 now
  // covered. Rows 11 to 16 keep their objects and must not be bound again.
  ScrollToOffset(505);  // one row further: 11..17
  EXPECT_EQ(Shown().front(), 11);
  EXPECT_EQ(Shown().back(), 17);
  EXPECT_EQ(bound, (std::vector<int>{17}));
  // The top object went back to its pool and came out again for row 17: no object was made.
  EXPECT_EQ(view->lVisiableItemNodes.back().get(), top);
  EXPECT_EQ(ActiveRows(), 7);
  EXPECT_EQ(view->contentRect->gameObject().childCount(), 8);  // the template and seven rows
}

TEST_F(ScrollViewTest, LockedListShowsItsNewestRowByTheEndOfTheFrame) {
  MakeList();
  Add(50);
  view->SetLockScroll(true);
  EXPECT_FALSE(scroll->vertical());
  Add(1);
  // The pinning happens during the frame, not inside Add, so one frame has to run before the
  // position is checked.
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_EQ(Shown().back(), 50);
  view->SetLockScroll(false);
  EXPECT_TRUE(scroll->vertical());
  EXPECT_FALSE(scroll->horizontal());
}

TEST_F(ScrollViewTest, ScrollToTargetsAndSnaps) {
  ScrollViewConfig config;
  config.padding.top = 10;
  MakeList("Zun.List.ScrollOnlyVisible", config);
  Add(100);
  // Indices just outside 0 to 99 are ignored and start no scroll.
  view->ScrollTo(-1, false);
  view->ScrollTo(100, false);
  EXPECT_FALSE(view->bDoingScrollTo);
  view->ScrollTo(0, false);
  EXPECT_TRUE(view->bDoingScrollTo);
  EXPECT_EQ(view->targetpos().y, 10);
  // The top of row 99 lies at 10 + 99 * 45 = 4465, with far less than a viewport of content below
  // it, so the target stops at the last position that still fills the viewport.
  view->ScrollTo(99, false);  // clamped to the scrollable range
  EXPECT_FLOAT_EQ(view->targetpos().y, view->contentRect->rect().height - 300);
  view->ScrollTo(50, false);
  // Enough frames for the animation to finish. It has to land exactly on the target of 2260, where
  // the top of row 50 meets the viewport edge, which is why row 49 still counts as shown.
  Frames(120);
  EXPECT_FALSE(view->bDoingScrollTo);
  EXPECT_FLOAT_EQ(view->contentRect->localPosition().y, 10 + 50 * 45);
  EXPECT_EQ(Shown().front(), 49);

  // Held pointer and a touch pause it.
  view->ScrollTo(0, false);
  kiosa::ui::InputEvent down;
  down.kind = kiosa::ui::InputEvent::Kind::PointerDown;
  down.pointerId = 0;
  down.position = {390, 10};
  kiosa::ui::PointerInput::get().push(down);
  // Read after the press is queued but before any frame runs, so that movement in the following
  // frames would show. The scroll is only held up: its flag stays set.
  const float before = view->contentRect->localPosition().y;
  Frames(5);
  EXPECT_FLOAT_EQ(view->contentRect->localPosition().y, before);
  EXPECT_TRUE(view->bDoingScrollTo);
}

TEST_F(ScrollViewTest, AllRowsFitMeansNoScrollTarget) {
  MakeList();
  Add(3);
  // Three rows take 3 * 40 + 2 * 5 = 130 of the 300 available. Row 2 starts at 90, yet the target
  // stays at zero because there is nothing to scroll.
  view->ScrollTo(2, true);
  EXPECT_EQ(view->targetpos(), (kiosa::Vec3{0, 0, 0}));
}

TEST_F(ScrollViewTest, HideInvisibleKeepsOneObjectPerRowAndShowsOnlyTheRange) {
  MakeList("Zun.List.ScrollHideInvisible");
  Add(20);
  // Asserted before the loop because the loop indexes the list up to 19. The range at 460 is the
  // same 10 to 16 as for recycled rows, but here the other objects stay and are only switched off.
  ASSERT_EQ(view->lScrollItemNodeList.size(), 20u);
  ScrollToOffset(460);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(view->lScrollItemNodeList[static_cast<size_t>(i)]->gameObject().activeSelf(), i >= 10 && i <= 16) << i;
}

TEST_F(ScrollViewTest, PoolsDeactivateTheTemplateAndPlaceInstancesTopLeft) {
  MakeList();
  EXPECT_FALSE(templ->gameObject().activeSelf());
  Add(1);
  auto& row = static_cast<RectTransform&>(view->lVisiableItemNodes.front()->transform());
  EXPECT_EQ(row.sizeDelta(), (kiosa::Vec2{100, 40}));
  EXPECT_EQ(row.pivot(), (kiosa::Vec2{0, 1}));
  EXPECT_EQ(row.anchorMin(), (kiosa::Vec2{0, 1}));
  EXPECT_EQ(row.gameObject().name(), "0");
  // Rows carry the template's name here, while the object itself is named "0". Take uses sNodeName
  // to find the pool a row goes back to.
  EXPECT_EQ(view->lVisiableItemNodes.front()->sNodeName, "row");
}

TEST_F(ScrollViewTest, WithoutTemplateTheListIsUnusableButItsDataTakesCalls) {
  MakeArea();
  // The missing template is logged as an exception instead of being thrown, and a view is still
  // returned, so callers can go on using its data list.
  view = &ScrollView::CreateScrollerFromScrollRect(*scroll, {}, {});
  EXPECT_EQ(Count(kiosa::LogType::Exception, ScrollView::kNoTemplate), 1u);
  EXPECT_FALSE(view->dataList->UpdateDataCallBack);  // nobody is notified
  Add(3);
  EXPECT_EQ(view->dataList->iCurDataListCount(), 0);  // never refreshed without a listener
  EXPECT_EQ(view->dataList->lAllItemData().size(), 3u);
  // Asks for a redraw although no listener is set; the call and the frames after it must pass
  // without creating rows.
  view->dataList->ClearData(true);
  Frames(2);
  EXPECT_TRUE(view->lVisiableItemNodes.empty());
}

TEST_F(ScrollViewTest, ReturningARowWithoutAPoolNamesItsClass) {
  MakeList();
  Add(1);
  ScrollViewNodeBase& row = *view->lVisiableItemNodes.front();
  // Breaks the link between the row and its pool, so the lookup in Take fails and the message has
  // to name the row's class, not the unknown pool.
  row.sNodeName = "nowhere";
  try {
    view->Take(row);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "pool take item failed. the pool of type : Zun.List.ScrollViewNodeBase need to be created first");
  }
}

TEST_F(ScrollViewTest, LockedListHandsExtensionsTheValueBeforePinningIt) {
  // Has to be registered before MakeList, which looks extensions up by this name.
  kiosa::rt::registry().add<ValueProbe>("Test.ValueProbe").base<ScrollOnlyVisible>().component();
  MakeList("Test.ValueProbe");
  Add(50);
  auto* probe = view->gameObject().getComponent<ValueProbe>();
  ASSERT_NE(probe, nullptr);
  view->SetLockScroll(true);
  // Adding rows and locking may already have recorded values, so the log is emptied to leave only
  // the call below.
  probe->values.clear();
  // The probe must see 0.7 as passed in, although the list then moves itself to 0. Pinning first
  // would hand the extension 0 instead.
  view->OnScrollValueChanged({0, 0.7f});
  ASSERT_EQ(probe->values.size(), 1u);
  EXPECT_FLOAT_EQ(probe->values[0].y, 0.7f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_EQ(Shown().back(), 49);  // pinned to the end

  // With an axis turned on while locked, unlocking leaves both axes as they are.
  scroll->setHorizontal(true);
  view->SetLockScroll(false);
  EXPECT_TRUE(scroll->horizontal());
  EXPECT_FALSE(scroll->vertical());
}

TEST_F(ScrollViewTest, RowsInViewExistByTheEndOfTheFrameAfterARebuild) {
  MakeList();
  Add(100);
  ScrollToOffset(460);  // rows 10..16
  // The content grows by one row, but the offset from the top must stay, so the same rows 10 to 16
  // are expected once the frame has run.
  Add(1);               // a redraw: every object recycled
  Frames(1);
  EXPECT_EQ(Shown(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(ActiveRows(), 7);
}

struct MagnetCase {
  const char* what;
  int rows;
  int paddingTop;
  float scrolled;
  float speed;
  bool snaps;
  // Compared only when the case snaps; otherwise the 0 is a filler.
  float target;
};

// Row 0 has its middle at 20: scrolled to 10 or 20 it wins with target 0, at 30 the next row wins
// with 45. A padding of 10 moves the middle to 30, so 25 still snaps to row 0, now at 10. A speed
// of 32 still snaps and 33 does not.
TEST_F(ScrollViewTest, MagnetSnapsToTheFirstRowWhileItsMiddleIsInsideElseTheNext) {
  // Rows 40 high, 45 apart: the first row's middle leaves the top at 20 past its top.
  const std::vector<MagnetCase> cases = {
      {"middle inside", 100, 0, 10, 30, true, 0},
      {"at the middle", 100, 0, 20, 32, true, 0},
      {"middle passed", 100, 0, 30, 10, true, 45},
      {"padding moves the rows", 100, 10, 25, 10, true, 10},
      {"too fast", 100, 0, 10, 33, false, 0},
      {"one row in view", 1, 0, 0, 10, false, 0},
  };
  for (const MagnetCase& c : cases) {
    SCOPED_TRACE(c.what);
    scroll = nullptr;
    ScrollViewConfig config;
    config.magnetEffect = true;
    config.padding.top = c.paddingTop;
    MakeList("Zun.List.ScrollOnlyVisible", config);
    Add(c.rows);
    // A single row leaves nothing to scroll, and the helper would have no range to divide by.
    if (c.rows > 1) ScrollToOffset(c.scrolled);
    view->bDoingScrollTo = false;  // a scroll pass at rest snaps too
    scroll->setVelocity({0, c.speed});
    view->doMagnetEffect();
    EXPECT_EQ(view->bDoingScrollTo, c.snaps);
    if (c.snaps) {
      EXPECT_FLOAT_EQ(view->targetpos().y, c.target);
      // Snapping also stops the inertia, which would otherwise keep moving the content while it
      // travels to its target.
      EXPECT_EQ(scroll->velocity(), (kiosa::Vec2{0, 0}));
    }
  }
}

TEST_F(ScrollViewTest, RowCopiesRemapTheirOwnReferencesKeepOutsideOnesAndDropCodeListeners) {
  MakeArea();
  // The group sits outside the template, so copies must go on pointing to this same object, while
  // the check mark inside the template has to be replaced by each copy's own.
  kiosa::SceneObject& holder = WID::Utils::CreateRectNode("group", &Canvas()).gameObject();
  auto* group = holder.addComponent<kiosa::ui::ToggleGroup>();
  auto* toggle = templ->gameObject().addComponent<kiosa::ui::Toggle>();
  RectTransform& check = WID::Utils::CreateRectNode("Checkmark", &templ->gameObject());
  toggle->setGraphic(check.gameObject().addComponent<kiosa::ui::Image>());
  toggle->setGroup(group);
  int heard = 0;
  // Added in code to the template's toggle. If copies took it over, flipping the copy below would
  // raise the counter.
  toggle->onValueChanged().addListener([&heard](bool) { ++heard; });
  MakeList();
  Add(1);
  kiosa::SceneObject& row = view->lVisiableItemNodes.front()->gameObject();
  auto* copy = row.getComponent<kiosa::ui::Toggle>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->graphic(), WID::Utils::FindChecked(row, "Checkmark").getComponent<kiosa::ui::Image>());
  EXPECT_EQ(copy->group(), group);
  EXPECT_EQ(copy->onValueChanged().listenerCount(), 0u);
  copy->setIsOn(!copy->isOn());
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace Zun::Testing
