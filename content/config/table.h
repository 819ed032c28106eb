#pragma once
// One configuration table: the rows of one file in file order (DataList) and by key (DataMap).
// The key is a member of the row: a text key must not be empty, and no key may repeat; either
// fault fails the build with a TableLoadError naming the file, the row and the key column.
//
//   class TbAudio final : public Table<AudioTable, &AudioTable::id, "id", "TbAudio", "tbaudio"> { ... };
//   const AudioTable* click = tables.TbAudio().GetOrDefault("DefaultBtnClicked");

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "content/config/cell_fault.h"
#include "content/config/key_not_found.h"
#include "content/config/table_base.h"
#include "content/config/table_load_error.h"
#include "content/config/table_reader.h"
#include "engine/rt/registry.h"

namespace Zun::cfg {

/// A compile-time name, usable as a template argument: Table<..., "id", "TbAudio", "tbaudio">.
template <size_t N>
struct TableName {
  char text[N]{};
  constexpr TableName(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace detail {

struct TextKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class Key>
struct KeyTraits {
  using Arg = Key;
  template <class V>
  using MapOf = std::unordered_map<Key, V>;
  static std::string Text(Key k) { return std::to_string(k); }
};
template <>
struct KeyTraits<std::string> {
  using Arg = std::string_view;
  template <class V>
  using MapOf = std::unordered_map<std::string, V, TextKeyHash, std::equal_to<>>;
  static std::string Text(std::string_view k) { return "\"" + std::string(k) + "\""; }
};

}  // namespace detail

template <class Row, auto KeyMember, TableName KeyColumn, TableName Class, TableName File>
class Table : public TableBase {
 public:
  using RowType = Row;
  using Key = std::remove_cvref_t<decltype(std::declval<Row&>().*KeyMember)>;
  using KeyArg = typename detail::KeyTraits<Key>::Arg;
  using RowPtr = std::shared_ptr<Row>;
  using Map = typename detail::KeyTraits<Key>::template MapOf<RowPtr>;

  static constexpr std::string_view kClassName = Class.view();
  static constexpr std::string_view kFileName = File.view();
  /// The key member's name in the file.
  static constexpr std::string_view kKeyColumn = KeyColumn.view();

  /// Parses and indexes one file. Throws TableLoadError.
  explicit Table(std::string_view json);

  std::string_view ClassName() const override { return kClassName; }
  std::string_view FileName() const override { return kFileName; }
  size_t RowCount() const override { return _dataList.size(); }
  const BeanBase& RowAt(size_t index) const override { return *_dataList.at(index); }
  std::string RowKeyText(size_t index) const override {
    const Key& key = (*_dataList.at(index)).*KeyMember;
    if constexpr (std::is_same_v<Key, std::string>) return key;
    else return std::to_string(key);
  }

  const Map& DataMap() const { return _dataMap; }
  const std::vector<RowPtr>& DataList() const { return _dataList; }

  /// The row, or nullptr when the key is absent.
  Row* GetOrDefault(KeyArg key) { return find(key); }
  const Row* GetOrDefault(KeyArg key) const { return find(key); }
  /// The row; throws KeyNotFoundException when the key is absent.
  Row& Get(KeyArg key) { return checked(key); }
  const Row& Get(KeyArg key) const { return checked(key); }
  Row& operator[](KeyArg key) { return checked(key); }
  const Row& operator[](KeyArg key) const { return checked(key); }

  void Resolve(const TableLookup& tables) override {
    for (const RowPtr& row : _dataList) row->Resolve(tables);
  }
  void TranslateText(const TextTranslator& translator) override {
    for (const RowPtr& row : _dataList) row->TranslateText(translator);
  }

 private:
  Row* find(KeyArg key) const {
    auto it = _dataMap.find(key);
    return it == _dataMap.end() ? nullptr : it->second.get();
  }
  Row& checked(KeyArg key) const {
    Row* row = find(key);
    if (!row) throw KeyNotFoundException(detail::KeyTraits<Key>::Text(key));
    return *row;
  }

  Map _dataMap;
  std::vector<RowPtr> _dataList;
};

// ---- template definitions ----------------------------------------------------------------------

template <class Row, auto KeyMember, TableName KeyColumn, TableName Class, TableName File>
Table<Row, KeyMember, KeyColumn, Class, File>::Table(std::string_view json) {
  const kiosa::rt::Json rows = detail::ParseTableFile(kFileName, json);
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  _dataList.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto row = std::make_shared<Row>();
    detail::ReadRowCells(kFileName, i, rows[i], kKeyColumn, registry.ref(row.get()));
    const std::string rowKey = detail::RowKeyText(rows[i], kKeyColumn);
    if (std::optional<CellFault> fault = CheckCells(rows[i], *row))
      throw TableLoadError(kFileName, i, rowKey, fault->column, fault->reason);
    const Key& key = row.get()->*KeyMember;
    if constexpr (std::is_same_v<Key, std::string>) {
      if (key.empty()) throw TableLoadError(kFileName, i, "", kKeyColumn, "the key is empty");
    } else if (const auto cell = rows[i].find(kKeyColumn); cell == rows[i].end() || cell->is_null()) {
      throw TableLoadError(kFileName, i, "", kKeyColumn, "the key column is missing");  // else it would read as 0
    }
    auto [it, added] = _dataMap.try_emplace(key, row);
    if (!added) {
      const auto first = std::find(_dataList.begin(), _dataList.end(), it->second) - _dataList.begin();
      throw TableLoadError(kFileName, i, rowKey, kKeyColumn,
                           "the key " + detail::KeyTraits<Key>::Text(key) + " is already used by row " + std::to_string(first));
    }
    _dataList.push_back(std::move(row));
  }
}

}  // namespace Zun::cfg
