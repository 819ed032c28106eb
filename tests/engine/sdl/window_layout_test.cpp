/*
 * Checks the arithmetic between window and picture, finger numbering and frame timing, none of
 * which needs a display here. A view rectangle from fitInside() is what windowToScreen() uses to
 * turn window points into picture pixels. FingerSlots and FramePacer keep state between calls, so
 * the order of the calls in their tests matters.
 */
#include "engine/sdl/window_layout.h"

#include <gtest/gtest.h>

#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/finger_slots.h"

namespace kiosa {
namespace {

struct FitCase {
  int contentWidth, contentHeight, areaWidth, areaHeight;
  ViewRect expected;
};

class FitInside : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInside, KeepsTheAspectRatioCentred) {
  const FitCase& c = GetParam();
  EXPECT_EQ(fitInside(c.contentWidth, c.contentHeight, c.areaWidth, c.areaHeight), c.expected);
}

// For 720 x 1280 in 1920 x 1080 the height limits: 1080 * 720 / 1280 = 607.5 becomes 607, and
// (1920 - 607) / 2 = 656.5 becomes 656. A zero size on either side gives an empty rectangle, not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, FitInside,
                         ::testing::Values(FitCase{720, 1280, 720, 1280, {0, 0, 720, 1280}},
                                           FitCase{720, 1280, 1920, 1080, {656, 0, 607, 1080}},   // pillarbox
                                           FitCase{720, 1280, 720, 1600, {0, 160, 720, 1280}},    // letterbox
                                           FitCase{90, 160, 180, 320, {0, 0, 180, 320}},          // scaled up
                                           FitCase{0, 160, 180, 320, {}}, FitCase{90, 160, 0, 320, {}}));

TEST(WindowSize, ShrinksToTheDisplayButNeverGrows) {
  // The height 972 is nine tenths of 1080, and 972 * 720 / 1280 = 546.75 is cut to 546.
  EXPECT_EQ(windowSizeFor(720, 1280, 1920, 1080), (ViewRect{0, 0, 546, 972}));
  EXPECT_EQ(windowSizeFor(90, 160, 1920, 1080), (ViewRect{0, 0, 90, 160}));
  EXPECT_EQ(windowSizeFor(720, 1280, 0, 0), (ViewRect{0, 0, 720, 1280})) << "no display size known";
}

TEST(WindowToScreen, MapsWindowPointsToPixelCentresWithYUp) {
  const ViewRect view = fitInside(90, 160, 380, 320);  // 180 x 320 at x = 100: twice the size
  EXPECT_EQ(windowToScreen({100, 0}, view, 90, 160), (Vec2{0.5f, 159.5f})) << "top-left corner";
  EXPECT_EQ(windowToScreen({279.9f, 319.9f}, view, 90, 160), (Vec2{89.5f, 0.5f})) << "bottom-right corner";
  // (103 - 100) / 2 = 1.5 falls in column 1, centre 1.5; 5 / 2 = 2.5 falls in row 2, and 160 - 2 -
  // 0.5 = 157.5.
  EXPECT_EQ(windowToScreen({103, 5}, view, 90, 160), (Vec2{1.5f, 157.5f}));
  EXPECT_LT(windowToScreen({50, 10}, view, 90, 160).x, 0) << "in the bar left of the picture";
}

TEST(FingerSlots, NumbersFingersFromZeroReusingFreedNumbers) {
  FingerSlots slots;
  EXPECT_EQ(slots.press(1001), 0);
  EXPECT_EQ(slots.press(2002), 1);
  EXPECT_EQ(slots.press(1001), 0) << "a known finger keeps its number";
  EXPECT_EQ(slots.release(1001), 0);
  EXPECT_EQ(slots.find(1001), -1);
  EXPECT_EQ(slots.press(3003), 0) << "the lowest free number";
  EXPECT_EQ(slots.find(2002), 1);
  // Releasing a finger that was never pressed gives -1 and frees nothing.
  EXPECT_EQ(slots.release(4004), -1);
}

TEST(FramePacer, WaitsOutTheRestOfEachFrameAndDoesNotRaceAfterAStall) {
  FramePacer pacer(50);  // 20 ms frames
  EXPECT_NEAR(pacer.waitBeforeNext(1.000), 0.020, 1e-9);
  // The first frame was due at 1.020. Being 5 ms late doesn't shift the schedule, so the next is
  // due at 1.040.
  EXPECT_NEAR(pacer.waitBeforeNext(1.025), 0.015, 1e-9) << "due at 1.040";
  EXPECT_EQ(pacer.waitBeforeNext(1.500), 0) << "behind";
  EXPECT_NEAR(pacer.waitBeforeNext(1.505), 0.015, 1e-9) << "counted again from the stall";
  // A rate of zero falls back to 60 frames a second.
  EXPECT_NEAR(FramePacer(0).interval(), 1.0 / 60, 1e-12);
}

}  // namespace
}  // namespace kiosa
