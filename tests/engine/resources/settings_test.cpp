/*
 * Checks settings files, which name a registered class and give values for its members, and two
 * smaller pieces of shared content: the layer name table and the assets shipped in the source
 * tree. A good settings file becomes an object of its class, with C++ defaults for members the
 * file leaves out. Bad ones come from a table and must yield no asset and a single error line that
 * names the file and the reason.
 */
#include <gtest/gtest.h>

#include "engine/resources/layer_names.h"
#include "engine/resources/settings_asset.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/engine/resources/test_types.h"

namespace kiosa::test {
namespace {

class Settings : public RegisteredContentTest {};

TEST_F(Settings, AreObjectsOfTheirClassWithDefaultsForWhatIsLeftOut) {
  content.write("config/SDKConfig.asset.json",
                R"({"class": "Test.GameConfig", "values": {"iClickInterval": 250, "list_debug_content": ["a", "b"]}})");
  Handle<SettingsAsset> asset = resources.load<SettingsAsset>("config/SDKConfig");
  // A failed load need not have logged anything, so the message checks for an empty list before
  // taking its first entry.
  ASSERT_TRUE(asset) << (log.errors().empty() ? "" : log.errors()[0]);
  EXPECT_EQ(asset->className(), "Test.GameConfig");
  std::shared_ptr<GameConfig> config = asset->object<GameConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->iClickInterval, 250);
  // The file does not mention sUIGroup, so this is the value the class itself gives it.
  EXPECT_EQ(config->sUIGroup, "UI");
  EXPECT_EQ(config->list_debug_content, (std::vector<std::string>{"a", "b"}));
  // Asking for a class other than the one the file names gives null, not a miscast pointer.
  EXPECT_EQ(asset->object<Score>(), nullptr);
  EXPECT_EQ(resources.loadAll<SettingsAsset>("config").size(), 1u);
}

// The reason must follow directly after "could not be loaded: " in the log line, so it has to be
// the first problem reported.
struct BadSettings {
  const char* name;
  const char* text;
  const char* reason;
};

class BadSettingsFiles : public Settings, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BadSettingsFiles, AreReportedWithFileAndMember) {
  content.write("config/X.asset.json", GetParam().text);
  EXPECT_FALSE(resources.load<SettingsAsset>("config/X"));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string e = log.errors()[0];
  EXPECT_NE(e.find("X.asset.json) could not be loaded: " + std::string(GetParam().reason)), std::string::npos) << e;
}

// Test.Score is registered, so the NotCreatable row gets past the class lookup and fails because
// the class has no parameterless factory.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettingsFiles,
    ::testing::Values(BadSettings{"UnknownClass", R"({"class": "Zun.Nope"})", "unknown class 'Zun.Nope'"},
                      BadSettings{"NoClass", R"({"values": {}})", "\"class\" must name a registered class"},
                      BadSettings{"NotCreatable", R"({"class": "Test.Score"})", "class 'Test.Score' has no parameterless factory"},
                      BadSettings{"UnknownMember", R"({"class": "Test.GameConfig", "values": {"iClick": 1}})",
                                  "unknown member 'iClick' of class 'Test.GameConfig'"},
                      BadSettings{"WrongType", R"({"class": "Test.GameConfig", "values": {"bDevMode": 1}})",
                                  "member 'bDevMode': expected a bool, got number"},
                      BadSettings{"Malformed", R"({"class": )", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerNamesTable, NamesAndIndices) {
  // The table is shared by the whole process. It is reset here to start from the defaults and
  // again at the end, so that "Enemies" does not leak into other tests.
  resetLayerNames();
  EXPECT_EQ(layerNames().layerOf("UI"), 5);
  EXPECT_EQ(layerNames().layerOf("Default"), 0);
  EXPECT_FALSE(layerNames().layerOf("Enemies"));
  EXPECT_TRUE(layerNames().set(8, "Enemies"));
  EXPECT_EQ(layerNames().layerOf("Enemies"), 8);
  // Layer indices run from 0 to 31, so 32 is refused, as is an empty name; reading the name of an
  // index out of range gives an empty string.
  EXPECT_FALSE(layerNames().set(32, "Nope"));
  EXPECT_FALSE(layerNames().set(3, ""));
  EXPECT_EQ(layerNames().nameOf(8), "Enemies");
  EXPECT_EQ(layerNames().nameOf(-1), "");
  resetLayerNames();
  EXPECT_FALSE(layerNames().layerOf("Enemies"));
}

TEST(PackagedContent, TheSourceTreeAssetsLoad) {
  Player player;
  Resources& resources = player.system<Resources>();
  // This test reads the real asset directory, given by a build-time macro, instead of a temporary
  // one.
  resources.setRoot(ZUN_ASSETS_DIR);
  Handle<AudioClipAsset> click = resources.load<AudioClipAsset>("audio/ui/click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->format(), "wav");
  // A canonical WAV header takes 44 bytes, so the clip must hold more than a bare header.
  EXPECT_GT(click->bytes().size(), 44u);
}

}  // namespace
}  // namespace kiosa::test
