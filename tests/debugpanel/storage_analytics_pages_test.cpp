// The local-storage page and the analytics page over the real storage and analytics modules:
// listing, readable values, storing back byte for byte, removing, copying; the tally's columns,
// filters, selection and clearing.

#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_mob_click.h"
#include "debugpanel/pages/debug_page_storage.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "engine/core/player.h"
#include "engine/platform/player_clipboard.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/storage/local_storage_common.h"
#include "services/analytics/mob_click_cpp.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Drives the storage page and the analytics page through the scene objects they build, over the
// live modules that SetUp fetches from ModuleEntry. A test writes to the module first, opens the
// page and runs a frame so that its rows exist. It then finds rows and buttons by their visible
// text, and reads the outcome from the page's fields, from the module or through Rows. A change
// that rebuilds rows needs another frame before they are read; Toggle runs one itself, Press does
// not.
class ToolPagesTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    // Set before the framework starts: the keys and event ids expected below carry this name as
    // the prefix "App_".
    player.application().productName = "App";
    LocalStorageCommon::SetPreferences(nullptr);
    InitFramework();
    storage = ModuleEntry::GetModuleInternal<LocalStorageCommon>();
    storage->RemoveAll();  // what the modules wrote at start
    mob = ModuleEntry::GetModuleInternal<MobClickCpp>();
  }
  // Searches depth first and returns the object that owns the matching "text_title", not the title
  // itself, because the Button or Toggle sits on the owner. Inactive children are not entered, and
  // with equal labels the first in tree order wins. Null when nothing matches.
  static kiosa::SceneObject* FindTitled(kiosa::SceneObject& root, const std::string& label) {
    if (kiosa::SceneObject* title = WID::Utils::Find(root, "text_title"))
      if (title->activeInHierarchy() && title->getComponent<kiosa::ui::Text>()->text() == label) return &root;
    for (const auto& child : root.children())
      if (child->activeSelf())
        if (kiosa::SceneObject* found = FindTitled(*child, label)) return found;
    return nullptr;
  }
  // Invokes the click event directly and runs no frame, so a caller that reads rebuilt rows has to
  // call Frames itself. A failed ASSERT leaves only this helper; the test goes on.
  void Press(kiosa::SceneObject& page, const std::string& label) {
    kiosa::SceneObject* button = FindTitled(page, label);
    ASSERT_NE(button, nullptr) << label;
    button->getComponent<kiosa::ui::Button>()->onClick().invoke();
  }
  void Toggle(kiosa::SceneObject& page, const std::string& label, bool on) {
    kiosa::SceneObject* row = FindTitled(page, label);
    ASSERT_NE(row, nullptr) << label;
    row->getComponent<kiosa::ui::Toggle>()->setIsOn(on);
    Frames(1);
  }
  /// The texts of the active rows under `parent` ("title" or "a|b" for rows of plain texts).
  static Strings Rows(kiosa::SceneObject& parent) {
    Strings out;
    for (const auto& row : parent.children()) {
      if (!row->activeSelf()) continue;
      std::vector<kiosa::ui::Text*> texts;
      row->getComponentsInChildren<kiosa::ui::Text>(texts);
      std::string line;
      // The bar goes in only once the line holds text: "Outer" and "1" become "Outer|1", while a
      // row with a single text stays as it is.
      for (kiosa::ui::Text* t : texts) line += (line.empty() ? "" : "|") + t->text();
      out.push_back(line);
    }
    return out;
  }
  LocalStorageCommon* storage = nullptr;
  MobClickCpp* mob = nullptr;
};

// ---- storage -------------------------------------------------------------------------------

