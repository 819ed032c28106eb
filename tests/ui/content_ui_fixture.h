#pragma once
// The UI fixture with the configuration tables loaded (test rows for templates and texts), the
// framework at the end of start-up, and the template module.

#include <string>
#include <string_view>

#include "content/config/config_common.h"
#include "content/prefab/prefab_common.h"
#include "tests/ui/ui_fixture.h"

namespace Zun::Testing {

class ContentUiTest : public UiTest {
 protected:
  /// Replaces one packaged table file with the test's rows.
  void WriteTable(const std::string& name, std::string_view json) { content.write("config/table/" + name + ".json", json); }
  /// The manager, the tables, the end of start-up (delivered) and the template module.
  PrefabCommon& StartContent() {
    StartFramework();
    ConfigCommon& config = *ModuleEntry::GetModuleInternal<ConfigCommon>();
    for (int i = 0; i < 5 && !config.bInitEnd; ++i) Frames();
    EXPECT_TRUE(config.bInitEnd) << config.sLoadError();
    CompleteStartup();
    Frames();
    prefab = ModuleEntry::GetModuleInternal<PrefabCommon>();
    return *prefab;
  }
  PrefabCommon* prefab = nullptr;
};

}  // namespace Zun::Testing
