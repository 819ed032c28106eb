#include "engine/rt/error.h"

namespace kiosa::rt {

void JsonError::within(std::string_view segment) {
  if (segment.empty()) return;
  // "items" before "[2].name" joins directly; anything before a member name takes a dot.
  std::string joined(segment);
  if (!path_.empty() && path_.front() != '[') joined += '.';
  path_ = joined + path_;
  compose();
}

void JsonError::setRoot(std::string_view root) {
  root_ = root;
  compose();
}

void JsonError::compose() {
  text_.clear();
  if (!root_.empty()) text_ += root_ + ": ";
  if (!path_.empty()) text_ += "member '" + path_ + "': ";
  text_ += reason_;
}

}  // namespace kiosa::rt