TEST_F(ToolPagesTest, StorageListsTheIndexAndShowsValuesReadable) {
  storage->Setstring("plain", "not json", true);
  storage->Setstring("obj", R"({"a":1,"b":{"c":"\u4e2d\u6587"}})", true);
  auto& page = DebugComp_Base::Init<DebugPageStorage>(Canvas());
  Frames(1);
  kiosa::SceneObject& list = page.toggleGroup->gameObject();
  const Strings keys = Rows(list);
  // Two stored keys plus the index's own key, which the index lists first.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], "App_Zun.LocalStorageCommonData");

  struct Case {
    const char* key;
    std::string shown;
  };
  // An array, a text that is no JSON and so comes back unchanged, and a nested object whose
  // escapes turn into characters. Nesting is shown by one more tab a level.
  const Case cases[] = {
      {"App_Zun.LocalStorageCommonData", "[\n\t\"App_Zun.LocalStorageCommonData\",\n\t\"App_plain\",\n\t\"App_obj\"\n]"},
      {"App_plain", "not json"},
      {"App_obj", "{\n\t\"a\": 1,\n\t\"b\": {\n\t\t\"c\": \"中文\"\n\t}\n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Toggle(page.gameObject(), c.key, true);
    EXPECT_EQ(page.sSelectedKey, c.key);
    EXPECT_EQ(page.text_valueData->text(), c.shown);
  }
  // The last case left "App_obj" selected; the key input shows it without the "App_" prefix, the
  // form the module's own calls take.
  EXPECT_EQ(page.text_key->text(), "obj");
  EXPECT_EQ(page.text_Value->text(), R"({"a":1,"b":{"c":"\u4e2d\u6587"}})") << "the input holds the text as stored";
}

TEST_F(ToolPagesTest, StorageConfirmWritesBackWhatWasReadAndRebuilds) {
  // The record holds escaped quotes and an escaped backslash before the n. The readable view
  // undoes one level of escaping, so it is no longer valid JSON. Confirming must therefore store
  // the input's text; storing the view would change the record.
  const std::string escaped = R"({"say":"a \"quoted\" word\\n"})";
  storage->Setstring("rec", escaped, true);
  auto& page = DebugComp_Base::Init<DebugPageStorage>(Canvas());
  Frames(1);
  Toggle(page.gameObject(), "App_rec", true);
  EXPECT_NE(page.text_valueData->text().find(R"("say": "a "quoted" word\n")"), std::string::npos)
      << page.text_valueData->text();
  Press(page.gameObject(), "确定修改");
  EXPECT_EQ(storage->Getstring("rec", true), escaped) << "byte for byte";
  EXPECT_TRUE(page.sSelectedKey.empty());
  EXPECT_EQ(page.text_valueData->text(), "");

  // The confirm dropped the selection and rebuilds the list, so the new row has to exist before it
  // can be picked again.
  Frames(1);
  Toggle(page.gameObject(), "App_rec", true);
  page.text_Value->setText("edited");
  // Raised by hand in place of a user leaving the field, with the same text the field now holds.
  page.text_Value->onEndEdit().invoke("edited");
  Press(page.gameObject(), "拷贝");
  EXPECT_EQ(kiosa::Player::current().system<kiosa::PlayerClipboard>().clipboard().text(), "edited");
  Press(page.gameObject(), "确定修改");
  EXPECT_EQ(storage->Getstring("rec", true), "edited");
  Frames(1);
  // The index and "App_rec": the edit replaced the value and added no second key.
  EXPECT_EQ(Rows(page.toggleGroup->gameObject()).size(), 2u);

  // Sets the pending key and value directly to reach a confirm with an empty key. The log is
  // emptied next, so the count below covers this press alone.
  page.sKeyToStore.clear();
  page.sValueToStore = "x";
  lines.clear();
  Press(page.gameObject(), "确定修改");
  EXPECT_EQ(Count(kiosa::LogType::Warning, DebugPageStorage::kEmptyKeyWarning), 1u);
  EXPECT_EQ(storage->lLocalStorageKeys().size(), 2u) << "nothing stored under the bare prefix";
}

TEST_F(ToolPagesTest, StorageRemovesTheSelectedKeyOrAll) {
  storage->Setstring("a", "1", true);
  storage->Setstring("b", "2", true);
  auto& page = DebugComp_Base::Init<DebugPageStorage>(Canvas());
  Frames(1);
  Press(page.gameObject(), "清空当前");  // nothing selected: only rebuilds
  Frames(1);
  // The index's own key, "App_a" and "App_b" are still there.
  EXPECT_EQ(storage->lLocalStorageKeys().size(), 3u);
  Toggle(page.gameObject(), "App_a", true);
  Press(page.gameObject(), "清空当前");
  Frames(1);
  EXPECT_EQ(Rows(page.toggleGroup->gameObject()), storage->lLocalStorageKeys()) << "in the index's order";
  EXPECT_EQ(storage->lLocalStorageKeys().size(), 2u);
  Press(page.gameObject(), "清空全部");
  Frames(1);
  // The index's own entry outlives removing everything, which is why the counts in these tests are
  // one above the number of keys stored.
  EXPECT_EQ(Rows(page.toggleGroup->gameObject()), (Strings{"App_Zun.LocalStorageCommonData"}));
}

