#pragma once
// The names the game asks the content for by id: templates (tbprefab), windows (tbwindow),
// sprites (tbimg), sounds (tbaudio) and text keys (tblanguage). The content check requires a row
// for each; a name the game starts to use goes here too.

#include <string>
#include <vector>

struct ContentNames {
  std::vector<std::string> templates;
  std::vector<std::string> windows;
  std::vector<std::string> sprites;
  std::vector<std::string> sounds;
  std::vector<std::string> texts;
};

/// The names of the shipped game. The maps ("prefab_map1".."prefab_map<floor_count>") are checked
/// with the level world and are not among them.
const ContentNames& GameContentNames();
