#pragma once
// The result of a placement test: whether a block's shape fits, and where its anchor snaps.

#include "engine/core/math.h"

class merge_info {
 public:
  /// Column of the shape's first cell.
  int posX = 0;
  /// Row of that cell, counted from the bottom.
  int posY = 0;
  /// The shape fits.
  bool bPlace = false;
  /// The snapped local position of the block (z always 0).
  kiosa::Vec3 place_pos;

  static merge_info create(bool place, const kiosa::Vec3& pos, int pox, int poy) {
    merge_info info;
    info.bPlace = place;
    info.place_pos = pos;
    info.posX = pox;
    info.posY = poy;
    return info;
  }
};
