/*
 * Compares the content tables with the names the game uses and with the files on disk, by really
 * loading each template, sprite and sound. CheckNamedContent first looks for required rows in all
 * five tables, then goes through the rows themselves, so missing rows head the list. Every step
 * writes through one Faults object, which gives the texts their common form. A fault does not end
 * the run, so one pass shows as much as possible.
 */
#include "game/content/named_content_check.h"

#include <functional>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/rt/registry.h"
#include "engine/ui/text.h"
#include "kernel/reflection/t_assembly.h"
#include "ui/language/language_label.h"
#include "ui/window/window_logic.h"

namespace {

constexpr std::string_view kTableFolder = "config/table/";
constexpr const char* kTemplateExtension = ".prefab.json";
// A window's text: every language but these falls back to US.
constexpr const char* kLanguages[] = {"US", "CN"};

// Holds a reference to the caller's list, which must outlive it. The row index is passed as text
// so that "-" can stand for a missing row.
class Faults {
 public:
  explicit Faults(std::vector<std::string>& list) : list_(list) {}
  void Add(std::string_view table, const std::string& index, const std::string& id, const std::string& problem) {
    list_.push_back(std::string(kTableFolder) + std::string(table) + ".json row " + index + " (id " + id + "): " + problem);
  }

 private:
  std::vector<std::string>& list_;
};

/// The problems of a failed load, one per line of the loader's text, without its lead-in.
std::vector<std::string> Problems(const std::string& error) {
  std::string text = error;
  // "Asset 'a' (file) could not be loaded: Template a: problem\n  problem ..."
  if (const size_t at = text.find(" could not be loaded: "); at != std::string::npos)
    text = text.substr(at + std::string_view(" could not be loaded: ").size());
  // After the lead-in is cut, "Template a: x\n  y" becomes two entries, "Template a: x" and "y".
  // An empty error still gives one empty entry, so a failed load is reported even when the loader
  // says nothing.
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find("\n  ", start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    // Steps over the separator, a line break and two spaces.
    start = end + 3;
  }
  return out;
}

// Works for any table with GetOrDefault and FileName, which lets one function serve all five
// tables.
template <class Table>
void RequireRows(const Table& table, const std::vector<std::string>& ids, Faults& faults) {
  for (const std::string& id : ids)
    if (!table.GetOrDefault(id)) faults.Add(table.FileName(), "-", id, "the row is missing (the game asks for it)");
}

/// The localised labels of a template whose text is no text key.
void CheckLabels(const kiosa::SceneObject& node, const Zun::cfg::TbLanguage& texts, const std::string& file,
                 const std::function<void(const std::string&)>& fault) {
  // The text stored in the template is itself the key for a localised label. A fault here does not
  // stop the walk, so the children are still checked.
  if (node.getComponent<Zun::LanguageLabel>()) {
    const kiosa::ui::Text* label = node.getComponent<kiosa::ui::Text>();
    if (!label)
      fault(file + ": node \"" + node.name() + "\": a localised label without a text");
    else if (!texts.GetOrDefault(label->text()))
      fault(file + ": node \"" + node.name() + "\": the text key \"" + label->text() + "\" is not in tblanguage");
  }
  for (const auto& child : node.children()) CheckLabels(*child, texts, file, fault);
}

template <class Table>
void CheckTemplates(const Table& table, const Zun::cfg::TbLanguage& texts, kiosa::Resources& resources,
                    const std::function<std::string(const std::string&)>& classProblem, Faults& faults) {
  const auto& rows = table.DataList();
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = *rows[i];
    const std::string index = std::to_string(i);
    auto fault = [&](const std::string& problem) { faults.Add(table.FileName(), index, row.id, problem); };
    // A wrong class does not stop the row: its file is still loaded, and one row can report both
    // kinds of problem.
    if (const std::string problem = classProblem(row.customClassName); !problem.empty()) fault(problem);
    std::string error;
    const kiosa::Handle<kiosa::ObjectTemplate> loaded =
        resources.load(row.path, kiosa::AssetKind::Template, error).template as<kiosa::ObjectTemplate>();
    const std::string file = "template " + row.path + kTemplateExtension;
    // Without a loaded template there is no node tree, so the label check is skipped for this row.
    if (!loaded) {
      for (const std::string& problem : Problems(error)) fault(file + ": " + problem);
      continue;
    }
    CheckLabels(loaded->root(), texts, file, fault);
  }
}

