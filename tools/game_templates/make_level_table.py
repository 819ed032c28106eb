#!/usr/bin/env python3
"""make_level_table.py ASSETS_DIR: writes the level table ASSETS_DIR/config/table/tblevel.json from
the rows below. Run by hand after tuning; the file is committed.

Tuning lives in LEVELS, one line per level:
  crowd        enemies in each wave's crowd (every wave of the level's map has this many)
  hp           a crowd member's hit points, drawn from [lo, hi) (hi excluded)
  boss         the hit points of the boss that replaces the last wave's crowd (0: no boss)
  reward       gold of a win
  cannon       the shop id of a gun the level hands out in its reward box (0: none)
Levels 1-8 stand on maps 1-8; from level 9 on the map comes from the bag, so map_id is "".
The number of waves is the map's (2-4 wave points, see make_level_templates.py).

The first level is played by every new player straight away, with an empty board and gun 1
(hurt 10): its crowd dies to one bullet each."""

import json
import os
import sys

FIRST_BAG_LEVEL = 9

LEVELS = [
    # crowd, (hp lo, hp hi), boss, reward, cannon
    (3, (3, 9), 0, 200, 0),          # 1
    (5, (6, 11), 0, 300, 0),         # 2
    (6, (8, 16), 0, 400, 0),         # 3
    (8, (10, 20), 0, 500, 2),        # 4
    (8, (12, 22), 150, 700, 0),      # 5   boss
    (10, (14, 25), 0, 750, 0),       # 6
    (12, (16, 28), 0, 850, 0),       # 7
    (14, (18, 30), 0, 950, 0),       # 8
    (16, (22, 36), 0, 1050, 3),      # 9
    (18, (26, 42), 600, 1400, 0),    # 10  boss
    (20, (30, 48), 0, 1300, 0),      # 11
    (23, (34, 54), 0, 1400, 0),      # 12
    (26, (38, 60), 0, 1500, 0),      # 13
    (29, (42, 66), 0, 1600, 5),      # 14
    (32, (46, 72), 1500, 2100, 0),   # 15  boss
    (35, (50, 80), 0, 1900, 0),      # 16
    (39, (55, 88), 0, 2000, 0),      # 17
    (43, (60, 96), 0, 2100, 0),      # 18
    (48, (66, 104), 0, 2200, 7),     # 19
    (54, (72, 112), 3000, 2900, 0),  # 20  boss
    (60, (80, 120), 4000, 3200, 0),  # 21  boss, the last row: endless levels play it
]


def rows():
    out = []
    for index, (crowd, (lo, hi), boss, reward, cannon) in enumerate(LEVELS):
        level = index + 1
        out.append({
            "id": level,
            "name": "level %d" % level,
            "hard": boss > 0,
            "reward": reward,
            "reward_cannon": cannon,
            "role_count": crowd,
            "role_hp": [lo, hi],
            "map_id": str(level) if level < FIRST_BAG_LEVEL else "",
            "boss_hp": boss,
        })
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    path = os.path.join(assets, "config/table/tblevel.json")
    lines = [json.dumps(row, ensure_ascii=False) for row in rows()]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n  " + ",\n  ".join(lines) + "\n]\n")
    print("make_level_table: wrote %s (%d levels)" % (path, len(lines)))


if __name__ == "__main__":
    main()
