#pragma once
// The checks of the game's content, run once the tables have loaded and before any window
// opens: every fault is one text "<file> row <index> (id <id>): <problem>" (row "-" for a row
// that is missing).

#include <string>
#include <vector>

#include "content/config/tables.h"

class config_game;

/// The faults of the tables and the tuning asset, in the order found.
std::vector<std::string> CheckGameContent(const Zun::cfg::Tables& tables, const config_game& tuning);

/// The checked content as "<table> <n> rows" for every table, then "maps <n>" and "blocks <n>"
/// (the map and block templates of tbprefab), separated by ", ".
std::string ContentSummary(const Zun::cfg::Tables& tables);

/// Checks the loaded content, then adds `more` faults: each fault an Error "content: <fault>",
/// then, when there is any, the Fatal line "content: <n> faults; first: <first fault>". True when
/// there is none.
bool ReportGameContent(const Zun::cfg::Tables& tables, const config_game& tuning, const std::vector<std::string>& more = {});

/// ReportGameContent over the loaded tables and the config_game asset, with the level world's
/// faults (see level_content_check.h) over the content root and the start scene.
bool CheckLoadedGameContent();
