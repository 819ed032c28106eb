#pragma once
// The configuration tables of the system, built once from the thirteen table files:
//
//   cfg::Tables tables([](std::string_view file) { return textOf("config/table/" + file); });
//   const cfg::WindowTable* tip = tables.TbWindow().GetOrDefault("TipHint");
//   cfg::TbAudio* audio = tables.GetTable<cfg::TbAudio>("audio");
//
// The loader is called exactly thirteen times, in the order of the files below; each table is
// complete before the next file is read. The first file that is missing (the loader answers
// nullopt) or cannot be built stops the construction with a TableLoadError naming it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "content/config/table_classes.h"
#include "engine/rt/value.h"

namespace Zun::cfg {

class Tables {
 public:
  /// File name ("tbimg", ...) -> the file's text, or nullopt when the file cannot be loaded.
  using Loader = std::function<std::optional<std::string>(std::string_view fileName)>;

  struct Entry {
    std::string name;  // the table class name, "TbImg"
    TableBase* table;
  };

  explicit Tables(const Loader& loader);
  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  /// The file names in the order they are read.
  static const std::vector<std::string_view>& FileNames();

  /// The tables by class name, in file order.
  const std::vector<Entry>& dTables() const { return _dTables; }

  /// The table of that name: its class name ("TbWindow"), or a name without "Tb" whose first
  /// letter may be of either case ("window", "Window"); nullptr when there is none or it is not
  /// a T. Names are case-sensitive otherwise: "tbwindow" names no table.
  template <class T = TableBase>
  T* GetTable(std::string_view tableName) const {
    return dynamic_cast<T*>(Find(tableName));
  }
  TableBase* Find(std::string_view tableName) const;

  /// Entries of JSON the tables carry beside them (the debug panel's "LoadConfig"), after the
  /// tables in the order first set; GetTable and Find never return them.
  using JsonEntry = std::pair<std::string, kiosa::rt::Json>;
  /// Sets the entry, replacing one of that name in its place.
  void SetJsonEntry(const std::string& name, kiosa::rt::Json value);
  const kiosa::rt::Json* FindJsonEntry(std::string_view name) const;
  const std::vector<JsonEntry>& JsonEntries() const { return _jsonEntries; }

  /// Hands the translator to every table in file order; no row changes under it.
  void TranslateText(const TextTranslator& translator);

  // clang-format off
  cfg::TbImg& TbImg() { return get<cfg::TbImg>(); }
  cfg::TbAudio& TbAudio() { return get<cfg::TbAudio>(); }
  cfg::TbLanguage& TbLanguage() { return get<cfg::TbLanguage>(); }
  cfg::TbPrefab& TbPrefab() { return get<cfg::TbPrefab>(); }
  cfg::TbWindow& TbWindow() { return get<cfg::TbWindow>(); }
  cfg::TbPayment& TbPayment() { return get<cfg::TbPayment>(); }
  cfg::TbMoudleDialTrun& TbMoudleDialTrun() { return get<cfg::TbMoudleDialTrun>(); }
  cfg::TbLevel& TbLevel() { return get<cfg::TbLevel>(); }
  cfg::TbShop& TbShop() { return get<cfg::TbShop>(); }
  cfg::TbAchievement& TbAchievement() { return get<cfg::TbAchievement>(); }
  cfg::TbTrial& TbTrial() { return get<cfg::TbTrial>(); }
  cfg::TbModuleIns& TbModuleIns() { return get<cfg::TbModuleIns>(); }
  cfg::TbModuleItem& TbModuleItem() { return get<cfg::TbModuleItem>(); }
  const cfg::TbImg& TbImg() const { return get<cfg::TbImg>(); }
  const cfg::TbAudio& TbAudio() const { return get<cfg::TbAudio>(); }
  const cfg::TbLanguage& TbLanguage() const { return get<cfg::TbLanguage>(); }
  const cfg::TbPrefab& TbPrefab() const { return get<cfg::TbPrefab>(); }
  const cfg::TbWindow& TbWindow() const { return get<cfg::TbWindow>(); }
  const cfg::TbPayment& TbPayment() const { return get<cfg::TbPayment>(); }
  const cfg::TbMoudleDialTrun& TbMoudleDialTrun() const { return get<cfg::TbMoudleDialTrun>(); }
  const cfg::TbLevel& TbLevel() const { return get<cfg::TbLevel>(); }
  const cfg::TbShop& TbShop() const { return get<cfg::TbShop>(); }
  const cfg::TbAchievement& TbAchievement() const { return get<cfg::TbAchievement>(); }
  const cfg::TbTrial& TbTrial() const { return get<cfg::TbTrial>(); }
  const cfg::TbModuleIns& TbModuleIns() const { return get<cfg::TbModuleIns>(); }
  const cfg::TbModuleItem& TbModuleItem() const { return get<cfg::TbModuleItem>(); }
  // clang-format on

 private:
  /// The tables in the order their files are read.
  using AllTables = std::tuple<std::unique_ptr<cfg::TbImg>, std::unique_ptr<cfg::TbAudio>,
                               std::unique_ptr<cfg::TbLanguage>, std::unique_ptr<cfg::TbPrefab>,
                               std::unique_ptr<cfg::TbWindow>, std::unique_ptr<cfg::TbPayment>,
                               std::unique_ptr<cfg::TbMoudleDialTrun>, std::unique_ptr<cfg::TbLevel>,
                               std::unique_ptr<cfg::TbShop>, std::unique_ptr<cfg::TbAchievement>,
                               std::unique_ptr<cfg::TbTrial>, std::unique_ptr<cfg::TbModuleIns>,
                               std::unique_ptr<cfg::TbModuleItem>>;

  template <class T>
  T& get() const {
    return *std::get<std::unique_ptr<T>>(_tables);
  }
  template <class T>
  void build(const Loader& loader);

  AllTables _tables;
  std::vector<Entry> _dTables;
  std::vector<JsonEntry> _jsonEntries;
};

}  // namespace Zun::cfg
