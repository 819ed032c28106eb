/*
 * Runs layout groups, fitters and grids on small trees and compares the resulting rectangles with
 * figures worked out by hand. A test builds a group with children of known minimum and preferred
 * sizes, lets a frame run so that the queued layout pass takes place, and measures the children
 * from the group's top-left corner. Rows and grid corners are driven by tables, and the rest cover
 * one rule each. Two tests ask for the layout directly instead of waiting for a frame. Sizes set
 * after the last pass don't show in the measurements until another has run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

/// A child's rectangle measured from the group's top-left corner, y downward.
Rect placed(SceneObject* child, SceneObject* group) {
  // Corner 0 is bottom-left, 1 top-left and 2 top-right. World y grows upward, so the child's top
  // is subtracted from the group's to get a distance that grows downward.
  const auto c = rectOf(child).worldCorners();
  const auto g = rectOf(group).worldCorners();
  return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

// The node starts at 40 by 20, a size that differs from the minimum and preferred ones passed in.
// It shows in a result only where the group leaves sizes alone.
SceneObject* element(SceneObject* parent, const std::string& name, float minW, float prefW, float minH, float prefH) {
  SceneObject* o = node(name, parent, {0, 0, 40, 20});
  auto* e = o->addComponent<LayoutElement>();
  e->setMinWidth(minW);
  e->setPreferredWidth(prefW);
  e->setMinHeight(minH);
  e->setPreferredHeight(prefH);
  return o;
}

// One group with two equal children, each at least 20 by 10 and preferably 60 by 30. The flags
// control and expand apply to width and height alike, and the expected rectangles are measured
// from the group's top-left corner.
struct RowCase {
  const char* name;
  bool vertical;
  float groupWidth;
  RectOffset padding;
  float spacing;
  TextAnchor alignment;
  bool control;
  bool expand;
  Rect first, second;
};

// In "middle_center" the children and the gap take 130 of the 280 inside the padding; half of the
// spare 150 moves them to 10 + 75 = 85. In "uncontrolled_expanded_cells" the spare 300 - 5 - 80 =
// 215 is split into 107.5 per cell, and half of that, 53.75, lies before each child. In
// "too_narrow_shrinks_toward_min" 100 lies three quarters of the way from the minimum 40 to the
// preferred 120, so each child gets 20 + 0.75 * 40 = 50.
const RowCase kRowCases[] = {
    {"expand_fills_the_row", false, 300, {}, 0, TextAnchor::UpperLeft, true, true, {0, 0, 150, 100}, {150, 0, 150, 100}},
    {"padding_and_spacing", false, 300, {10, 10, 5, 5}, 10, TextAnchor::UpperLeft, true, false, {10, 5, 60, 30},
     {80, 5, 60, 30}},
    {"middle_center", false, 300, {10, 10, 5, 5}, 10, TextAnchor::MiddleCenter, true, false, {85, 35, 60, 30},
     {155, 35, 60, 30}},
    {"lower_right", false, 300, {10, 10, 5, 5}, 10, TextAnchor::LowerRight, true, false, {160, 65, 60, 30},
     {230, 65, 60, 30}},
    {"uncontrolled_keeps_sizes", false, 300, {}, 5, TextAnchor::UpperLeft, false, false, {0, 0, 40, 20},
     {45, 0, 40, 20}},
    {"uncontrolled_expanded_cells", false, 300, {}, 5, TextAnchor::MiddleCenter, false, true, {53.75f, 40, 40, 20},
     {206.25f, 40, 40, 20}},
    {"too_narrow_shrinks_toward_min", false, 100, {}, 0, TextAnchor::UpperLeft, true, false, {0, 0, 50, 30},
     {50, 0, 50, 30}},
    {"column", true, 300, {}, 10, TextAnchor::UpperLeft, true, false, {0, 0, 60, 30}, {0, 40, 60, 30}},
};

// GoogleTest finds this by the argument's type and prints the case's name on failure instead of
// its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowLayout : public UiFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowLayout, PlacesChildren) {
  const RowCase& c = GetParam();
  // A column gets a height of 300, so that its two children and the gap, 70 together, fit without
  // shrinking.
  SceneObject* group = node("group", canvasObject, {0, 0, c.groupWidth, c.vertical ? 300.0f : 100.0f});
  HorizontalOrVerticalLayoutGroup* g = nullptr;
  if (c.vertical) g = group->addComponent<VerticalLayoutGroup>();
  else g = group->addComponent<HorizontalLayoutGroup>();
  g->setPadding(c.padding);
  g->setSpacing(c.spacing);
  g->setChildAlignment(c.alignment);
  g->setChildControlWidth(c.control);
  g->setChildControlHeight(c.control);
  g->setChildForceExpandWidth(c.expand);
  g->setChildForceExpandHeight(c.expand);
  SceneObject* a = element(group, "a", 20, 60, 10, 30);
  SceneObject* b = element(group, "b", 20, 60, 10, 30);
  frames();
  EXPECT_EQ(placed(a, group), c.first);
  EXPECT_EQ(placed(b, group), c.second);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RowLayout, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Layout : public UiFixture {};

TEST_F(Layout, GroupOffersTheSumOfItsChildrenAsItsOwnSizes) {
  SceneObject* group = node("group", canvasObject, {0, 0, 10, 10});
  auto* g = group->addComponent<VerticalLayoutGroup>();
  g->setPadding({1, 2, 3, 4});
  g->setSpacing(5);
  element(group, "a", 20, 60, 10, 30);
  element(group, "b", 30, 40, 10, 30);
  group->addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  frames();
  // Across the column the widest child counts, not the sum: 30 + 1 + 2 = 33, and for the preferred
  // width 60 + 3 = 63. Only the height adds up.
  EXPECT_FLOAT_EQ(g->minWidth(), 33);
  EXPECT_FLOAT_EQ(g->preferredWidth(), 63);
  EXPECT_FLOAT_EQ(g->preferredHeight(), 3 + 30 + 5 + 30 + 4);
  EXPECT_FLOAT_EQ(rectOf(group).rect().height, 72);  // the fitter took it
  EXPECT_FLOAT_EQ(rectOf(group).rect().width, 10);   // horizontally unconstrained
}

TEST_F(Layout, ChildScaleCountsTheScaledSize) {
  SceneObject* group = node("group", canvasObject, {0, 0, 300, 100});
  auto* g = group->addComponent<HorizontalLayoutGroup>();
  g->setChildForceExpandWidth(false);
  g->setChildScaleWidth(true);
  SceneObject* a = element(group, "a", 20, 60, 10, 30);
  a->transform().setLocalScale({2, 1, 1});
  SceneObject* b = element(group, "b", 20, 60, 10, 30);
  frames();
  // The doubled child counts as 120, and 120 + 60 = 180. The second child therefore starts at 120.
  EXPECT_FLOAT_EQ(g->preferredWidth(), 180);
  EXPECT_FLOAT_EQ(placed(b, group).x, 120);
}

TEST_F(Layout, IgnoredAndInactiveChildrenTakeNoPart) {
  SceneObject* group = node("group", canvasObject, {0, 0, 300, 100});
  auto* g = group->addComponent<HorizontalLayoutGroup>();
  g->setChildForceExpandWidth(false);
  SceneObject* a = element(group, "a", 20, 60, 10, 30);
  SceneObject* loose = element(group, "loose", 20, 60, 10, 30);
  loose->getComponent<LayoutElement>()->setIgnoreLayout(true);
  SceneObject* hidden = element(group, "hidden", 20, 60, 10, 30);
  hidden->setActive(false);
  SceneObject* b = element(group, "b", 20, 60, 10, 30);
  frames();
  EXPECT_FLOAT_EQ(placed(a, group).x, 0);
  // Had the two children in between taken part, this one would start at 180.
  EXPECT_FLOAT_EQ(placed(b, group).x, 60);
  hidden->setActive(true);
  frames();
  // The child made active gets its place back between the two, while the one that ignores the
  // layout still takes none.
  EXPECT_FLOAT_EQ(placed(b, group).x, 120);
}

TEST_F(Layout, ABareChildAddedOrReorderedIsPlacedInTheNextPass) {
  SceneObject* group = node("group", canvasObject, {0, 0, 300, 100});
  auto* g = group->addComponent<HorizontalLayoutGroup>();
  // With width control off the children keep their 50 and 70, which makes the expected positions
  // tell the two apart.
  g->setChildControlWidth(false);
  g->setChildForceExpandWidth(false);
  SceneObject* a = node("a", group, {0, 0, 50, 20});
  frames();
  SceneObject* b = node("b", group, {0, 0, 70, 20});  // nothing on it marks the layout
  frames();
  EXPECT_FLOAT_EQ(placed(b, group).x, 50);
  b->setSiblingIndex(0);
  frames();
  // The new first child is 70 wide, so the other moves from 0 to 70.
  EXPECT_FLOAT_EQ(placed(a, group).x, 70);
}

// A row's group laid out by an outer column, with an object between them that neither lays out
// nor controls (a scroll viewport): both queued in one frame, the inner one is not left out.
TEST_F(Layout, ARootBelowAnotherRootThroughAPlainObjectIsStillLaidOut) {
  SceneObject* column = node("column", canvasObject, {0, 0, 300, 200});
  column->addComponent<VerticalLayoutGroup>();
  SceneObject* viewport = element(column, "viewport", 0, 0, 50, 50);
  SceneObject* plain = node("plain", viewport, {0, 0, 300, 50});
  SceneObject* row = node("row", plain, {0, 0, 300, 50});
  auto* g = row->addComponent<HorizontalLayoutGroup>();
  g->setChildControlWidth(false);
  g->setChildForceExpandWidth(false);
  // Settles the first layout, so that the next pass has only the changes below to deal with.
  frames();
  SceneObject* a = node("a", row, {0, 0, 60, 20});
  SceneObject* b = node("b", row, {0, 0, 70, 20});
  viewport->getComponent<LayoutElement>()->setPreferredHeight(60);  // the column is queued too
  frames();
  EXPECT_FLOAT_EQ(placed(a, row).x, 0);
  // If the row had been skipped, its new children would not stand side by side.
  EXPECT_FLOAT_EQ(placed(b, row).x, 60);
}

// Counts layout passes by the calls that ask for its horizontal input. The width is a plain field,
// so changing it queues nothing; the tests rely on another change or a forced rebuild to have it
// read.
class CountingElement : public Behaviour, public ILayoutElement {
 public:
  void calculateLayoutInputHorizontal() override { ++passes; }
  float preferredWidth() const override { return width; }
  int passes = 0;
  float width = 10;
};

TEST_F(Layout, ChangesInOneFrameAreLaidOutOnceAndImmediateRebuildIsAvailable) {
  SceneObject* group = node("group", canvasObject, {0, 0, 300, 100});
  auto* g = group->addComponent<HorizontalLayoutGroup>();
  g->setChildForceExpandWidth(false);
  SceneObject* a = node("a", group);
  auto* counter = a->addComponent<CountingElement>();
  SceneObject* b = element(group, "b", 0, 25, 0, 10);
  frames();
  // Drops the passes of the first layout from the count.
  counter->passes = 0;
  for (float w : {20.0f, 30.0f, 40.0f}) {
    counter->width = w;
    b->getComponent<LayoutElement>()->setPreferredWidth(w);
    g->setSpacing(w / 10);
  }
  // Six changes to two components belong to the same group and leave a single entry in the queue.
  EXPECT_EQ(UiSystem::get().layout().pending(), 1u);
  frames();
  EXPECT_EQ(counter->passes, 1);
  // Only the last round counts: a width of 40 plus a spacing of 40 / 10 = 4.
  EXPECT_FLOAT_EQ(placed(b, group).x, 44);
  frames();
  EXPECT_EQ(counter->passes, 1);  // nothing changed: no pass

  b->getComponent<LayoutElement>()->setPreferredWidth(5);
  counter->width = 50;
  LayoutRebuilder::forceRebuildLayoutImmediate(rectOf(group));
  // The forced rebuild has read the new width of 50 without a frame; the spacing of 4 is still in
  // force.
  EXPECT_FLOAT_EQ(placed(b, group).x, 54);
}

TEST_F(Layout, AFitterSizesATextToItsPreferredSize) {
  SceneObject* label = node("label", canvasObject, {0, 0, 10, 10});
  auto* text = label->addComponent<Text>();
  text->setFontSize(20);
  text->setText("abcd");
  auto* fitter = label->addComponent<ContentSizeFitter>();
  fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // Brings the layout up to date without running a frame; the later change goes through the normal
  // frame instead.
  Canvas::forceUpdateCanvases();
  // Four glyphs at half the font size of 20 give 40. Six of them give the 60 expected further
  // down.
  EXPECT_FLOAT_EQ(rectOf(label).rect().width, 40);
  EXPECT_FLOAT_EQ(rectOf(label).rect().height, 23);
  text->setText("abcdef");
  frames();
  EXPECT_FLOAT_EQ(rectOf(label).rect().width, 60);
}

TEST_F(Layout, WrappedTextInAColumnGetsItsHeightAfterItsWidth) {
  SceneObject* column = node("column", canvasObject, {0, 0, 50, 400});
  auto* g = column->addComponent<VerticalLayoutGroup>();
  // Otherwise the label would be stretched over the column's 400 units and its own height could
  // not be seen.
  g->setChildForceExpandHeight(false);
  SceneObject* label = node("label", column);
  auto* text = label->addComponent<Text>();
  text->setFontSize(10);
  text->setText("aaaa bbbb cc");  // 60 wide unwrapped; two lines at 50
  frames();
  EXPECT_FLOAT_EQ(placed(label, column).width, 50);
  // The height depends on the number of lines, and that on the width, so widths must be settled
  // first. At 50 "aaaa bbbb" takes 45 and "cc" moves to a second line.
  EXPECT_FLOAT_EQ(placed(label, column).height, 23);
}

// Positions follow the order in which the cells are created, so there must be one for each of the
// five cells the test makes.
struct GridCase {
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::StartAxis axis;
  std::vector<Vec2> positions;  // top-left of each cell from the group's top-left
};

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << "corner " << static_cast<int>(c.corner) << " axis " << static_cast<int>(c.axis);
}

class Grid : public UiFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grid, FillsCellsFromTheStartCorner) {
  SceneObject* group = node("grid", canvasObject, {0, 0, 300, 300});
  auto* g = group->addComponent<GridLayoutGroup>();
  // With the spacing of 10 set next, cells repeat every 60 units across and every 50 down.
  g->setCellSize({50, 40});
  g->setSpacing({10, 10});
  g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->setConstraintCount(2);
  g->setStartCorner(GetParam().corner);
  g->setStartAxis(GetParam().axis);
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(node("c" + std::to_string(i), group));
  frames();
  for (size_t i = 0; i < cells.size(); ++i) {
    const Rect r = placed(cells[i], group);
    // The cells' block lies at the group's top-left even though the group is much larger. Starting
    // from the lower right thus means the last slot of the block, (60, 100), not the corner of the
    // group.
    EXPECT_EQ((Vec2{r.x, r.y}), GetParam().positions[i]) << "cell " << i;
    EXPECT_EQ(r.size(), (Vec2{50, 40}));
  }
  EXPECT_FLOAT_EQ(g->preferredWidth(), 110);
  // Five cells in two columns need three rows: 3 * 40 + 2 * 10 = 140. The width is 2 * 50 + 10 =
  // 110.
  EXPECT_FLOAT_EQ(g->preferredHeight(), 140);
}

// The block has six slots for five cells, so the start corner decides which stays empty: the lower
// right in the first case, the upper left in the second. Along the vertical axis the two columns
// still hold, so the first takes three cells and the second two.
INSTANTIATE_TEST_SUITE_P(
    Corners, Grid,
    ::testing::Values(GridCase{GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Horizontal,
                               {{0, 0}, {60, 0}, {0, 50}, {60, 50}, {0, 100}}},
                      GridCase{GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::StartAxis::Horizontal,
                               {{60, 100}, {0, 100}, {60, 50}, {0, 50}, {60, 0}}},
                      GridCase{GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Vertical,
                               {{0, 0}, {0, 50}, {0, 100}, {60, 0}, {60, 50}}}));

}  // namespace
}  // namespace kiosa::ui::test
