/*
 * Turns an entity status into its name, as used in log messages about refused attachments.
 */
#include "content/prefab/entity_status.h"

namespace Zun {

const char* EntityStatusName(EntityStatus status) {
  switch (status) {
    case EntityStatus::Unknown: return "Unknown";
    case EntityStatus::WillInit: return "WillInit";
    case EntityStatus::Inited: return "Inited";
    case EntityStatus::WillShow: return "WillShow";
    case EntityStatus::Showed: return "Showed";
    case EntityStatus::WillHide: return "WillHide";
    case EntityStatus::Hidden: return "Hidden";
    case EntityStatus::WillRecycle: return "WillRecycle";
    case EntityStatus::Recycled: return "Recycled";
  }
  // Reached only by a value outside the listed members, for example a number cast to the type.
  return "Unknown";
}

}  // namespace Zun
