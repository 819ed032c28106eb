// Building the configuration tables from their files, and reading a text column by name.

#include <benchmark/benchmark.h>

#include <string>

#include "content/config/register_config_types.h"
#include "content/config/tables.h"
#include "engine/rt/registry.h"
#include "kernel/register_kernel_types.h"

namespace {

// Generates JSON text for two configuration tables in memory and times either building the full
// table set from it or reading one language column by name. The benchmarks hold a scope object
// that fills the global type registry with the engine, kernel and configuration types and empties
// it again on leaving. A loader maps a table name to its text and answers an empty array for names
// it has no data for.
struct Registered {
  Registered() {
    // Starts from an empty registry, whatever ran earlier in the process.
    kiosa::rt::resetRegistry();
    kiosa::rt::registerTypes(kiosa::rt::registry());
    Zun::registerKernelTypes(kiosa::rt::registry());
    Zun::registerConfigTypes(kiosa::rt::registry());
  }
  ~Registered() { kiosa::rt::resetRegistry(); }
};

// Ids run from key_0 to key_(rows - 1), with the number repeated in two of the text columns. Zero
// rows give "[]".
std::string LanguageFile(int rows) {
  std::string text = "[";
  for (int i = 0; i < rows; ++i) {
    if (i) text += ",";
    const std::string n = std::to_string(i);
    text += R"({"id": "key_)" + n + R"(", "des": "-", "CN": "文本 )" + n + R"(", "TW": "文本", "US": "Text )" + n +
            R"(", "KR": "텍스트", "JP": "テキスト", "IT": "Testo", "FR": "Texte", "DE": "Text", "ES": "Texto",
                "TR": "Metin", "BR": "Texto", "VN": "Văn bản"})";
  }
  return text + "]";
}

// Ids start at 1 here, so the comma goes before every row but the first.
std::string LevelFile(int rows) {
  std::string text = "[";
  for (int i = 1; i <= rows; ++i) {
    if (i > 1) text += ",";
    text += R"({"id": )" + std::to_string(i) + R"(, "name": "level", "hard": false, "reward": 1200, "reward_cannon": 0,
                "role_count": 30, "role_hp": [10, 20], "map_id": "map_1", "boss_hp": 0})";
  }
  return text + "]";
}

void BM_BuildTables(benchmark::State& state) {
  Registered registered;
  const std::string language = LanguageFile(static_cast<int>(state.range(0)));
  const std::string levels = LevelFile(200);
  // Holds the texts by reference and returns a copy per call, so that copy is part of the measured
  // build.
  const Zun::cfg::Tables::Loader loader = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "tblanguage") return language;
    if (name == "tblevel") return levels;
    return "[]";
  };
  for (auto _ : state) {
    // Declared inside the loop, so tearing the tables down is timed too.
    Zun::cfg::Tables tables(loader);
    benchmark::DoNotOptimize(&tables);
  }
  // Items are rows: 100 language rows plus 200 level rows make 300 per iteration.
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 200));
}
BENCHMARK(BM_BuildTables)->Arg(100)->Arg(1000);

void BM_TextColumnByName(benchmark::State& state) {
  Registered registered;
  const std::string language = LanguageFile(100);
  Zun::cfg::Tables tables([&](std::string_view name) -> std::optional<std::string> {
    return name == "tblanguage" ? language : "[]";
  });
  // Found once before timing, so the loop measures the column lookup alone; the 100 generated rows
  // include key_42.
  const Zun::cfg::LanguageTable& row = tables.TbLanguage().Get("key_42");
  for (auto _ : state) benchmark::DoNotOptimize(row.GetOrDefault("JP"));
}
BENCHMARK(BM_TextColumnByName);

}  // namespace
