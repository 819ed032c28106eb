// The configuration-table page over the packaged tables and settings files: the names in order
// then "LoadConfig" once, ids as text, rows as tab-indented JSON with secrets hidden, selection
// and clearing, and a load that completes after the page is gone.

#include <algorithm>
#include <string>
#include <vector>

#include "content/config/config_common.h"
#include "content/config/i_config_common.h"
#include "content/load/register_load_types.h"
#include "content/scene/register_scene_types.h"
#include "kernel/register_kernel_tool_types.h"
#include "engine/resources/resources.h"
#include "kernel/module/module_entry.h"
#include "content/config/tables.h"
#include "debugpanel/pages/debug_page_table.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kernel/manager/zun.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Drives the table page over the tables that ConfigCommon loads from the assets directory. Picking
// a name in the first toggle group fills the second with ids, and picking an id there fills the
// value text. The page gets its names only when a folder load completes, so Open runs frames until
// they appear. Pick runs one frame after a switch, so the lists are redrawn before a test reads
// them.
class TablePageTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    player.system<kiosa::Resources>().setRoot(ZUN_ASSETS_DIR);  // read only
    // The resource root and these types have to be in place before InitFramework, which starts the
    // modules that load the tables.
    registerKernelToolTypes(kiosa::rt::registry());
    registerLoadTypes(kiosa::rt::registry());
    registerSceneTypes(kiosa::rt::registry());
    InitFramework();
    ConfigCommon& config = *ModuleEntry::GetModuleInternal<ConfigCommon>();
    // Bounded, so a configuration that never finishes fails at the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 10 && !config.bInitEnd; ++i) Frames();
    ASSERT_TRUE(config.bInitEnd);
  }
  // Gives up after 30 rounds and returns the page anyway; a load that never completes then shows
  // as an empty name list in the caller's checks.
  DebugPageTable& Open() {
    auto& page = DebugComp_Base::Init<DebugPageTable>(Canvas());
    for (int i = 0; i < 30 && Titles(Names(page)).empty(); ++i) Frames();  // until the folder load completed
    return page;
  }
  // Reads direct children in sibling order, so comparing the result also checks the order of the
  // rows. Inactive rows and rows without a title are left out.
  static Strings Titles(kiosa::SceneObject& parent) {
    Strings out;
    for (const auto& row : parent.children())
      if (row->activeSelf())
        if (kiosa::SceneObject* title = WID::Utils::Find(*row, "text_title")) out.push_back(title->getComponent<kiosa::ui::Text>()->text());
    return out;
  }
  // Returns the toggle of the first active row with this title, or null, which Pick turns into a
  // failure that names the title.
  static kiosa::ui::Toggle* Row(kiosa::SceneObject& parent, const std::string& title) {
    for (const auto& row : parent.children())
      if (row->activeSelf())
        if (kiosa::SceneObject* t = WID::Utils::Find(*row, "text_title"); t && t->getComponent<kiosa::ui::Text>()->text() == title)
          return row->getComponent<kiosa::ui::Toggle>();
    return nullptr;
  }
  void Pick(kiosa::SceneObject& parent, const std::string& title, bool on = true) {
    kiosa::ui::Toggle* toggle = Row(parent, title);
    ASSERT_NE(toggle, nullptr) << title;
    toggle->setIsOn(on);
    Frames(1);
  }
  static kiosa::SceneObject& Names(DebugPageTable& page) { return page.toggleGroup_tableName->gameObject(); }
  static kiosa::SceneObject& Ids(DebugPageTable& page) { return page.toggleGroup_tableId->gameObject(); }
};

// Thirteen tables, then "LoadConfig", which is not a table but the entry for the settings files.
// The list is compared whole, so a missing, doubled or moved name fails.
const Strings kTableNames{"TbImg",   "TbAudio",  "TbLanguage",    "TbPrefab", "TbWindow",    "TbPayment",    "TbMoudleDialTrun",
                          "TbLevel", "TbShop",   "TbAchievement", "TbTrial",  "TbModuleIns", "TbModuleItem", "LoadConfig"};