template <class Table>
void CheckFiles(const Table& table, kiosa::AssetKind kind, kiosa::Resources& resources, Faults& faults) {
  const auto& rows = table.DataList();
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string error;
    // The loaded asset is not used here; only success counts, and the error text is split into one
    // fault per problem.
    if (!resources.load(rows[i]->path, kind, error))
      for (const std::string& problem : Problems(error)) faults.Add(table.FileName(), std::to_string(i), rows[i]->id, problem);
  }
}

void CheckTexts(const Zun::cfg::TbLanguage& texts, Faults& faults) {
  const auto& rows = texts.DataList();
  for (size_t i = 0; i < rows.size(); ++i)
    for (const char* code : kLanguages) {
      const kiosa::rt::Json* value = rows[i]->GetOrDefault(code);
      // A missing language, a value that is not a string and an empty string are all reported as
      // empty. A row lacking both languages gives two faults.
      if (!value || !value->is_string() || value->get<std::string>().empty())
        faults.Add(texts.FileName(), std::to_string(i), rows[i]->id, std::string("the ") + code + " text is empty");
    }
}

// An empty name is accepted, because a prefab row need not name a class. WindowClassProblem
// rejects the same input.
std::string PrefabClassProblem(const std::string& name) {
  if (name.empty() || Zun::TAssembly::GetType(name)) return {};
  return "customClassName \"" + name + "\" is not a registered class";
}

// A window's class must be registered, derive from WindowLogic and be addable. An empty name
// leaves cls null and so fails. If WindowLogic itself were not registered, every window row would
// fail.
std::string WindowClassProblem(const std::string& name) {
  const kiosa::rt::ClassInfo* cls = name.empty() ? nullptr : Zun::TAssembly::GetType(name);
  const kiosa::rt::ClassInfo* logic = kiosa::rt::registry().find<Zun::WindowLogic>();
  if (cls && logic && cls->derivesFrom(*logic) && cls->isAddable()) return {};
  return "customClassName \"" + name + "\" is not a window class";
}

}  // namespace

std::vector<std::string> CheckNamedContent(const Zun::cfg::Tables& tables, const ContentNames& names, kiosa::Resources& resources) {
  std::vector<std::string> list;
  Faults faults(list);
  // The order of these calls is the order of the faults in the result.
  RequireRows(tables.TbPrefab(), names.templates, faults);
  RequireRows(tables.TbWindow(), names.windows, faults);
  RequireRows(tables.TbImg(), names.sprites, faults);
  RequireRows(tables.TbAudio(), names.sounds, faults);
  RequireRows(tables.TbLanguage(), names.texts, faults);
  CheckTemplates(tables.TbPrefab(), tables.TbLanguage(), resources, &PrefabClassProblem, faults);
  CheckTemplates(tables.TbWindow(), tables.TbLanguage(), resources, &WindowClassProblem, faults);
  CheckFiles(tables.TbImg(), kiosa::AssetKind::Sprite, resources, faults);
  CheckFiles(tables.TbAudio(), kiosa::AssetKind::AudioClip, resources, faults);
  CheckTexts(tables.TbLanguage(), faults);
  return list;
}

int TemplatesOfClass(const Zun::cfg::Tables& tables, const std::string& className) {
  int count = 0;
  // Counts rows by exact, case-sensitive class name, so two rows that share one template path
  // count twice.
  for (const auto& row : tables.TbPrefab().DataList()) count += row->customClassName == className ? 1 : 0;
  return count;
}
