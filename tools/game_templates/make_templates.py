#!/usr/bin/env python3
"""make_templates.py ASSETS_DIR: writes the merge panel's templates (the twelve blocks, the home
window "LayerMain" and the free-block window "LayerBlockFree") under ASSETS_DIR/prefab/. Run by
hand after changing the layout; the files are committed."""

import json
import os
import sys

CELL = 80
# Board origin: the centre of the bottom-left cell, in the board container's space.
START = (-280, -240)


class Nodes:
    """Hands out file-local node ids."""

    def __init__(self):
        self.next = 1

    def node(self, name, rect, components=(), children=(), active=True):
        node = {"id": self.next, "name": name, "layer": "UI"}
        self.next += 1
        if not active:
            node["active"] = False
        node["rect"] = rect
        node["components"] = list(components)
        node["children"] = list(children)
        return node


def centred(x, y, w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretched():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite=None, color=(1, 1, 1, 1), raycast=True):
    c = {"type": "kiosa.ui.Image", "props": {"color": list(color), "raycastTarget": raycast}}
    if sprite:
        c["assets"] = {"sprite": {"path": sprite, "kind": "Sprite"}}
    return c


def text(value, size, color=(1, 1, 1, 1)):
    return {"type": "kiosa.ui.Text",
            "props": {"text": value, "fontSize": size, "alignment": 4, "color": list(color), "raycastTarget": False}}


# ---- blocks ----

def shape(level):
    if level <= 3:
        return [[0, 0, 0]]
    if level <= 6:
        return [[0, 0, 0], [CELL, 0, 0]]
    if level <= 9:
        return [[0, 0, 0], [CELL, 0, 0], [0, CELL, 0]]
    return [[0, 0, 0], [CELL, 0, 0], [0, CELL, 0], [CELL, CELL, 0]]


def block(level):
    cells = shape(level)
    width = max(c[0] for c in cells) + CELL
    height = max(c[1] for c in cells) + CELL
    # The visual's centre, from the anchor cell's centre (the block's own position).
    cx, cy = (width - CELL) / 2, (height - CELL) / 2
    scale = 1.5 if len(cells) == 1 else 0.95
    n = Nodes()
    root = n.node("prefab_block%d" % level, centred(0, 0, CELL, CELL), [
        {"type": "prefab_block", "props": {
            "id": level, "list_sub": cells, "createScale": scale,
            "create_offect": [-cx * scale, -cy * scale, 0]}}])
    root["children"].append(n.node("img_block", centred(cx, cy, width, height),
                                   [image("sprite/block/block_%d" % level)]))
    return {"root": root}


# ---- home window ----

# Area id -> (state, cost): state 0 gold, 1 rewarded video, 2 opened at a level.
AREAS = {1: (2, 20), 2: (0, 600), 3: (0, 1200), 4: (0, 2400), 5: (0, 300), 6: (0, 800), 7: (0, 1500),
         8: (2, 10), 9: (0, 3000)}
# Top-left cell (table row from the top, column) of each area.
AREA_CELLS = {1: (0, 0), 2: (0, 2), 3: (0, 4), 4: (0, 6), 5: (2, 2), 6: (2, 4), 7: (2, 6), 8: (4, 4), 9: (4, 6)}


def unlock_button(n, area):
    state, cost = AREAS[area]
    row, col = AREA_CELLS[area]
    x = START[0] + CELL * col + CELL / 2
    y = START[1] + CELL * (6 - row) - CELL / 2
    label = n.node("txt_cost", centred(0, -46, 150, 44), [text("", 30, (1, 0.92, 0.55, 1))])
    return n.node("unlock_area%d" % area, centred(x, y, 2 * CELL, 2 * CELL), [
        image("sprite/game/lock"),
        {"type": "unlock_moneyOrAd", "props": {"id": area, "state": state, "iCost": cost}},
    ], [label])


def caption(n, name, x):
    label = n.node(name, centred(0, 0, 170, 56), [text("", 26)])
    return n.node("bg_" + name, centred(x, 0, 170, 60), [image("sprite/game/caption", raycast=False)], [label])


def effect(n, name, frames):
    return n.node(name, centred(0, 0, 200, 200), [
        image(frames[0], raycast=False),
        {"type": "Zun.FrameAnim", "props": {"iFrameOneCount": 4},
         "assets": {"_lSprite": [{"path": f, "kind": "Sprite"} for f in frames]}},
    ], active=False)