TEST_F(TablePageTest, NamesAreTheTablesThenLoadConfigOnceAlsoOnASecondOpening) {
  ASSERT_NE(zun::config()->dData(), nullptr);
  DebugPageTable& first = Open();
  EXPECT_EQ(Titles(Names(first)), kTableNames);
  // The first page is closed and a frame passes, so the second opening starts alone but finds the
  // entry the first one stored.
  first.OnBtnClose();
  Frames(1);
  DebugPageTable& second = Open();
  EXPECT_EQ(Titles(Names(second)), kTableNames);
  // "LoadConfig" lives among the JSON entries and not among the tables. The count of one below
  // shows that the second opening did not add another.
  EXPECT_EQ(zun::config()->dData()->GetTable("LoadConfig"), nullptr);
  EXPECT_EQ(zun::config()->dData()->JsonEntries().size(), 1u);
}

TEST_F(TablePageTest, ARowShowsAsTabIndentedJsonAndSelectionFollowsTheRules) {
  DebugPageTable& page = Open();
  Pick(Names(page), "TbAudio");
  ASSERT_NE(Row(Ids(page), "DefaultBtnClicked"), nullptr);
  Pick(Ids(page), "DefaultBtnClicked");
  const std::string shown = page.text_valueData->text();
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the id.
  EXPECT_EQ(shown.rfind("{\n\t\"id\": \"DefaultBtnClicked\",", 0), 0u) << shown;
  EXPECT_NE(shown.find("\t\"path\": \"audio/ui/click\""), std::string::npos);
  EXPECT_NE(shown.find("默认按钮"), std::string::npos) << "escaped text shows as the characters";

  Pick(Ids(page), "DefaultBtnClicked", false);
  EXPECT_EQ(page.text_valueData->text(), shown) << "switching the id off keeps the value";
  // Changing the table, unlike switching an id off, empties the value, since the shown row belongs
  // to the table just left.
  Pick(Names(page), "TbLevel");
  EXPECT_EQ(page.text_valueData->text(), "");
  const Strings levels = Titles(Ids(page));
  ASSERT_FALSE(levels.empty());
  // No character outside 0 to 9 is found, so the id is a plain decimal number.
  EXPECT_EQ(levels[0].find_first_not_of("0123456789"), std::string::npos) << "integer ids in decimal: " << levels[0];
  for (const auto& row : Ids(page).children())
    if (row->activeSelf()) {
      EXPECT_FALSE(row->getComponent<kiosa::ui::Toggle>()->isOn()) << "no id selected";
    }
}

TEST_F(TablePageTest, LoadConfigListsTheSettingsFilesAndHidesSecrets) {
  DebugPageTable& page = Open();
  Pick(Names(page), "LoadConfig");
  const Strings files = Titles(Ids(page));
  EXPECT_NE(std::find(files.begin(), files.end(), "AdKeyConfig"), files.end());
  Pick(Ids(page), "AdKeyConfig");
  const std::string shown = page.text_valueData->text();
  // Only the value is masked; the name of the setting stays readable, and an ordinary setting of
  // the same file shows unchanged.
  EXPECT_NE(shown.find("\t\"GA_SecretKey\": \"***\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\t\"App_Name\": \"mergeshoot\""), std::string::npos);
}

TEST_F(TablePageTest, AMissingNameListsNothingAndALateLoadLeavesNoEntry) {
  DebugPageTable& page = Open();
  Pick(Names(page), "TbAudio");
  // Called directly, since no row offers this name. The ids of "TbAudio" are on show before it and
  // must disappear.
  page.UpdateTableIdNodes("TbGone");
  Frames(1);
  EXPECT_TRUE(Titles(Ids(page)).empty()) << "redrawn empty";

  cfg::Tables* tables = zun::config()->dData();
  // Opened beside the first page and given a single frame, so that both pages can be closed while
  // its load is still under way.
  auto& late = DebugComp_Base::Init<DebugPageTable>(Canvas());
  Frames(1);  // started: the load is asked
  page.OnBtnClose();
  late.OnBtnClose();
  // An empty object serves as a marker: if the late completion still stored its files, the entry
  // would no longer be empty three frames later.
  tables->SetJsonEntry("LoadConfig", kiosa::rt::Json::object());
  Frames(3);
  ASSERT_NE(tables->FindJsonEntry("LoadConfig"), nullptr);
  EXPECT_TRUE(tables->FindJsonEntry("LoadConfig")->empty()) << "the completion after the page went stored nothing";
}

}  // namespace
}  // namespace Zun::Testing
