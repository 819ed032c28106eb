// Screen adaptation: the design size and the zoom by screen, the pad test, and the resolution
// change event.

#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"
#include "ui/facade/t_adapter.h"

namespace Zun::Testing {
namespace {

// Feeds screen sizes to the adapter and checks what it derives from them. The derived values are
// kept after the first read, so a new size takes effect only through ResolutionChange, which also
// queues an event once start-up is complete.
class Adapter : public UiTest {};

TEST_F(Adapter, DesignSizeAndZoomFollowTheScreen) {
  struct Case {
    int width, height;
    kiosa::Vec2 design;
    float zoom;
    bool portrait, pad;
  };
  // The zoom is the smaller of the two ratios of screen to design: 1080 x 2340 gives 1080 / 750 =
  // 1.44 against 2340 / 1624 = 1.441, while 1080 x 1920 is limited by its height. A square screen
  // counts as landscape.
  for (const Case& c : {Case{1080, 2340, {750, 1624}, 1.44f, true, false},
                        Case{2340, 1080, {1624, 750}, 1.44f, false, false},
                        Case{1080, 1920, {750, 1624}, 1920.0f / 1624, true, false},
                        Case{1080, 2400, {750, 1624}, 1.44f, true, false},
                        Case{1536, 2048, {750, 1624}, 2048.0f / 1624, true, true},
                        Case{1000, 1000, {1624, 750}, 1000.0f / 1624, false, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    player.screen().width = c.width;
    player.screen().height = c.height;
    TAdapter::ResolutionChange();
    EXPECT_EQ(TAdapter::designSize(), c.design);
    EXPECT_NEAR(TAdapter::GetAdapterNodeZoomScale(), c.zoom, 1e-4);
    EXPECT_EQ(TAdapter::IsPortrait(), c.portrait);
    EXPECT_EQ(TAdapter::IsPad(), c.pad);
    EXPECT_FALSE(TAdapter::IsIPhoneX());
  }
}

TEST_F(Adapter, ValuesAreKeptUntilTheResolutionChangesWhichIsAnnouncedAfterStartUp) {
  player.screen().width = 1080;
  player.screen().height = 1920;
  const kiosa::Vec2 portrait = TAdapter::designSize();
  player.screen().width = 1920;
  player.screen().height = 1080;
  EXPECT_EQ(TAdapter::designSize(), portrait) << "kept until ResolutionChange";

  int announced = 0;
  // Subscribed before start-up, so an event sent by the early change would be counted.
  zun::events()->On("Resolution_Change", TEventHandler::Keyed(this, "resolution", [&](TEventArgs&) { ++announced; }));
  TAdapter::ResolutionChange();
  EXPECT_EQ(TAdapter::designSize(), (kiosa::Vec2{1624, 750}));
  StartFramework();
  Frames();
  EXPECT_EQ(announced, 0) << "no event before start-up has finished";
  zun::SetbInitComplete(true);
  TAdapter::ResolutionChange();
  // The event waits for the next frame, so a listener doesn't run inside ResolutionChange.
  EXPECT_EQ(announced, 0) << "queued";
  Frames();
  EXPECT_EQ(announced, 1);
}

}  // namespace
}  // namespace Zun::Testing
