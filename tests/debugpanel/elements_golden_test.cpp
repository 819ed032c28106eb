// The elements showcase drawn by the frame renderer, compared pixel for pixel.

#include <cstdlib>
#include <string>

#include "debugpanel/ui/elements_showcase.h"
#include "debugpanel/ui/utils.h"
#include "engine/raster/image_compare.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/text.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

// Builds the elements showcase on the test canvas, lets three frames run and hands the framebuffer
// to the golden comparison for elements.png. The template count and one label are checked along
// the way, so a broken build shows up by name and not just as a differing picture.
TEST_F(DebugPanelTest, ElementsShowcaseMatchesItsGolden) {
  kiosa::render::FrameRenderer& renderer = kiosa::render::FrameRenderer::get();
  renderer.setCameraSource(nullptr);
  player.screen().height = 400;  // room for all nine rows
  const WID::ShowcaseResult made = WID::BuildElementsShowcase(Canvas());
  EXPECT_EQ(made.templates, 9);
  Frames(3);
  kiosa::SceneObject& root = WID::Utils::FindChecked(Canvas(), "Elements");
  EXPECT_EQ(WID::Utils::FindComp<kiosa::ui::Text>(root, "ToggleLayout/text_title").text(), "Toggle on");
  // getenv gives null when the variable is unset, so it is tested before a string is made of it.
  // The update flag is set by exactly "1", not by "0" or "true".
  const char* update = std::getenv("KIOSA_UPDATE_GOLDEN");
  const kiosa::raster::ImageComparison c =
      kiosa::raster::compareWithGolden(renderer.framebuffer(), std::string(ZUN_DEBUGPANEL_GOLDEN_DIR) + "/elements.png",
                                       ZUN_DEBUGPANEL_FAILURE_DIR, update && std::string(update) == "1");
  EXPECT_TRUE(c.matches) << c.message;
}

}  // namespace
}  // namespace Zun::Testing
