// The marquees driven frame by frame on the virtual clock: the arc's layout, timing and stop
// cells, the line's ends, its resumed leg and its stop cells, the set-up errors, and the
// controller's delayed stop, its recovery from a stop on no cell and its rate texts.

#include <cmath>
#include <string>
#include <vector>

#include "tests/services/offline_fixture.h"
#include "ui/facade/t_click_mask.h"

namespace Zun::Testing {
namespace {

using Comp::MarqueeArc;
using Comp::MarqueeControl;
using Comp::MarqueeLine;

// Starts the offline fixture for each test and builds the two kinds of marquee at fixed sizes, so
// that expected angles and positions can be worked out by hand. The pointer readers return what
// the tests compare.
class Marquees : public OfflineTest {
 protected:
  void SetUp() override {
    OfflineTest::SetUp();
    StartOffline();
  }
  /// An arc of five cells 100 wide at radius 200, set up and stopped.
  MarqueeArc& Arc() {
    kiosa::SceneObject* node = MarqueeNode<MarqueeArc>(5, {100, 60}, 0, {200, 200, 400, 400});
    MarqueeArc& arc = *node->getComponent<MarqueeArc>();
    // The radius must be set before PlayRun, which lays out the cells from it. Stopping straight
    // away leaves the arc laid out with its pointer at rest.
    arc.iArcRadius = 200;
    arc.PlayRun();
    arc.StopRun();
    return arc;
  }
  /// A row of five cells 100 x 80 side by side, the row spanning x 150..650 at y 300.
  kiosa::SceneObject* Row() { return MarqueeNode<MarqueeLine>(5, {100, 80}, 0, {150, 260, 500, 80}); }
  static float PointerX(const MarqueeLine& line) { return line.nodeRun->position().x; }
  static float PointerAngle(const MarqueeArc& arc) {
    // Euler angles are read here as 0 to 360, so those above 180 are turned into negatives to
    // match the arc's range: 300 becomes -60.
    float z = arc.nodeRun->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(Marquees, AnArcOfHundredWideCellsAtRadiusTwoHundredSpansAboutSeventyTwoDegreesEachWay) {
  MarqueeArc& arc = Arc();
  ASSERT_TRUE(arc.bInitComplete);
  ASSERT_EQ(arc.lAngle.size(), 5u);
  // Each cell is a chord of the circle: 2 * asin(50 / 200) = 28.955 degrees. Half of the five
  // cells, 2.5 * 28.955 = 72.39, lies on each side of upright.
  for (float angle : arc.lAngle) EXPECT_NEAR(angle, 28.955f, 0.01f);
  EXPECT_NEAR(arc.fStartAngle, -72.39f, 0.01f);
  EXPECT_NEAR(arc.fEndAngle, 72.39f, 0.01f);
  // The whole sweep of 144.78 degrees in 0.4826 s works out at 300 degrees a second.
  EXPECT_NEAR(arc.fRunTime, 0.4826f, 0.001f);
  // The middle cell stands upright on the circle, the first one turned to the left.
  const kiosa::Transform& middle = *arc.nodeGridParent->child(2);
  EXPECT_NEAR(middle.localPosition().x, 0, 0.01f);
  // The distance from the centre to the chord, 200 * cos(14.48°) = 193.65, plus half the cell's
  // height of 60. The factor 0.017453292 turns degrees into radians.
  EXPECT_NEAR(middle.localPosition().y, std::cos(28.955f * 0.5f * 0.017453292f) * 200 + 30, 0.01f);
  EXPECT_LT(arc.nodeGridParent->child(0)->localPosition().x, 0);
}

TEST_F(Marquees, AnArcSweepTakesItsRunTimeOfGameTimeAndHaltsWhileTheTimeScaleIsZero) {
  MarqueeArc& arc = Arc();
  arc.PlayRun();
  Frames(2, kFrame);  // the sweep sets the start angle, then begins
  EXPECT_NEAR(PointerAngle(arc), arc.fStartAngle, 3.5f);
  Pass(0.24f);
  EXPECT_NEAR(PointerAngle(arc), 0, 3.5f) << "half-way after half the run time";
  player.time().timeScale = 0;
  const float held = PointerAngle(arc);
  // Half a second is longer than a full sweep, so a pointer that ignored the time scale would be
  // seen to move.
  Pass(0.5f);
  EXPECT_FLOAT_EQ(PointerAngle(arc), held);
  player.time().timeScale = 1;
  // The two running stretches add up to 0.5 s, just past the run time of 0.4826 s, so the pointer
  // is at or barely past the turn.
  Pass(0.26f);
  EXPECT_NEAR(PointerAngle(arc), arc.fEndAngle, 3.5f);
  Pass(0.25f);
  EXPECT_LT(PointerAngle(arc), 20) << "and back again";
  EXPECT_TRUE(arc.IsRunning());
}

TEST_F(Marquees, TheArcsStopCellIsTheSpanHoldingThePointersAngleTheLowerCellOnAnEdge) {
  MarqueeArc& arc = Arc();
  const float a = arc.lAngle[0];
  struct Case {
    const char* what;
    float tested;  // the angle the cells are laid out by: the pointer turned by its negation
    int cell;
  };
  // Cells 1 and 2 meet at -72.39 + 57.91 = -14.48 degrees. Both spans hold that angle and the
  // lower index wins. Beyond the ends, 0.05 degrees is still accepted and 1 degree is not.
  const Case cases[] = {
      {"mid first cell", arc.fStartAngle + a * 0.5f, 0},
      {"mid middle cell", 0, 2},
      {"edge of cells 1 and 2", arc.fStartAngle + 2 * a, 1},
      {"just past that edge", arc.fStartAngle + 2 * a + 0.5f, 2},
      {"within the tolerance before the start", arc.fStartAngle - 0.05f, 0},
      {"within the tolerance past the end", arc.fEndAngle + 0.05f, 4},
      {"before the start", arc.fStartAngle - 1, -1},
      {"past the end", arc.fEndAngle + 1, -1},
  };
  for (const Case& c : cases) {
    // The pointer's own angle has the opposite sign: the middle of the first cell, -57.91, is
    // reached by turning the pointer to +57.91.
    arc.nodeRun->setLocalEulerAngles({0, 0, -c.tested});
    EXPECT_EQ(arc.GetStopPointGridIndex(), c.cell) << c.what;
  }
}

TEST_F(Marquees, ALineRunsBetweenTheOuterEdgesAndFinishesAnInterruptedLegInProportionalTime) {
  kiosa::SceneObject* row = Row();
  MarqueeLine& line = *row->getComponent<MarqueeLine>();
  line.PlayRun();
  EXPECT_NEAR(line.v3StarPos.x, 150, 0.01f);
  EXPECT_NEAR(line.v3EndPos.x, 650, 0.01f);
  EXPECT_NEAR(line.fMagnitude, 500, 0.01f);
  EXPECT_NEAR(PointerX(line), 150, 0.01f) << "the pointer starts on the start";
  // A leg of 500 takes a second, so the pointer stops near 150 + 0.75 * 500 = 525, well inside the
  // bounds checked below.
  Pass(0.75f);  // a frame's wait, then three quarters of a leg
  line.StopRun();
  const float stoppedAt = PointerX(line);
  ASSERT_GT(stoppedAt, 400);
  ASSERT_LT(stoppedAt, 600);
  Pass(0.3f);
  EXPECT_FLOAT_EQ(PointerX(line), stoppedAt) << "a stopped line stays where it is";
  // The rest of the leg takes its share of a leg's second, then the full legs follow.
  const float rest = (650 - stoppedAt) / 500;
  line.PlayRun();
  // Ends 0.03 s before the leg does, when the pointer is still some 15 short of 650. A resumed leg
  // that took less than its share would already have turned.
  Pass(kFrame + rest - 0.03f);
  EXPECT_LT(PointerX(line), 649.5f);
  EXPECT_FALSE(line.bLeftDir);
  Pass(0.08f);  // the end of a move is taken up within a few frames
  EXPECT_TRUE(line.bLeftDir) << "the leg ended on time and the pointer heads back";
  Pass(0.5f);
  EXPECT_LT(PointerX(line), 500);
}

TEST_F(Marquees, TheLinesStopCellIsTheFirstWhoseCornersHoldThePointer) {
  kiosa::SceneObject* row = Row();
  MarqueeLine& line = *row->getComponent<MarqueeLine>();
  line.PlayRun();
  line.StopRun();
  struct Case {
    kiosa::Vec2 at;
    int cell;
  };
  // The cells cover y 260 to 340, so 330 is inside and 345 is not. At x 250 both neighbours hold
  // the point and the search ends at the first.
  const Case cases[] = {{{200, 300}, 0}, {{400, 300}, 2}, {{600, 330}, 4},
                        {{250, 300}, 0},  // the edge shared by cells 0 and 1
                        {{400, 345}, -1}, {{100, 300}, -1}};
  for (const Case& c : cases) {
    line.nodeRun->setPosition({c.at.x, c.at.y, 0});
    EXPECT_EQ(line.GetStopPointGridIndex(), c.cell) << c.at.x << "," << c.at.y;
  }
}

TEST_F(Marquees, AMarqueeWithoutCellsLogsBothErrorsOnEveryPlayAndNeverRuns) {
  struct Case {
    const char* kind;
    bool arc;
  };
  for (const Case& c : {Case{"MarqueeLine", false}, Case{"MarqueeArc", true}}) {
    lines.clear();
    kiosa::SceneObject* node = c.arc ? MarqueeNode<MarqueeArc>(0, {100, 60}, 0, {0, 0, 100, 100})
                                     : MarqueeNode<MarqueeLine>(0, {100, 60}, 0, {0, 0, 100, 100});
    Comp::MarqueeBase& marquee = *node->getComponent<Comp::MarqueeBase>();
    marquee.PlayRun();
    // A failed set-up isn't remembered: the second play tries again and logs both errors again,
    // hence two of each.
    marquee.PlayRun();
    EXPECT_EQ(CountContaining(std::string(c.kind) + " nodeGridParent Node is null or childCount =0  path:"), 2u);
    EXPECT_EQ(CountContaining(std::string(c.kind) + " PlayRun Fail For bInitComplete = false path:"), 2u);
    EXPECT_FALSE(marquee.IsRunning());
    EXPECT_EQ(marquee.GetStopPointGridIndex(), -1);
  }
}

class MarqueeControls : public Marquees {
 protected:
  // Gives the row one rate per cell. The fields are filled in before updateView, which writes the
  // rates into the cells.
  MarqueeControl& Control(kiosa::SceneObject& row) {
    MarqueeControl& control = *row.addComponent<MarqueeControl>();
    control.lRates = {2, 3, 5, 3, 2};
    control.sMobClickOrigin = "Test";
    control.onPlayOverComplete = [this](int rate) { over.push_back(rate); };
    control.updateView();
    return control;
  }
  // Results from onPlayOverComplete go here and those from the callback given to StopRun go into
  // the other list, so a test can check that both report the same rate.
  std::vector<int> over;
  std::vector<int> called;
};

TEST_F(MarqueeControls, TwoStopsWithinTheDelayReportOnceAndAStartInTheDelayDoesNothing) {
  kiosa::SceneObject* row = Row();
  MarqueeControl& control = Control(*row);
  MarqueeLine& line = *row->getComponent<MarqueeLine>();
  control.StartRun();
  // Half a leg from x 150 is about 400, inside the row, so the stop is sure to find a cell.
  Pass(0.5f);  // the pointer near the middle cell
  control.StopRun([this](int rate) { called.push_back(rate); });
  EXPECT_TRUE(control.bDelaying);
  EXPECT_FALSE(TClickMask::Instance().bIsGlobalClickEnable()) << "clicks are blocked during the delay";
  // The negated rate would give this callback away if it ran; a second stop during the delay must
  // drop it.
  control.StopRun([this](int rate) { called.push_back(-rate); });
  control.StartRun();
  EXPECT_FALSE(line.IsRunning());
  Pass(0.05f);
  EXPECT_TRUE(over.empty()) << "nothing before the delay has passed";
  // 0.05 + 0.1 = 0.15 s in all, by which time the delay is over.
  Pass(0.1f);
  // The line has stood still since the first stop, so asking again gives the cell that was
  // reported. The rate and the sent text are both checked against it.
  const int cell = line.GetStopPointGridIndex();
  ASSERT_NE(cell, -1);
  EXPECT_EQ(over, std::vector<int>{control.lRates[static_cast<size_t>(cell)]});
  EXPECT_EQ(called, over) << "the first stop's callback, once";
  EXPECT_EQ(Sent("Marquee_GridTimes"), std::vector<std::string>{"Test_" + std::to_string(cell)});
  EXPECT_FALSE(control.bDelaying);
  EXPECT_TRUE(TClickMask::Instance().bIsGlobalClickEnable());
  control.StartRun();
  EXPECT_TRUE(line.IsRunning()) << "a start after the result runs again";
}

TEST_F(MarqueeControls, AStopWithoutADelayReportsOnTheNextFrameAndNeverBlocksClicks) {
  kiosa::SceneObject* row = Row();
  MarqueeControl& control = Control(*row);
  // With no delay there is no time in which to block clicks, but the result still comes a frame
  // later and not inside StopRun.
  control.fDelayTimel = 0;
  control.StartRun();
  Pass(0.3f);
  control.StopRun();
  EXPECT_TRUE(TClickMask::Instance().bIsGlobalClickEnable());
  Pass(kFrame * 2);
  EXPECT_EQ(over.size(), 1u);
  EXPECT_TRUE(TClickMask::Instance().bIsGlobalClickEnable());
}

TEST_F(MarqueeControls, AStopThatEndsOnNoCellReportsNothingWarnsAndLetsTheMarqueeRunAgain) {
  kiosa::SceneObject* row = Row();
  MarqueeControl& control = Control(*row);
  MarqueeLine& line = *row->getComponent<MarqueeLine>();
  control.StartRun();
  Pass(0.3f);
  control.StopRun();
  // The cell is looked up when the delay ends, not at the stop, so moving the pointer during the
  // delay is enough to miss the row.
  line.nodeRun->setPosition({400, 500, 0});  // off the row before the delay ends
  Pass(0.2f);
  EXPECT_TRUE(over.empty());
  EXPECT_TRUE(Sent("Marquee_GridTimes").empty());
  EXPECT_EQ(CountContaining("MarqueeControl.StopRun: the pointer stopped on no cell"), 1u);
  // The flag has to be cleared on this path as well, since a start is ignored for as long as it is
  // set.
  EXPECT_FALSE(control.bDelaying);
  control.StartRun();
  EXPECT_TRUE(line.IsRunning());
}

TEST_F(MarqueeControls, CellsAndTheMultipleLabelShowTheRateByTheKeysText) {
  struct Case {
    const char* key;
    const char* cell0;  // the rate 2
    bool placeholder, language;
  };
  // Three ways to build the text: a language text with a place for the rate, a language text with
  // the rate put after it, and a key without language text, which is itself the prefix.
  const Case cases[] = {{"XXNotEnough", "Not enough 2", true, true},
                        {"NoEnough", "Not enough2", false, true},
                        {"X", "X2", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kiosa::SceneObject* row = Row();
    MarqueeControl& control = *row->addComponent<MarqueeControl>();
    control.lRates = {2, 3, 5, 3, 2};
    control.sLblPrefixOrKey = c.key;
    kiosa::SceneObject* label = UiNode("lblMultiple", Panel("Label"));
    control.lblMultiple = label->addComponent<kiosa::ui::Text>();
    std::vector<int> changes;
    control.onRateChange = [&changes](int rate) { changes.push_back(rate); };
    control.updateView();
    EXPECT_EQ(control.bNeedLanguageParam, c.placeholder);
    EXPECT_EQ(control.bLanguage, c.language);
    EXPECT_EQ(CellText(*row, 0), c.cell0);
    // Swaps the 2 in the expected text for a 5, so "Not enough 2" becomes "Not enough 5" and each
    // key's rule is checked with a second rate.
    EXPECT_EQ(control.RateText(5), std::string(c.cell0).replace(std::string(c.cell0).find('2'), 1, "5"));
    MarqueeLine& line = *row->getComponent<MarqueeLine>();
    line.PlayRun();
    line.StopRun();
    // Puts the pointer on the last cell, whose rate is 2 like the first cell's, so the label can
    // be compared with the same text. No frame has run since PlayRun, so no other cell is reported
    // before it.
    line.nodeRun->setPosition({600, 300, 0});
    Frames(1, kFrame);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(control.lblMultiple->text(), c.cell0) << "the label follows the cells' rule";
    Frames(1, kFrame);
    EXPECT_EQ(changes.size(), 1u) << "only a change of cell is reported";
    kiosa::destroy(row);
    // Gives the destroyed row a frame to go before the next case builds its own.
    Frames(1, kFrame);
  }
}

}  // namespace
}  // namespace Zun::Testing
