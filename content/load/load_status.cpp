/*
 * Turns a load outcome into its member name; a value outside the four, such as 7, gives "Unknown".
 */
#include "content/load/load_status.h"

namespace Zun {

const char* LoadStatusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::Success: return "Success";
    case LoadStatus::NotExist: return "NotExist";
    case LoadStatus::TypeError: return "TypeError";
    case LoadStatus::AssetError: return "AssetError";
  }
  return "Unknown";
}

}  // namespace Zun