def layer_main():
    n = Nodes()
    root = n.node("LayerMain", stretched(), [
        {"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 0, "overrideSorting": True}},
        {"type": "kiosa.ui.CanvasGroup", "props": {"alpha": 1}},
        {"type": "MyLayerMain"},
    ])
    root["children"].append(n.node("bg", stretched(), [image(color=(0.42, 0.62, 0.92, 1), raycast=False)]))
    root["children"].append(n.node("bg_bottom", {"anchorMin": [0, 0], "anchorMax": [1, 0.42], "sizeDelta": [0, 0]},
                                   [image(color=(0.30, 0.40, 0.72, 1), raycast=False)]))

    captions = n.node("node_caption", centred(0, 640, 720, 60), [],
                      [caption(n, "txt_power", -270), caption(n, "txt_bullet", -90),
                       caption(n, "txt_speed", 90), caption(n, "txt_income", 270)])
    tray = n.node("img_board", centred(0, 230, 664, 584), [image("sprite/game/board", raycast=False)])
    content = n.node("content_block", centred(0, 230, 640, 560))
    unlocks = n.node("node_unlock", centred(0, 230, 640, 560), [], [unlock_button(n, a) for a in sorted(AREAS)])
    slots = [n.node(name, centred(x, -190, 180, 180), [image("sprite/game/slot", raycast=False)])
             for name, x in (("image_create", -220), ("image_create1", 0), ("image_create2", 220))]
    slot_row = n.node("node_slots", centred(0, 0, 720, 200), [], slots)
    effects = [effect(n, "effect_node_create", ["sprite/game/effect_create_%d" % f for f in range(4)]),
               effect(n, "effect_node_merge", ["sprite/game/effect_merge_%d" % f for f in range(4)])]
    merge = n.node("node_merge_content", stretched(), [], [captions, tray, content, unlocks, slot_row] + effects)
    # The panel's fields are bound to the nodes of their names when it wakes.
    merge["components"].append({"type": "node_merge"})
    root["children"].append(merge)

    price = n.node("txt_create_block", centred(24, 6, 150, 60), [text("", 40)])
    coin = n.node("image_create_block", centred(-70, 6, 56, 56), [image("sprite/gold", raycast=False)])
    ad = n.node("txt_create_block_ad", centred(0, 6, 220, 60), [text("AD", 40)], active=False)
    buy = n.node("btn_create_block", centred(-150, -560, 260, 104), [
        image("sprite/game/btn_green"),
        {"type": "btn_create_block"},
    ], [price, coin, ad])
    start = n.node("btn_start", centred(150, -560, 260, 104), [image("sprite/game/btn_orange"), {"type": "kiosa.ui.Button"}],
                   [n.node("txt_start", centred(0, 6, 240, 60), [text("START", 40)])])
    bottom = n.node("node_bottom", centred(0, 0, 720, 120), [], [buy, start])
    root["children"].append(bottom)

    offered = n.node("image_freeBlock", centred(0, 0, 100, 100), [image(raycast=False)])
    free = n.node("btn_getFreeBlock", centred(290, -390, 140, 140), [
        image("sprite/game/slot"),
        {"type": "btn_getFreeBlock", "props": {"shake_time": 3}},
        {"type": "kiosa.TweenAnimation", "props": {"animationType": 3, "endValue": [0, 0, 14], "duration": 0.8, "vibrato": 6}},
    ], [offered, n.node("txt_free", centred(0, -58, 140, 36), [text("FREE", 28, (1, 0.92, 0.4, 1))])])
    root["children"].append(free)
    return {"root": root}


def layer_block_free():
    n = Nodes()
    icon = n.node("img_icon", centred(0, 40, 200, 200), [image(raycast=False)])
    panel = n.node("Panel", centred(0, 0, 560, 620), [image("sprite/game/window_panel")], [
        n.node("txt_title", centred(0, 250, 500, 70), [text("FREE", 48, (1, 0.92, 0.4, 1))]),
        icon,
        n.node("btn_adFree", centred(0, -150, 220, 88), [image("sprite/game/btn_green"), {"type": "kiosa.ui.Button"}],
               [n.node("txt_adFree", centred(0, 4, 200, 60), [text("Get", 36)])]),
        n.node("btn_thanks", centred(0, -250, 220, 88), [image("sprite/game/btn_blue"), {"type": "kiosa.ui.Button"}],
               [n.node("txt_thanks", centred(0, 4, 200, 60), [text("No thanks", 30)])]),
    ])
    root = n.node("LayerBlockFree", stretched(), [
        {"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 0, "overrideSorting": True}},
        {"type": "kiosa.ui.CanvasGroup", "props": {"alpha": 1}},
        {"type": "MyLayerBlockFree", "props": {"bFadeAlpha": True}},
    ], [panel])
    return {"root": root}


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent="\t", ensure_ascii=False)
        f.write("\n")
    print("make_templates: wrote", path)


def main():
    if len(sys.argv) != 2:
        print("usage: make_templates.py ASSETS_DIR", file=sys.stderr)
        return 2
    assets = sys.argv[1]
    for level in range(1, 13):
        write(os.path.join(assets, "prefab/block/prefab_block%d.prefab.json" % level), block(level))
    write(os.path.join(assets, "prefab/game/LayerMain.prefab.json"), layer_main())
    write(os.path.join(assets, "prefab/game/LayerBlockFree.prefab.json"), layer_block_free())
    return 0


if __name__ == "__main__":
    sys.exit(main())
