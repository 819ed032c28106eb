/*
 * Asks the configuration service again on each call, so nothing is cached here, and turns a null
 * result into an exception.
 */
#include "game/state/game_tables.h"

#include "content/config/i_config_common.h"
#include "kernel/base/exception.h"
#include "kernel/manager/zun.h"

const Zun::cfg::Tables& game_tables() {
  Zun::cfg::Tables* tables = Zun::zun::config()->dData();
  if (!tables) throw Zun::Exception("game: the configuration tables are not loaded");
  return *tables;
}
