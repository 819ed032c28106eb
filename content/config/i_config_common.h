#pragma once
// The configuration module's interface (zun::config()): the tables once they are built, and
// tables by name.

#include <string_view>
#include <type_traits>

#include "content/config/tables.h"

namespace Zun {

class IConfigCommon {
 public:
  virtual ~IConfigCommon() = default;

  /// The tables once the module's initialisation has ended; before that the Error
  /// "ConfigCommon Not Init" and nullptr.
  virtual cfg::Tables* dData() = 0;

  /// The table of that name (see cfg::Tables::GetTable) when it is a T; otherwise nullptr after
  /// a log line: the Error "获取表名为空 sTableName: null" for an empty name, the Warning
  /// "不存在配置表，请检查 " followed by the name for any other miss.
  template <class T = cfg::TableBase>
  T* GetTable(std::string_view sTableName) {
    return static_cast<T*>(FindTable(sTableName, &IsA<T>));
  }

  /// GetTable(sTable) is not null.
  virtual bool IsExistTable(std::string_view sTable) = 0;

 protected:
  using TableFilter = bool (*)(const cfg::TableBase&);
  virtual cfg::TableBase* FindTable(std::string_view sTableName, TableFilter wanted) = 0;

 private:
  template <class T>
  static bool IsA(const cfg::TableBase& table) {
    if constexpr (std::is_same_v<T, cfg::TableBase>)
      return true;
    else
      return dynamic_cast<const T*>(&table) != nullptr;
  }
};

}  // namespace Zun
