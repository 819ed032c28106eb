// The packaged table files: they build, and they hold the rows the framework itself needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/language/enum_language_key_type.h"
#include "content/language/language_codes.h"
#include "tests/content/table_files.h"

namespace Zun::Testing {
namespace {

const std::filesystem::path kAssets = ZUN_ASSETS_DIR;

// A table name becomes a file below the assets folder: "tbimg" is read from
// config/table/tbimg.json. The stream is binary so the text arrives byte for byte. A file that
// cannot be opened gives nullopt, which keeps a missing table distinct from one that exists but is
// empty.
std::optional<std::string> PackagedFile(std::string_view name) {
  std::ifstream in(kAssets / "config/table" / (std::string(name) + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PackagedTables : public RegistryTest {
 protected:
  // Built anew for each test, after the RegistryTest base is constructed. PackagedFile is handed
  // over as the reader that turns table names into text.
  cfg::Tables tables{&PackagedFile};
};

TEST_F(PackagedTables, HoldTheBuiltInWindows) {
  struct Window {
    const char* id;
    int32_t order;
  };
  for (const Window& w : {Window{"TipHint", 9999}, Window{"DialogNotify", 9998}}) {
    SCOPED_TRACE(w.id);
    const cfg::WindowTable* row = tables.TbWindow().GetOrDefault(w.id);
    // A fatal check, because the row is dereferenced right below.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type, 0);  // the Scene group
    EXPECT_NE(row->more, 0);  // any number of instances
    EXPECT_EQ(row->customClassName, w.id);
    EXPECT_EQ(row->order, w.order);
    EXPECT_EQ(row->path, std::string("prefab/module/common/") + w.id);
  }
}

TEST_F(PackagedTables, HoldTheDefaultButtonSoundWithAPackagedClip) {
  const cfg::AudioTable* click = tables.TbAudio().GetOrDefault("DefaultBtnClicked");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->PlayType(), cfg::AudioType::MutipleMusic);
  EXPECT_EQ(click->path, "audio/ui/click");
  EXPECT_GT(click->volume, 0.0f);
  // The row stores its path without an extension, so "audio/ui/click" has to exist as
  // audio/ui/click.wav below the assets folder.
  EXPECT_TRUE(std::filesystem::exists(kAssets / (click->path + ".wav")));
}

TEST_F(PackagedTables, HoldEveryFrameworkTextInEveryLanguage) {
  const EnumLanguageKeyType keys;
  for (const std::string& key : {keys.NoEnough, keys.VideoNotReady, keys.NoEnoughCoinNoShop, keys.NoDiamondNoShop,
                                 keys.RewardText, keys.CloseAdTipStr, keys.BuyRemoveAdSuccess, keys.XXNotEnough,
                                 std::string("Notify"), std::string("ClickSure"), std::string("ClickCancel")}) {
    SCOPED_TRACE(key);
    const cfg::LanguageTable* row = tables.TbLanguage().GetOrDefault(key);
    ASSERT_NE(row, nullptr);
    for (std::string_view code : Languages_android) {
      const kiosa::rt::Json* text = row->GetOrDefault(code);
      ASSERT_NE(text, nullptr) << code;
      // The kind is tested first, so get<std::string>() never runs on a value that is not a
      // string.
      EXPECT_TRUE(text->is_string() && !text->get<std::string>().empty()) << code;
    }
  }
  // A translation that drops the placeholder would still pass the non-empty check above, so the
  // formatted text is searched for it in each language.
  const cfg::LanguageTable& notEnough = tables.TbLanguage().Get(keys.XXNotEnough);
  for (std::string_view code : Languages_android)
    EXPECT_NE(notEnough.Get(code).get<std::string>().find("%s"), std::string::npos) << code;  // the item's name
}

}  // namespace
}  // namespace Zun::Testing
