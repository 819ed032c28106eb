#pragma once
// Assets by name, each loaded once on first use. A load that fails is remembered as null, so a
// missing asset is reported once and not retried every frame. Lookups by string_view do not
// allocate.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kiosa::render {

template <class T>
class NamedAssets {
 public:
  using Loader = std::function<std::shared_ptr<const T>(std::string_view name)>;

  /// Puts an asset under `name`, replacing what was there (a failed load included).
  void add(std::string name, std::shared_ptr<const T> asset) { items_[std::move(name)] = std::move(asset); }
  /// The asset named `name`, loaded with `load` on first use; null when it could not be loaded.
  const std::shared_ptr<const T>& find(std::string_view name, const Loader& load) {
    if (auto it = items_.find(name); it != items_.end()) return it->second;
    std::shared_ptr<const T> loaded = load ? load(name) : nullptr;
    return items_.emplace(std::string(name), std::move(loaded)).first->second;
  }
  bool contains(std::string_view name) const { return items_.find(name) != items_.end(); }
  /// Forgets every asset (and every remembered failure).
  void clear() { items_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const T>, Hash, std::equal_to<>> items_;
};

}  // namespace kiosa::render