// ---- analytics -----------------------------------------------------------------------------

TEST_F(ToolPagesTest, AnalyticsListsEventsWithTheirLabelCounts) {
  auto& empty = DebugComp_Base::Init<DebugPageMobClick>(Canvas());
  Frames(1);
  EXPECT_TRUE(Rows(empty.LeftContainer->gameObject()).empty());
  EXPECT_TRUE(Rows(empty.RightContainer->gameObject()).empty());
  // The empty page goes, and a frame passes, before the second one opens on the same canvas.
  kiosa::destroy(&empty.gameObject());
  Frames(1);

  // Three events but two different labels, so the left column must say 2 while the right one
  // splits them into a|2 and b|1.
  for (const char* label : {"a", "a", "b"}) mob->Event("Level", label, false, false);
  mob->Event("Shopziradizeveduze", "x", false, false);
  mob->Event("Outer", "o", false, true);  // final id: a main-package event
  auto& page = DebugComp_Base::Init<DebugPageMobClick>(Canvas());
  Frames(1);
  EXPECT_EQ(Rows(page.LeftContainer->gameObject()), (Strings{"Outer|1"}));
  Toggle(page.gameObject(), "插件事件", true);
  EXPECT_TRUE(page.bPluginMobClick);
  // The number beside an event counts its different labels, not its calls. The second id is shown
  // without its trailing word, although the tally keeps it whole.
  EXPECT_EQ(Rows(page.LeftContainer->gameObject()), (Strings{"App_Level|2", "App_Shop|1"}));

  Toggle(page.LeftContainer->gameObject(), "App_Level", true);
  EXPECT_EQ(Rows(page.RightContainer->gameObject()), (Strings{"a|2", "b|1"}));
  Toggle(page.LeftContainer->gameObject(), "App_Level", false);
  EXPECT_EQ(Rows(page.RightContainer->gameObject()), (Strings{"a|2", "b|1"})) << "switching off keeps the labels";
  // The row's text is shorter than the stored id, so a lookup by the shown name would find no
  // labels.
  Toggle(page.LeftContainer->gameObject(), "App_Shop", true);
  EXPECT_EQ(Rows(page.RightContainer->gameObject()), (Strings{"x|1"})) << "found under the full id";

  Toggle(page.gameObject(), "插件事件", false);
  EXPECT_FALSE(page.bPluginMobClick);
  EXPECT_EQ(Rows(page.LeftContainer->gameObject()), (Strings{"Outer|1"}));

  Press(page.gameObject(), "清理事件");
  Frames(1);
  EXPECT_TRUE(Rows(page.LeftContainer->gameObject()).empty());
  EXPECT_TRUE(Rows(page.RightContainer->gameObject()).empty());
  // Refreshing reads the tally again. That the list stays empty shows the clearing reached the
  // module and not just the rows.
  Press(page.gameObject(), "刷新事件");
  Frames(1);
  EXPECT_TRUE(Rows(page.LeftContainer->gameObject()).empty());
}

TEST(AnalyticsNames, RemovedWordsGoInOnePassLeftToRight) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The fourth case fixes the single pass: taking "zezivuziv" out of the middle joins "zezi" and
  // "vuziv" into the same word again, and that one stays. The second shows that the underscores
  // around a removed word are kept, and the third that a name made only of such words becomes
  // empty.
  const Case cases[] = {{"ruvodiradeLevel", "Level"}, {"a_zezivuziv_b", "a__b"}, {"ziradizeveduzeziradizeveduze", ""},
                        {"zezizezivuzivvuziv", "zezivuziv"}, {"plain", "plain"}};
  for (const Case& c : cases) EXPECT_EQ(DebugPageMobClick::DisplayedName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Zun::Testing
