/*
 * Requests the table folder on construction, builds the tables when the batch arrives and answers
 * lookups from then on. onTablesLoaded decides the outcome: either _dData is filled and bInitEnd
 * set, or failLoad keeps the reason, logs it and stops start-up. Until bInitEnd is set, dData()
 * logs an error and returns null, and FindTable returns null with it.
 */
#include "content/config/config_common.h"

#include "content/config/resources_table_source.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/settings/sdk_config.h"

namespace Zun {
namespace {

constexpr const char* kTableFolder = "config/table";

/// Ends the start-up routine, which runs on the manager's object.
void StopStartup() {
  // Stops all routines on the manager, not just one picked by its id.
  if (ZunManager* manager = zun::instance()) manager->stopAllRoutines();
}

}  // namespace

IConfigCommon* zun::config() { return ModuleEntry::GetModule<IConfigCommon>(); }

ConfigCommon::ConfigCommon() : _loadCommon(std::make_unique<ResourcesTableSource>()) {
  // The callback captures this, so it may only run while the module lives.
  _loadCommon->LoadFolderAsync(kTableFolder, [this](size_t fileCount) { onTablesLoaded(fileCount); });
  SDKConfig::instance().Init();
}

ConfigCommon::~ConfigCommon() = default;

void ConfigCommon::onTablesLoaded(size_t fileCount) {
  // With an empty batch no single file is at fault, so the first expected name stands in for the
  // log lines.
  if (fileCount == 0) {
    const std::string_view first = cfg::Tables::FileNames().front();
    failLoad(first, "table file \"" + std::string(first) + "\": the folder " + kTableFolder + " holds no table files");
    _loadCommon->ReleaseFolder();
    return;
  }
  try {
    _dData = std::make_unique<cfg::Tables>([this](std::string_view fileName) {
      return _loadCommon->LoadText(std::string(kTableFolder) + "/" + std::string(fileName));
    });
  } catch (const cfg::TableLoadError& e) {
    failLoad(e.FileName(), e.what());
  }
  // Released only now because building the tables reads its texts from the folder; a failed build
  // passes here too.
  _loadCommon->ReleaseFolder();
  // After a TableLoadError _dData is still null, so bInitEnd is not set.
  if (_dData) bInitEnd = true;
}

void ConfigCommon::failLoad(std::string_view fileName, const std::string& detail) {
  // bLoadFailed() tests this text for being non-empty.
  _sLoadError = detail;
  zun::log()->Error("ConfigCommon: " + detail);
  zun::log()->Fatal("ConfigCommon: start-up stopped: the configuration table \"" + std::string(fileName) +
                    "\" cannot be built");
  StopStartup();
}

cfg::Tables* ConfigCommon::dData() {
  if (!bInitEnd) {
    zun::log()->Error("ConfigCommon Not Init");
    return nullptr;
  }
  return _dData.get();
}

cfg::TableBase* ConfigCommon::FindTable(std::string_view sTableName, TableFilter wanted) {
  if (sTableName.empty()) {
    zun::log()->Error("获取表名为空 sTableName: null");
    return nullptr;
  }
  cfg::Tables* tables = dData();
  if (!tables) return nullptr;
  cfg::TableBase* table = tables->Find(sTableName);
  // A table that exists but is refused by the filter ends in the same warning and null as a
  // missing one.
  if (table && wanted(*table)) return table;
  zun::log()->Warning("不存在配置表，请检查 " + std::string(sTableName));
  return nullptr;
}

bool ConfigCommon::IsExistTable(std::string_view sTable) { return GetTable(sTable) != nullptr; }

// Table pointers handed out earlier by dData() dangle after this.
void ConfigCommon::Shutdown() {
  _loadCommon.reset();
  _dData.reset();
  SDKConfig::Clear();
  ModuleAbstract::Shutdown();
}

}  // namespace Zun
