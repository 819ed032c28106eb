#pragma once
// The level manager: the one scripted node of the game scene holding what the home screen and a
// level share (the running flag, ammo counters, the level's row, containers, enemy bodies and
// colours, the home screen's backdrops, three shuffle bags and the merge board's origin), and
// the board's placement methods. Every other part of the game reaches it through instance().

#include <memory>
#include <string>
#include <vector>

#include "content/config/level_table.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/board/board_cells.h"
#include "game/board/merge_info.h"
#include "ui/node/base_node.h"

class map_manager : public Zun::BaseNode {
 public:
  /// The manager, set when it wakes; nullptr before that and after it is destroyed.
  static map_manager* instance() { return Instance().get(); }
  /// Forgets the manager (fixtures).
  static void ResetInstance() { Instance() = {}; }

  /// Enemy body templates; body id n (1 to 5) uses entry n - 1.
  std::vector<kiosa::Handle<kiosa::SceneObject>> list_human;
  /// Parent of bullets, muzzle flashes and hit effects.
  kiosa::Handle<kiosa::SceneObject> bullet_content;
  /// Parent of dead enemies.
  kiosa::Handle<kiosa::SceneObject> player_content_die;
  /// Enemy body colours: all but the last are live crowd colours, the last is the dead body's.
  std::vector<kiosa::Color> List_role_mat;
  /// Backdrop cube colours of the home screen.
  std::vector<kiosa::Color> List_cube_color;
  /// Fog colours, same index as the cube colour.
  std::vector<kiosa::Color> List_skybox_color;
  /// Sky texture names, same index.
  std::vector<std::string> List_skybox_mat;
  /// The backdrop cube's renderer, whose colour the home screen sets.
  kiosa::Handle<kiosa::render::MeshRenderer> cube_mat;
  /// An interstitial is due.
  bool bShowInvervalAd = false;
  /// The main camera, taken when the manager wakes.
  kiosa::Handle<kiosa::Camera> cam;
  /// The level is running.
  bool bGameing = false;
  /// Shop row selected in the skin shop; 0 when none.
  int shop_select_id = 0;
  /// Row of the level being played.
  std::shared_ptr<Zun::cfg::LevelTable> levelTable;
  /// Ammo capacity of the level, ammo left, and whether a reload is running.
  int bullet_max_count = 0;
  int cur_bullet_count = 0;
  bool bLoading_bullet = false;
  /// Shuffle bags of map ids, crowd colour indices and backdrop indices.
  std::vector<int> list_map_index;
  std::vector<int> list_role_index;
  std::vector<int> list_skybox_index;
  /// Origin of the merge board: the centre of its bottom-left cell.
  kiosa::Vec3 start_pos{-280, -240, 0};
  /// Gate of the board save (clear while saved blocks are restored).
  bool bSaveBlockInfo = false;

  /// Draws from the bags: map ids 1..floor_count, crowd colours 0..count - 2 (never the dead
  /// body's), backdrops 0..count - 1. A bag yields each value once before any repeats.
  int GetMap_id();
  int GetIndexRoleMat();
  int GetIndexSkybox();

  /// Shows the map of the current level (config_local::cur_level) under the manager: its row's
  /// map_id on a table level below config_game::suiji_map_level, else a map from the bag. False,
  /// after one Error naming what is missing, when the level has no row or the map no template;
  /// nothing else changes then.
  bool create_level(bool newLevel);

  /// Tests whether a block of level curId with the shape cur_list_pos fits at cur_pos, and where
  /// it snaps to; changes nothing.
  merge_info placeBlock(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int curId) const;
  /// Writes curId into the shape's cells and, while bSaveBlockInfo is set, records and saves the
  /// block in block_info.
  bool updateBlockInfo(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int curId);
  /// Frees the shape's cells and forgets (and saves) the block in block_info.
  bool removeBlockInfo(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int curId);

  /// The price of the next block bought with gold: 100 + 10 per block bought so far.
  double GetBuyBlockCost() const;
  /// Counts a block bought with gold and saves the progress.
  void BuyBlockCostSucess();

  void ZunAwake() override;
  void ZunOnDestroy() override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  static kiosa::Handle<map_manager>& Instance() {
    static kiosa::Handle<map_manager> manager;
    return manager;
  }
};
