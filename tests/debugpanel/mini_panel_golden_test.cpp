// The mini panel with one error, and the main window on its console page with three records,
// drawn by the frame renderer and compared pixel for pixel.

#include <cstdlib>
#include <string>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"
#include "engine/raster/image_compare.h"
#include "engine/render/frame_renderer.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

class PanelGoldenTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    player.wallClock().nowMs = [] { return int64_t{1700000000000} + 7; };  // 22:13:20.007 UTC
    player.wallClock().utcOffsetMinutes = 0;
    InitFramework();
    kiosa::render::FrameRenderer::get().setCameraSource(nullptr);
  }
  DebugModule& Debug() { return *ModuleEntry::GetModuleInternal<DebugModule>(); }
  void ExpectGolden(const std::string& name) {
    const char* update = std::getenv("KIOSA_UPDATE_GOLDEN");
    const kiosa::raster::ImageComparison c = kiosa::raster::compareWithGolden(
        kiosa::render::FrameRenderer::get().framebuffer(), std::string(ZUN_DEBUGPANEL_GOLDEN_DIR) + "/" + name,
        ZUN_DEBUGPANEL_FAILURE_DIR, update && std::string(update) == "1");
    EXPECT_TRUE(c.matches) << c.message;
  }
};

TEST_F(PanelGoldenTest, MiniPanelMatchesItsGolden) {
  Debug().OnLogMessageReceived("disk-full", "", kiosa::LogType::Error);
  DebugComp_Base::Init<DebugPanelMiniPanel>(Canvas());
  Frames(70);  // past the first count refresh
  ExpectGolden("mini_panel.png");
}

TEST_F(PanelGoldenTest, MainWindowWithThreeConsoleRowsMatchesItsGolden) {
  Frames(1);  // the start-up's own lines arrive, and go
  Debug().ClearLog();
  Debug().OnLogMessageReceived("disk-full", "at Save()", kiosa::LogType::Error);
  Debug().OnLogMessageReceived("low memory", "", kiosa::LogType::Warning);
  Debug().OnLogMessageReceived("level 3 loaded", "", kiosa::LogType::Log);
  player.screen().width = 720;
  player.screen().height = 1280;
  auto& main = DebugComp_Base::Init<DebugPanelMainPanel>(Canvas());
  main.lPages[1]->OnTabClick();  // the console
  Frames(3);
  ExpectGolden("main_window_console.png");
}

}  // namespace
}  // namespace Zun::Testing
