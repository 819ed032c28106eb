/*
 * Checks how the configuration module loads its tables over later frames, answers lookups, shuts
 * down, and holds up start-up when a table cannot be built. The plain tests use the module
 * directly, while the start-up tests register a coroutine that requests it and waits frame by
 * frame until initialisation ends. That coroutine reports through a static flag, which is reset
 * before each start-up test. Broken content has to be in place before the framework starts.
 */
#include <gtest/gtest.h>

#include "tests/content/content_module_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::LogType;

class ConfigModule : public ContentModuleTest {};

TEST_F(ConfigModule, TablesArriveInALaterFrameAndThenAnswer) {
  ConfigCommon* config = ModuleEntry::GetModuleInternal<ConfigCommon>();
  EXPECT_EQ(zun::config(), config);
  // Asking before the tables are there gives null and one Error. The count at the end is still 1,
  // so asking after the load adds none.
  EXPECT_EQ(config->dData(), nullptr);
  EXPECT_EQ(Messages(LogType::Error), (std::vector<std::string>{"[zun.error] ConfigCommon Not Init"}));
  EXPECT_FALSE(ModuleEntry::IsInitEnd());
  Frames();
  ASSERT_TRUE(ModuleEntry::IsInitEnd());
  cfg::Tables* tables = config->dData();
  ASSERT_NE(tables, nullptr);
  EXPECT_NE(tables->TbWindow().GetOrDefault("DialogNotify"), nullptr);
  EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

// An empty name is an Error, an unknown one a Warning. A known name asked for with the wrong table
// type gives null and the same Warning as an unknown name, as "window" with TbLevel shows.
TEST_F(ConfigModule, TablesByNameReportEmptyAndUnknownNames) {
  IConfigCommon& config = LoadedConfig();
  lines.clear();
  EXPECT_EQ(config.GetTable<cfg::TbWindow>(""), nullptr);
  EXPECT_EQ(config.GetTable<cfg::TbWindow>("nothing"), nullptr);
  EXPECT_EQ(config.GetTable<cfg::TbLevel>("window"), nullptr);
  EXPECT_EQ(Messages(LogType::Error), (std::vector<std::string>{"[zun.error] 获取表名为空 sTableName: null"}));
  EXPECT_EQ(Messages(LogType::Warning), (std::vector<std::string>{"[zun.warn] 不存在配置表，请检查 nothing",
                                                                  "[zun.warn] 不存在配置表，请检查 window"}));
  lines.clear();
  EXPECT_TRUE(config.IsExistTable("ModuleIns"));
  // The lookup by name hands out the very object the typed accessor returns, not a copy.
  EXPECT_EQ(config.GetTable<cfg::TbWindow>("window"), &config.dData()->TbWindow());
  EXPECT_TRUE(lines.empty());
}

// Unlike a request made before loading, one made after Shutdown returns null without the "Not
// Init" Error.
TEST_F(ConfigModule, AfterShutdownTheTablesAreGoneWithoutAMessage) {
  ConfigCommon& config = LoadedConfig();
  config.Shutdown();
  lines.clear();
  EXPECT_EQ(config.dData(), nullptr);
  EXPECT_TRUE(lines.empty());
}

// ---- start-up ----

bool& StartupEnded() {
  static bool ended = false;
  return ended;
}

/// The configuration step of the start-up sequence: request the module, wait frame by frame.
kiosa::Routine ConfigStartup(kiosa::Handle<ZunManager>) {
  ModuleEntry::GetModuleInternal<ConfigCommon>();
  // The flag below is set after this loop ends, so a load that does not finish leaves it false.
  while (!ModuleEntry::IsInitEnd()) {
    co_await kiosa::NextFrame{};
  }
  StartupEnded() = true;
}

class ConfigStartupTest : public ContentModuleTest {
 protected:
  // Runs before Start calls zun::Init, so the routine is registered by the time the framework
  // starts. The flag is reset because an earlier test may have left it true.
  ConfigStartupTest() {
    StartupEnded() = false;
    ZunManager::SetStartupRoutine(&ConfigStartup);
    DevLogSwitch::Set(true);  // the wait names the module it waits for at Dev level
  }
  /// Starts the framework and runs `frames` frames; true when the start-up routine ended.
  bool Start(int frames) {
    zun::Init(nullptr);
    Frames(frames);
    return StartupEnded();
  }
  // Counts the log lines of the wait; a count that stops growing shows that nobody waits any more.
  size_t Waits() const { return CountContaining("[zun.dev] Zun.ConfigCommon"); }
};

TEST_F(ConfigStartupTest, GoesOnOnceThePackagedTablesAreBuilt) {
  EXPECT_TRUE(Start(2));
  EXPECT_TRUE(Messages(LogType::Error).empty());
}

struct BrokenContent {
  const char* name;
  const char* file;       // the table file to break
  const char* text;       // its new text; nullptr removes it
  const char* errorLine;  // the Error naming the fault
  const char* fatalFile;  // the file the Fatal line names
};
// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const BrokenContent& c, std::ostream* os) { *os << c.name; }

class BrokenTables : public ConfigStartupTest, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(BrokenTables, StopStartUpWithAFatalLineNamingTheFile) {
  const BrokenContent& c = GetParam();
  // "*" removes the whole table folder; otherwise a text overwrites one table and a null text
  // deletes its file.
  if (std::string(c.file) == "*")
    std::filesystem::remove_all(content.dir() / "config/table");
  else if (c.text)
    WriteTable(c.file, c.text);
  else
    content.remove("config/table/" + std::string(c.file) + ".json");

  // One frame more than the intact tables are given, so a false result is not just a start-up cut
  // short.
  EXPECT_FALSE(Start(3));
  const std::string fatal = std::string("[zun.error] ConfigCommon: start-up stopped: the configuration table \"") +
                            c.fatalFile + "\" cannot be built";
  // The whole list is compared: first the line naming the fault, then the one that stops start-up,
  // and no further Error.
  EXPECT_EQ(Messages(LogType::Error),
            (std::vector<std::string>{std::string("[zun.error] ConfigCommon: ") + c.errorLine, fatal}));
  ConfigCommon* config = ModuleEntry::GetModuleInternal<ConfigCommon>();
  EXPECT_TRUE(config->bLoadFailed());
  EXPECT_FALSE(config->bInitEnd);
  // Taken after the stop; 30 more frames must add no wait line and no second Fatal line.
  const size_t waits = Waits();
  Frames(30);
  EXPECT_EQ(Waits(), waits);  // no longer waiting
  EXPECT_FALSE(StartupEnded());
  EXPECT_EQ(CountContaining(fatal), 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Content, BrokenTables, ::testing::Values(
    BrokenContent{"MalformedWindowTable", "tbwindow", "[{\"id\": \"TipHint\", \"order\": \"high\"}]",
                  "table file \"tbwindow\": row 0 (id \"TipHint\"), column \"order\": expected an integer, got string",
                  "tbwindow"},
    BrokenContent{"MissingShopTable", "tbshop", nullptr,
                  "table file \"tbshop\": the file is missing or cannot be loaded", "tbshop"},
    BrokenContent{"NoTableFolder", "*", nullptr,
                  "table file \"tbimg\": the folder config/table holds no table files", "tbimg"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace Zun::Testing
