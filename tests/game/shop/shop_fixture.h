#pragma once
// The game at home over the packaged content (HomeTest), with the skin shop, its cells and the
// weapon trial's windows at hand, the analytics tally and the toasts readable.

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/state/config_game.h"
#include "game/windows/my_layer_new_item.h"
#include "game/windows/my_layer_shop.h"
#include "game/windows/my_layer_weapon_trial.h"
#include "game/windows/my_layer_weapond_free.h"
#include "game/windows/template_shop_render.h"
#include "kernel/storage/i_local_storage_common.h"
#include "tests/game/home/home_fixture.h"

namespace game_test {

class ShopTest : public HomeTest {
 protected:
  template <class W>
  static W* Shown(const std::string& name) {
    if (!Zun::zun::bInitComplete()) return nullptr;
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow(name);
    return form ? dynamic_cast<W*>(form->Logic()) : nullptr;
  }
  static MyLayerShop* Shop() { return Shown<MyLayerShop>("LayerShop"); }

  /// Home (tutorial done), then the shop from its button, stepped until its cells are drawn; the
  /// player has reached `unlock` (rows 2 to 4 need levels 2 to 6).
  MyLayerShop& OpenShop(int unlock = 20) {
    if (!Home()) {
      Prepare();
      OpenHome();
      WatchToasts();
    }
    config_local::instance().unlock_level = unlock;
    Home()->onClick_btn_shop();
    for (int i = 0; i < 60 && !(Shop() && AllCellsShown()); ++i) Frames(1);
    Frames(3);
    EXPECT_NE(Shop(), nullptr);
    return *Shop();
  }
  bool AllCellsShown() {
    return static_cast<int>(Cells(*Shop()->Screen0).size() + Cells(*Shop()->Screen1).size()) == config_game::instance().cannon_count;
  }
  /// The shown cells of a page, in their order there.
  static std::vector<template_shop_render*> Cells(kiosa::Transform& page) {
    std::vector<template_shop_render*> cells;
    for (const auto& child : page.gameObject().children())
      if (auto* cell = child->getComponent<template_shop_render>(); cell && child->activeSelf() && cell->table) cells.push_back(cell);
    return cells;
  }
  static std::vector<int> Ids(kiosa::Transform& page) {
    std::vector<int> ids;
    for (template_shop_render* cell : Cells(page)) ids.push_back(cell->table->id);
    return ids;
  }
  template_shop_render& Cell(int id) {
    for (kiosa::Transform* page : {Shop()->Screen0.get(), Shop()->Screen1.get()})
      for (template_shop_render* cell : Cells(*page))
        if (cell->table->id == id) return *cell;
    throw std::runtime_error("no cell for row " + std::to_string(id));
  }
  /// A tap on a cell, and the frames its queued selection takes.
  void Tap(template_shop_render& cell) {
    cell.onClick();
    Frames(2);
  }
  /// A press of a window's button (past the click cool-down of the one before).
  void Press(Zun::BaseNode& window, const std::string& name) {
    kiosa::SceneObject* node = window.Find(name, false);
    ASSERT_NE(node, nullptr) << name;
    node->getComponent<kiosa::ui::Button>()->press();
    Seconds(0.4f);
  }
  /// The sprite an image shows; "" for none.
  static std::string SpriteOf(const kiosa::ui::Image& image) {
    return image.sprite() ? image.sprite()->name() : std::string();
  }
  /// The analytics tally of the editor (event id -> label -> count), as stored.
  static std::string Tally() {
    return Zun::zun::localStorage()->GetObject<std::string>("simulationMap", std::string(), false);
  }
  /// The window was asked for: it opened, or its row is missing from this content's table.
  bool Asked(const std::string& name) {
    return WindowOpen(name) || ErrorLogged("ShowWindow sWinName:" + name + " No Tableinfo");
  }
  /// The stored text of config_local.
  static std::string StoredLocal() { return Zun::zun::localStorage()->GetObject<std::string>("config_local", std::string(), false); }
};

}  // namespace game_test
