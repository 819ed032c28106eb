#pragma once
// The spawn data of one enemy: where it stands under its wave's spawn point, its body, hit
// points, crowd colour and whether it is the boss.

#include "engine/core/math.h"

struct player_info {
  /// Local position under the spawn point.
  kiosa::Vec3 create_pos;
  /// Body id, 1 to 5.
  int id = 1;
  double hp = 0;
  /// Index of the crowd colour in map_manager::List_role_mat.
  int mat_index = 0;
  bool bBoss = false;

  static player_info create(kiosa::Vec3 create_pos, int id, double hp, int mat_index, bool bBoss) {
    return player_info{create_pos, id, hp, mat_index, bBoss};
  }
};
