/*
 * Loads and owns all tables, and finds them by type or by name. The tuple type AllTables fixes the
 * order: FileNames and the constructor both expand it, so they cannot disagree. Each table is
 * owned by the tuple and also listed in _dTables for walks and name lookups. JSON entries live in
 * a separate list that Find does not search.
 */
#include "content/config/tables.h"

#include <cctype>

namespace Zun::cfg {

const std::vector<std::string_view>& Tables::FileNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    // The null pointer is never dereferenced; it only lets the compiler deduce the table types,
    // and the comma fold visits them in tuple order.
    [&]<class... T>(std::tuple<std::unique_ptr<T>...>*) { (out.push_back(T::kFileName), ...); }(
        static_cast<AllTables*>(nullptr));
    return out;
  }();
  return names;
}

template <class T>
void Tables::build(const Loader& loader) {
  std::optional<std::string> text = loader(T::kFileName);
  if (!text) throw TableLoadError(T::kFileName, "the file is missing or cannot be loaded");
  auto table = std::make_unique<T>(*text);
  // The raw pointer is taken before the move empties the unique_ptr, and it stays valid because
  // the table itself does not move.
  _dTables.push_back({std::string(T::kClassName), table.get()});
  std::get<std::unique_ptr<T>>(_tables) = std::move(table);
}

Tables::Tables(const Loader& loader) {
  [&]<class... T>(std::tuple<std::unique_ptr<T>...>*) { (build<T>(loader), ...); }(static_cast<AllTables*>(nullptr));
  const TableLookup lookup = [this](std::string_view name) { return Find(name); };
  // Resolving waits until every table is built, so a row can look up a table that loads after its
  // own.
  for (const Entry& e : _dTables) e.table->Resolve(lookup);
}

TableBase* Tables::Find(std::string_view tableName) const {
  std::string name;
  if (tableName.starts_with("Tb")) {
    name = tableName;
  } else {
    name = "Tb";
    name += tableName;
    // The size test covers an empty name, which leaves just "Tb" and finds nothing. "window"
    // becomes "TbWindow", while "tbwindow" becomes "TbTbwindow" and matches no table.
    if (name.size() > 2) name[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[2])));
  }
  for (const Entry& e : _dTables)
    if (e.name == name) return e.table;
  return nullptr;
}

void Tables::TranslateText(const TextTranslator& translator) {
  for (const Entry& e : _dTables) e.table->TranslateText(translator);
}

}  // namespace Zun::cfg

namespace Zun::cfg {

void Tables::SetJsonEntry(const std::string& name, kiosa::rt::Json value) {
  for (JsonEntry& entry : _jsonEntries)
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  _jsonEntries.emplace_back(name, std::move(value));
}

// The pointer leads into the vector, so it may dangle once SetJsonEntry adds another name.
const kiosa::rt::Json* Tables::FindJsonEntry(std::string_view name) const {
  for (const JsonEntry& entry : _jsonEntries)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace Zun::cfg
