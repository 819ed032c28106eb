/*
 * Builds an item definition from its columns and prints it as one line, holding references to
 * texts and images as plain ids.
 */
#include "content/config/module_item_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

// insLimit is a 64-bit integer and stackLimit a double; they convert into each other silently, so
// swapping them compiles and can cut off a fraction.
ModuleItemTable::ModuleItemTable(std::string id, std::string type, std::string nameLangId, std::string desLangId,
                                 int64_t insLimit, double stackLimit, std::string imgId, std::string prefabId,
                                 std::string tableName, std::string tableId, int32_t quality)
    : id(std::move(id)), type(std::move(type)), nameLangId(std::move(nameLangId)), desLangId(std::move(desLangId)),
      insLimit(insLimit), stackLimit(stackLimit), imgId(std::move(imgId)), prefabId(std::move(prefabId)),
      tableName(std::move(tableName)), tableId(std::move(tableId)), quality(quality) {}

// Prints the text keys nameLangId and desLangId themselves, not the texts they lead to.
std::string ModuleItemTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("nameLangId", nameLangId)
      .Add("desLangId", desLangId)
      .Add("insLimit", insLimit)
      .Add("stackLimit", stackLimit)
      .Add("imgId", imgId)
      .Add("prefabId", prefabId)
      .Add("tableName", tableName)
      .Add("tableId", tableId)
      .Add("quality", quality)
      .Done();
}

}  // namespace Zun::cfg
