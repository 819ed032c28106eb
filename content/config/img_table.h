#pragma once
// A row of "tbimg": one sprite or texture by image id.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ImgTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -640845333;

  ImgTable() = default;
  ImgTable(std::string id, std::string path, std::string imagePlist, std::string des);

  std::string id;
  /// Resource path of the sprite or texture, or the sprite's name in its sheet; "" means the id.
  std::string path;
  /// Resource path of the sprite sheet holding the sprite, when not empty.
  std::string imagePlist;
  std::string des;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
