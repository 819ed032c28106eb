#pragma once
// The checks of the content the tables name: every row of tbprefab, tbwindow, tbimg and tbaudio
// names a file that loads (a template with its classes, members, references and assets; a
// sprite; a sound), with a class of the right kind where a row names one; every name the game
// asks for has its row; every text has its US and CN forms; every localised label of a template
// names a text key. Faults read as the table checks' do: "<file> row <index> (id <id>): <problem>",
// a template's fault naming the template and its node.

#include <string>
#include <vector>

#include "content/config/tables.h"
#include "game/content/content_names.h"

namespace kiosa {
class Resources;
}

/// The faults, in table order. `resources` loads the files (and keeps what loads).
std::vector<std::string> CheckNamedContent(const Zun::cfg::Tables& tables, const ContentNames& names,
                                           kiosa::Resources& resources);

/// How many rows of tbprefab name a template of that class ("prefab_map", "prefab_block").
int TemplatesOfClass(const Zun::cfg::Tables& tables, const std::string& className);
