// The mini panel with one error, drawn by the frame renderer, compared pixel for pixel.

#include <cstdlib>
#include <string>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"
#include "engine/raster/image_compare.h"
#include "engine/render/frame_renderer.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "services/register_service_types.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

TEST_F(DebugPanelTest, MiniPanelMatchesItsGolden) {
  kiosa::rt::Registry& r = kiosa::rt::registry();
  registerServiceTypes(r);
  registerRuntimeTypes(r);
  zun::Init(nullptr);
  kiosa::render::FrameRenderer& renderer = kiosa::render::FrameRenderer::get();
  renderer.setCameraSource(nullptr);
  ModuleEntry::GetModuleInternal<DebugModule>()->OnLogMessageReceived("disk-full", "", kiosa::LogType::Error);
  DebugComp_Base::Init<DebugPanelMiniPanel>(Canvas());
  Frames(70);  // past the first count refresh
  const char* update = std::getenv("KIOSA_UPDATE_GOLDEN");
  const kiosa::raster::ImageComparison c = kiosa::raster::compareWithGolden(
      renderer.framebuffer(), std::string(ZUN_DEBUGPANEL_GOLDEN_DIR) + "/mini_panel.png", ZUN_DEBUGPANEL_FAILURE_DIR,
      update && std::string(update) == "1");
  EXPECT_TRUE(c.matches) << c.message;
}

}  // namespace
}  // namespace Zun::Testing
