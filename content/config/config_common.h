#pragma once
// The configuration module: owns the configuration tables. Its construction initialises the
// framework's settings asset and asks for the table folder; when the batch has arrived the
// tables are built from it and the module's initialisation ends.
//
// A table file that is missing, malformed or of the wrong shape leaves the module without
// tables: an Error names the file, the row and the column, a Fatal line says that start-up
// stops there, and the start-up routine is stopped instead of waiting for ever.

#include <memory>
#include <string>

#include "content/config/i_config_common.h"
#include "content/config/table_source.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class ConfigCommon : public ModuleAbstract, public IConfigCommon {
 public:
  ConfigCommon();
  ~ConfigCommon() override;

  void Shutdown() override;

  cfg::Tables* dData() override;
  bool IsExistTable(std::string_view sTable) override;

  /// The tables could not be built; sLoadError() tells why.
  bool bLoadFailed() const { return !_sLoadError.empty(); }
  const std::string& sLoadError() const { return _sLoadError; }

 protected:
  cfg::TableBase* FindTable(std::string_view sTableName, TableFilter wanted) override;

 private:
  void onTablesLoaded(size_t fileCount);
  void failLoad(std::string_view fileName, const std::string& detail);

  std::unique_ptr<ITableSource> _loadCommon;
  std::unique_ptr<cfg::Tables> _dData;
  std::string _sLoadError;
};

}  // namespace Zun
