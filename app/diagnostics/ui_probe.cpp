/*
 * Looks at the running interface to find windows, nodes and drawn texts, and turns an input target
 * into a screen point. Window searches start from the loaded forms of the window module, node
 * searches walk the scene tree, and text searches read a freshly built draw list. Nothing is
 * cached, so each call sees the current state and a target that is missing now may be found on a
 * later frame. Points come out in pixels with the origin at the bottom left.
 */
#include "app/diagnostics/ui_probe.h"

#include <algorithm>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kernel/module/module_entry.h"
#include "ui/window/window_common.h"

namespace {

// Found by type among the modules; null when there is none, which the callers treat as no window
// being open.
Zun::WindowCommon* liveWindowModule() {
  for (const auto& module : Zun::ModuleEntry::Modules())
    if (auto* windows = dynamic_cast<Zun::WindowCommon*>(module.get())) return windows;
  return nullptr;
}

// The table id is preferred, and the path name stands in for a form without table data. Scripts
// and the windows topic compare and print this name.
std::string windowName(const Zun::IWindowForm& form) {
  return form.TableData() ? form.TableData()->id : form.PathName();
}

/// The open windows, topmost group first and newest first within a group.
std::vector<Zun::IWindowForm*> openWindows() {
  Zun::WindowCommon* windows = liveWindowModule();
  if (!windows) return {};
  std::vector<Zun::IWindowForm*> forms = windows->GetAllLoadedWindowForms(true);
  // Loaded forms can be hidden; those are dropped here, and the order of the rest is kept.
  std::erase_if(forms, [](Zun::IWindowForm* f) { return !f->Handle().activeInHierarchy(); });
  return forms;
}

// Cuts one suffix only, and the result points into the caller's string.
std::string_view withoutClone(std::string_view name) {
  constexpr std::string_view kClone = "(Clone)";
  if (name.ends_with(kClone)) name.remove_suffix(kClone.size());
  return name;
}

/// Pre-order walk of the active nodes, leaving out the subtrees of `skip`; `visit` returns true to
/// stop.
template <class F>
bool walk(kiosa::SceneObject& node, const std::vector<kiosa::SceneObject*>& skip, F& visit) {
  // An inactive node ends the walk for its whole subtree, as does one in `skip`.
  if (!node.activeInHierarchy() || std::find(skip.begin(), skip.end(), &node) != skip.end()) return false;
  if (visit(node)) return true;
  for (int i = 0; i < node.childCount(); ++i)
    if (walk(*node.child(i), skip, visit)) return true;
  return false;
}

/// The centre of a rectangle, if a person could tap it: inside the screen.
std::optional<kiosa::Vec2> tapPointOf(const kiosa::ui::RectTransform& rect, const InputTarget& target,
                                      kiosa::Player& player, std::string& problem) {
  const kiosa::Vec2 c = kiosa::ui::screenRectOf(rect, nullptr).center();
  const kiosa::ScreenInfo& screen = player.screen();
  // The upper bounds are exclusive: on a screen 1280 wide, a centre at x 1280 is already outside.
  // Only the centre counts, so a rectangle partly off the screen may still pass.
  if (c.x >= 0 && c.y >= 0 && c.x < float(screen.width) && c.y < float(screen.height)) return c;
  problem = "target off the screen: " + target.token;
  return std::nullopt;
}

std::optional<kiosa::Vec2> centreOf(const kiosa::SceneObject& node, const InputTarget& target,
                                    kiosa::Player& player, std::string& problem) {
  if (const auto* rect = node.getComponent<kiosa::ui::RectTransform>()) return tapPointOf(*rect, target, player, problem);
  problem = "node " + node.name() + " has no screen rectangle";
  return std::nullopt;
}

std::optional<kiosa::Vec2> findNode(const InputTarget& target, kiosa::Player& player, std::string& problem) {
  if (kiosa::SceneObject* found = findShownNode(target.name, target.index, player))
    return centreOf(*found, target, player, problem);
  problem = "target not found: " + target.token;
  return std::nullopt;
}

std::optional<kiosa::Vec2> findText(const InputTarget& target, kiosa::Player& player, std::string& problem) {
  const std::vector<DrawnText> texts = drawnTexts(player);
  int remaining = target.index;
  // Later commands are drawn over earlier ones, so reading backwards meets the topmost text first.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    // The count drops only on a matching text, since || stops early otherwise. For index 2 the
    // first match leaves 1 and is passed over, and the second leaves 0 and is taken.
    if (kiosa::ui::stripRichText(it->shown) != target.name || --remaining > 0) continue;
    if (const kiosa::ui::RectTransform* rect = it->text->rectTransform()) return tapPointOf(*rect, target, player, problem);
  }
  problem = "target not found: " + target.token;
  return std::nullopt;
}

}  // namespace

