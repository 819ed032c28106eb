#pragma once
// The named sorting layers canvases draw in, lowest first. "Default" is always first; the table
// starts as "Default", "UI". Unknown names sort as "Default" (and are reported once).

#include <string>
#include <string_view>
#include <vector>

namespace kiosa::ui {

class SortingLayers {
 public:
  SortingLayers();

  /// Appends a layer above all others; adding a known name changes nothing.
  void add(std::string name);
  bool contains(std::string_view name) const;
  /// The drawing rank of a layer: 0 for "Default" and for unknown names.
  int rank(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }
  /// Back to "Default", "UI".
  void reset();

 private:
  std::vector<std::string> names_;
  mutable std::vector<std::string> reported_;
};

}  // namespace kiosa::ui
