#pragma once
// The configuration tables as the game reads them.

#include "content/config/tables.h"

/// The loaded tables; throws Zun::Exception while they are not loaded.
const Zun::cfg::Tables& game_tables();