bool windowModuleLive() { return liveWindowModule() != nullptr; }

kiosa::SceneObject* findShownNode(std::string_view name, int index, kiosa::Player& player) {
  int remaining = index;
  kiosa::SceneObject* found = nullptr;
  auto visit = [&](kiosa::SceneObject& node) {
    // `remaining` is shared by all the walks below, so matches are counted on from one window to
    // the next and then into the scenes: with one match in a window, index 2 is the first one
    // after it.
    if (withoutClone(node.name()) != name || --remaining > 0) return false;
    found = &node;
    return true;
  };
  std::vector<kiosa::SceneObject*> windowRoots;
  for (Zun::IWindowForm* form : openWindows()) windowRoots.push_back(&form->Handle());
  for (kiosa::SceneObject* root : windowRoots)
    if (walk(*root, {}, visit)) return found;
  // Then everything outside the windows, the persistent scene first.
  kiosa::World& world = player.world();
  for (kiosa::Scene* scene : {&world.persistentScene(), &world.activeScene()})
    for (const auto& root : scene->roots())
      if (walk(*root, windowRoots, visit)) return found;
  return nullptr;
}

// Takes the first match in pre-order, and `root` itself can be that match. Nothing is found when
// `root` is inactive.
kiosa::SceneObject* findShownNodeIn(kiosa::SceneObject& root, std::string_view name) {
  kiosa::SceneObject* found = nullptr;
  auto visit = [&](kiosa::SceneObject& node) {
    if (withoutClone(node.name()) != name) return false;
    found = &node;
    return true;
  };
  walk(root, {}, visit);
  return found;
}

std::string topmostWindowName() {
  const std::vector<Zun::IWindowForm*> forms = openWindows();
  // The list begins with the topmost window, so its front is the answer.
  return forms.empty() ? std::string() : windowName(*forms.front());
}

kiosa::SceneObject* openWindowRoot(std::string_view name) {
  // If several open windows share the name, the topmost one is returned.
  for (Zun::IWindowForm* form : openWindows())
    if (windowName(*form) == name) return &form->Handle();
  return nullptr;
}

std::vector<std::string> openWindowNames() {
  std::vector<Zun::IWindowForm*> forms = openWindows();
  // openWindows() is ordered by group, so the serial ids are needed to get back to the order of
  // opening.
  std::stable_sort(forms.begin(), forms.end(),
                   [](const Zun::IWindowForm* a, const Zun::IWindowForm* b) { return a->SerialId() < b->SerialId(); });
  std::vector<std::string> names;
  for (const Zun::IWindowForm* form : forms) names.push_back(windowName(*form));
  return names;
}

std::vector<DrawnText> drawnTexts(kiosa::Player& player) {
  kiosa::ui::DrawList list;
  kiosa::ui::buildDrawList(player.system<kiosa::ui::UiSystem>(), list);
  std::vector<DrawnText> out;
  kiosa::ObjectId previous;
  for (const kiosa::ui::DrawCommand& command : list.commands()) {
    // One text can give several commands. Those that follow each other with the same source count
    // as one text, or the index of a target would depend on how the text was split up.
    if (command.kind != kiosa::ui::DrawKind::Text || command.source == previous) continue;
    previous = command.source;
    // The entries hold plain pointers to the live components, so use them before any of these can
    // be destroyed.
    if (const auto* text = dynamic_cast<const kiosa::ui::Text*>(kiosa::ObjectTable::resolve(command.source)))
      out.push_back({text, text->text()});
  }
  return out;
}

std::optional<kiosa::Vec2> resolveTarget(const InputTarget& target, kiosa::Player& player, std::string& problem) {
  switch (target.kind) {
    case InputTarget::Kind::Point:
      // Scripts measure y from the top and the screen from the bottom: y 100 on a screen 720 high
      // becomes 620. The point is not checked against the screen's edges.
      return kiosa::Vec2{target.point.x, float(player.screen().height) - target.point.y};
    case InputTarget::Kind::Node:
      return findNode(target, player, problem);
    case InputTarget::Kind::Text:
      return findText(target, player, problem);
    case InputTarget::Kind::Form:
      // The resolver is looked up again on each call, as the table may have changed since the
      // token was parsed.
      if (TargetFormResolver resolve = TargetForms::find(target.name)) return resolve(target.args, problem);
      problem = "unknown target form " + target.name + ":";
      return std::nullopt;
  }
  return std::nullopt;
}
