#pragma once
// A row of "tbwindow": one window by its name, with its group, depth order and template.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class WindowTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -723055202;

  WindowTable() = default;
  WindowTable(std::string id, int32_t type, int32_t more, std::string des, std::string customClassName,
              int32_t order, std::string path);

  std::string id;
  /// Window group: 0 Scene, 1 Persist, 2 TopPersist.
  int32_t type = 0;
  /// 0: one instance at a time; anything else: several.
  int32_t more = 0;
  std::string des;
  /// Class of the window's logic component.
  std::string customClassName;
  /// Depth order inside the group.
  int32_t order = 0;
  /// Resource path of the window's template.
  std::string path;

  // Optional columns.
  /// 1: the instance is released when hidden instead of pooled.
  int32_t bDestroy = 0;
  int32_t PauseOtherUI = 0;

  /// A second name for setting `path`.
  void SetPath(std::string value) { path = std::move(value); }

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
