/*
 * Builds and prints the four main columns; bDestroy and bPosScaleDefault are neither arguments nor
 * printed, so they keep their defaults until set separately.
 */
#include "content/config/prefab_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

PrefabTable::PrefabTable(std::string id, std::string path, std::string customClassName, std::string des)
    : id(std::move(id)), path(std::move(path)), customClassName(std::move(customClassName)), des(std::move(des)) {}

std::string PrefabTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("path", path)
      .Add("customClassName", customClassName)
      .Add("des", des)
      .Done();
}

}  // namespace Zun::cfg
