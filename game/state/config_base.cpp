/*
 * Connects the config_base template to local storage, the log and the JSON text conversion, so the
 * template's header needs none of those services.
 */
#include "game/state/config_base.h"

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/text/t_string.h"

namespace Zun::detail {

std::string StoredGameText(const std::string& key) {
  return zun::localStorage()->GetObject<std::string>(key, kiosa::rt::Value(), false);
}

void StoreGameText(const std::string& key, const kiosa::rt::Json& json) {
  zun::localStorage()->SetObject(key, kiosa::rt::Value(json), false);
}

std::string GameText(const kiosa::rt::Json& json) { return TString::ToJson(kiosa::rt::Value(json)); }

void KeepUnreadableText(const std::string& key, const std::string& text, const std::string& reason) {
  zun::log()->Warning(key + ": the stored text could not be read (" + reason + "); defaults are used");
  // The copy goes under its own key, "config_local_unreadable" for config_local, and a later
  // unreadable text of that class replaces it.
  zun::localStorage()->SetObject(key + "_unreadable", kiosa::rt::Value(text), false);
}

}  // namespace Zun::detail
