#!/usr/bin/env python3
"""make_templates.py ASSETS_DIR: writes the game's templates (the twelve blocks, the home window
"LayerMain" with the service widgets it carries, the free-block window "LayerBlockFree", the
achievements window and its row, the settings dialog, the level window "LayerGame", the two
settlement pop-ups "LayerSettleWin" and "LayerSettleLose", the skin shop and its cell, the
new-gun pop-up, the weapon trial and the keep-the-gun offer) under ASSETS_DIR/prefab/. Run by hand after
changing a layout; the files are committed."""

import json
import os
import sys

ASSETS = "assets"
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
    label = n.node(name, centred(0, 0, 160, 56), [text("", 26)])
    return n.node("bg_" + name, centred(x, 0, 160, 60), [image("sprite/game/caption", raycast=False)], [label])


def effect(n, name, frames):
    return n.node(name, centred(0, 0, 200, 200), [
        image(frames[0], raycast=False),
        {"type": "Zun.FrameAnim", "props": {"iFrameOneCount": 4},
         "assets": {"_lSprite": [{"path": f, "kind": "Sprite"} for f in frames]}},
    ], active=False)


def transform(position=(0, 0, 0), euler=(0, 0, 0), scale=(1, 1, 1)):
    return {"position": list(position), "euler": list(euler), "scale": list(scale)}


def mesh_node(n, name, mesh, colour, position, scale, euler=(0, 0, 0)):
    node = {"id": n.next, "name": name, "layer": "UI", "transform": transform(position, euler, scale),
            "components": [{"type": "kiosa.render.MeshFilter", "props": {"mesh": mesh}},
                           {"type": "kiosa.render.MeshRenderer", "props": {"color": list(colour) + [1]}}],
            "children": []}
    n.next += 1
    return node


# Gun skin -> (body colour, trim colour, barrel length, barrels, scope, body length).
GUNS = {
    1: ((0.55, 0.58, 0.62), (0.25, 0.27, 0.30), 110, 1, False, 150),
    2: ((0.85, 0.30, 0.25), (0.30, 0.12, 0.10), 130, 1, True, 160),
    3: ((0.30, 0.62, 0.35), (0.15, 0.30, 0.16), 100, 2, False, 170),
    4: ((0.95, 0.75, 0.20), (0.45, 0.32, 0.08), 150, 1, True, 150),
    5: ((0.30, 0.45, 0.90), (0.12, 0.18, 0.40), 120, 2, True, 180),
    6: ((0.70, 0.35, 0.85), (0.32, 0.14, 0.40), 160, 1, False, 170),
    7: ((0.20, 0.80, 0.85), (0.08, 0.35, 0.40), 140, 3, False, 190),
    8: ((0.92, 0.50, 0.18), (0.40, 0.20, 0.06), 170, 2, True, 190),
    9: ((0.95, 0.95, 0.98), (0.85, 0.70, 0.20), 180, 3, True, 200),
}


def gun_model(n, skin):
    body, trim, barrel, barrels, scope, length = GUNS[skin]
    parts = [
        mesh_node(n, "body", "Cube", body, (0, 0, 0), (length, 46, 40)),
        mesh_node(n, "grip", "Cube", trim, (-length * 0.3, -44, 0), (30, 64, 30), (0, 0, -15)),
        mesh_node(n, "stock", "Cube", trim, (-length * 0.5 - 30, -6, 0), (60, 34, 30)),
    ]
    for b in range(barrels):
        offset = (b - (barrels - 1) / 2) * 18
        parts.append(mesh_node(n, "barrel%d" % (b + 1), "Cylinder", trim,
                               (length / 2 + barrel / 2, 10, offset), (14, barrel / 2, 14), (0, 0, 90)))
    if scope:
        parts.append(mesh_node(n, "scope", "Cylinder", trim, (10, 36, 0), (18, 30, 18), (0, 0, 90)))
    node = {"id": n.next, "name": "gun00%d" % skin, "layer": "UI", "transform": transform(),
            "components": [], "children": parts}
    n.next += 1
    if skin != 1:
        node["active"] = False
    return node


def showcase(n, position=(0, 520, 0), scale=1.1):
    skins = {"id": n.next, "name": "node_gun_skin", "layer": "UI", "transform": transform(),
             "components": [], "children": []}
    n.next += 1
    skins["children"] = [gun_model(n, skin) for skin in range(1, 10)]
    # The authored turn: a full turn about the vertical axis every six seconds, for ever.
    turn = {"type": "kiosa.TweenAnimation", "props": {
        "animationType": 1, "endValue": [0, 360, 0], "duration": 6, "easeType": 0, "loops": -1, "loopType": 0}}
    gun = {"id": n.next, "name": "node_gun", "layer": "UI", "transform": transform(), "components": [turn],
           "children": [skins]}
    n.next += 1
    # Tilted towards the viewer so the top of the gun shows while it turns.
    holder = {"id": n.next, "name": "node_showcase", "layer": "UI",
              "transform": transform(position, (-18, 0, 0), (scale, scale, scale)), "components": [], "children": [gun]}
    n.next += 1
    return holder


def side_button(n, name, icon, label, x, y, children=()):
    return n.node(name, centred(x, y, 120, 120), [image("sprite/game/btn_round"), {"type": "kiosa.ui.Button"}],
                  [n.node("img_" + name + "_icon", centred(0, 8, 84, 84), [image(icon, raycast=False)]),
                   n.node("txt_" + name, centred(0, -50, 150, 36), language_text(label, 26))] + list(children))


def language_text(key, size, color=(1, 1, 1, 1)):
    """A text showing the language text of `key` (the authored text is the key)."""
    return [text(key, size, color), {"type": "Zun.LanguageComp"}]


def guide_hand(n):
    # The finger tip sits on the node's origin; the child bobs towards it.
    bob = {"type": "kiosa.TweenAnimation", "props": {
        "animationType": 0, "endValue": [12, -18, 0], "duration": 0.45, "easeType": 2, "loops": -1, "loopType": 1,
        "isRelative": True, "isIndependentUpdate": True}}
    hand = n.node("img_hand", centred(0, 0, 120, 120), [bob], [
        n.node("img_hand_sprite", centred(40, -52, 120, 120), [image("sprite/game/hand", raycast=False)])])
    return n.node("node_guide", centred(0, 0, 120, 120), [], [hand], active=False)


def window_root(n, name, window_class, children=(), props=None):
    """A window's root: its own sorting canvas, a canvas group and the window class."""
    logic = {"type": window_class}
    if props:
        logic["props"] = props
    return n.node(name, stretched(), [
        {"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 0, "overrideSorting": True}},
        {"type": "kiosa.ui.CanvasGroup", "props": {"alpha": 1}},
        logic,
    ], list(children))


def layer_main():
    n = Nodes()
    root = window_root(n, "LayerMain", "MyLayerMain")
    # The upper part shows the scene's backdrop (sky and cube); the board stands on a panel.
    root["children"].append(n.node("bg_bottom", {"anchorMin": [0, 0], "anchorMax": [1, 0.745], "sizeDelta": [0, 0]},
                                   [image(color=(0.30, 0.40, 0.72, 1), raycast=False)]))
    root["children"].append(n.node("node_stage", centred(0, 520, 420, 260)))
    root["children"].append(n.node("node_gun_effect", centred(0, 520, 420, 260),
                                   [image("sprite/game/gun_glow", raycast=False)]))
    root["children"].append(showcase(n))
    root["children"].append(n.node("txt_level", centred(0, 690, 400, 70), [text("", 52, (1, 1, 1, 1))]))

    captions = n.node("node_caption", centred(0, 352, 720, 60), [],
                      [caption(n, "txt_power", -252), caption(n, "txt_bullet", -84),
                       caption(n, "txt_speed", 84), caption(n, "txt_income", 252)])
    tray = n.node("img_board", centred(0, 0, 664, 584), [image("sprite/game/board", raycast=False)])
    content = n.node("content_block", centred(0, 0, 640, 560))
    unlocks = n.node("node_unlock", centred(0, 0, 640, 560), [], [unlock_button(n, a) for a in sorted(AREAS)])
    slots = [n.node(name, centred(x, -410, 180, 180), [image("sprite/game/slot", raycast=False)])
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
    buy = n.node("btn_create_block", centred(-150, -600, 260, 104), [
        image("sprite/game/btn_green"),
        {"type": "btn_create_block"},
    ], [price, coin, ad])
    start = n.node("btn_start", centred(150, -600, 260, 104), [image("sprite/game/btn_orange"), {"type": "kiosa.ui.Button"}],
                   [n.node("txt_start", centred(0, 6, 240, 60), [text("START", 40)])])
    bottom = n.node("node_bottom", centred(0, 0, 720, 120), [], [buy, start])
    root["children"].append(bottom)

    offered = n.node("image_freeBlock", centred(0, 0, 100, 100), [image(raycast=False)])
    free = n.node("btn_getFreeBlock", centred(385, -410, 130, 130), [
        image("sprite/game/slot"),
        {"type": "btn_getFreeBlock", "props": {"shake_time": 3}},
        {"type": "kiosa.TweenAnimation", "props": {"animationType": 3, "endValue": [0, 0, 14], "duration": 0.8, "vibrato": 6}},
    ], [offered, n.node("txt_free", centred(0, -58, 140, 36), [text("FREE", 28, (1, 0.92, 0.4, 1))])])
    root["children"].append(free)

    red_dot = n.node("img_red_achieve", centred(44, 44, 34, 34), [image("sprite/game/red_dot", raycast=False)], active=False)
    root["children"].append(side_button(n, "btn_shop", "sprite/game/icon_shop", "Shop", 385, 600))
    root["children"].append(side_button(n, "btn_achieve", "sprite/game/icon_achieve", "Achievement", 385, 450, [red_dot]))
    for widget in embedded_widgets(n):
        root["children"].append(widget)
    root["children"].append(guide_hand(n))
    return {"root": root}


# Service widgets carried by the home window: (template under prefab/module/services, position).
WIDGETS = (("LayoutCoinAndDiamond", (0, 770)), ("LayoutMainSDK", (-400, 580)))


def renumber(n, node, ids):
    """A copy of a template's node tree with fresh ids from `n`; `ids` maps the old ids to the new."""
    copy = dict(node)
    if "id" in node:
        ids[node["id"]] = n.next
    copy["id"] = n.next
    n.next += 1
    copy["children"] = [renumber(n, child, ids) for child in node.get("children", [])]
    return copy


def remap_refs(node, ids):
    for component in node.get("components", []):
        for name, ref in component.get("refs", {}).items():
            for r in ref if isinstance(ref, list) else [ref]:
                r["node"] = ids[r["node"]]
    for child in node.get("children", []):
        remap_refs(child, ids)


def embedded_widgets(n, widgets=WIDGETS):
    """The service widgets' templates, when they exist, placed on the home window."""
    nodes = []
    for name, (x, y) in widgets:
        path = os.path.join(ASSETS, "prefab/module/services/%s.prefab.json" % name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            root = json.load(f)["root"]
        ids = {}
        copy = renumber(n, json.loads(json.dumps(root)), ids)
        remap_refs(copy, ids)
        rect = dict(copy.get("rect", {}))
        rect.update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [x, y]})
        copy["rect"] = rect
        nodes.append(copy)
    return nodes


# ---- achievements, settings ----

def template_achievement():
    n = Nodes()
    gain = n.node("btn_gain", centred(200, -16, 170, 76), [image("sprite/game/btn_green")],
                  [n.node("txt_gain", centred(0, 4, 160, 56), [text("", 28)])])
    # Tinted grey while the tier is not reached (the button is not interactable then).
    gain["components"].append({"type": "kiosa.ui.Button", "props": {"transition": 1},
                               "refs": {"targetGraphic": {"node": gain["id"], "component": "kiosa.ui.Image"}}})
    money = n.node("node_money", centred(200, 40, 170, 40), [], [
        n.node("img_money", centred(-50, 0, 36, 36), [image("sprite/gold", raycast=False)]),
        n.node("txt_money", centred(16, 0, 110, 40), [text("", 28, (1, 0.92, 0.5, 1))])])
    root = n.node("template_achievement", centred(0, 0, 600, 140), [
        image("sprite/game/row_panel"),
        {"type": "template_achievement"},
    ], [
        n.node("img_icon", centred(-230, 0, 104, 104), [image(raycast=False)]),
        n.node("txt_info", centred(-40, 0, 260, 110), [text("", 26)]),
        money, gain,
    ])
    return {"root": root}


def notify_achievement():
    n = Nodes()
    rows = n.node("content", centred(0, -30, 600, 760), [
        {"type": "kiosa.ui.VerticalLayoutGroup", "props": {"spacing": 12, "childAlignment": 1,
                                                           "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    panel = n.node("Panel", centred(0, 0, 660, 940), [image("sprite/game/panel_tall")], [
        n.node("txt_title", centred(0, 420, 560, 70), language_text("Achievement", 48, (1, 0.92, 0.4, 1))),
        rows,
    ])
    root = window_root(n, "NotifyAchievement", "MyNotifyAchievement", [panel], {"bFadeAlpha": True})
    return {"root": root}


def notify_settings():
    n = Nodes()
    close = n.node("BtnClose", centred(250, 230, 80, 80), [image("sprite/game/btn_close"), {"type": "kiosa.ui.Button"}])
    home = n.node("btn_home", centred(0, -120, 240, 96), [image("sprite/game/btn_orange"), {"type": "kiosa.ui.Button"}],
                  [n.node("txt_home", centred(0, 4, 220, 60), language_text("Home", 36))])
    panel = n.node("Panel", centred(0, 0, 580, 540), [image("sprite/game/window_panel")], [
        n.node("txt_title", centred(0, 200, 420, 70), language_text("Settings", 48, (1, 0.92, 0.4, 1))),
        n.node("txt_resume", centred(0, 40, 480, 100), language_text("TapToResume", 30)),
        home, close,
    ])
    root = window_root(n, "NotifySettings", "MyNotifySettings", [panel], {"bFadeAlpha": True})
    return {"root": root}


# Service windows the game opens with its own class: (template under prefab/module, its class, the game's class).
SERVICE_WINDOWS = (("offline/NotifyOffline", "Zun.NotifyOfflineMarquee", "MyNotifyOffline"),)


def service_window(path, service_class, game_class):
    """The service's window template with the game's class in place of the service's; None when
    the service's template does not exist."""
    source = os.path.join(ASSETS, "prefab/module/%s.prefab.json" % path)
    if not os.path.exists(source):
        return None
    with open(source, encoding="utf-8") as f:
        document = json.load(f)
    for component in document["root"]["components"]:
        if component["type"] == service_class:
            component["type"] = game_class
    return document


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
    root = window_root(n, "LayerBlockFree", "MyLayerBlockFree", [panel], {"bFadeAlpha": True})
    return {"root": root}


# ---- skin shop, weapon trial ----

CELL_SIZE = 220
PAGE = (780, 480)
GOLD_TEXT = (1, 0.92, 0.4, 1)


def button(n, name, sprite, x, y, w, h, children=()):
    return n.node(name, centred(x, y, w, h), [image(sprite), {"type": "kiosa.ui.Button"}], list(children))


def price_tag(n, text_name, x=0, y=4, size=40):
    """A coin and a price text side by side."""
    return [n.node("img_coin_" + text_name, centred(x - 62, y, 52, 52), [image("sprite/gold", raycast=False)]),
            n.node(text_name, centred(x + 24, y, 150, 60), [text("", size)])]


def template_shop_render():
    n = Nodes()
    root = n.node("template_shop_render", centred(0, 0, CELL_SIZE, CELL_SIZE), [
        image("sprite/shop/cell"),
        {"type": "template_shop_render"},
    ], [
        n.node("image_icon", centred(0, 0, 175, 175), [image(raycast=False)]),
        n.node("img_select", centred(0, 0, CELL_SIZE + 12, CELL_SIZE + 12), [image("sprite/shop/cell_select", raycast=False)],
               active=False),
    ])
    return {"root": root}


def shop_page(n, name, x):
    grid = {"type": "kiosa.ui.GridLayoutGroup", "props": {
        "cellSize": [CELL_SIZE, CELL_SIZE], "spacing": [30, 30], "startCorner": 0, "startAxis": 0,
        "constraint": 1, "constraintCount": 3, "childAlignment": 1}}
    return n.node(name, {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [x, 0],
                         "sizeDelta": list(PAGE)}, [grid])


def shop_pages(n):
    """Two pages side by side in a horizontal scroll view: a drag shows the second."""
    content = n.node("node_pages", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                                    "sizeDelta": [2 * PAGE[0], PAGE[1]]},
                     [], [shop_page(n, "Screen0", 0), shop_page(n, "Screen1", PAGE[0])])
    view = n.node("node_scroll", centred(0, -150, PAGE[0], PAGE[1]), [
        image(color=(0, 0, 0, 0.001)),
        {"type": "kiosa.ui.RectMask2D"},
    ], [content])
    view["components"].append({"type": "kiosa.ui.ScrollRect", "props": {
        "horizontal": True, "vertical": False, "movementType": 2, "inertia": False},
        "refs": {"content": {"node": content["id"]}, "viewport": {"node": view["id"]}}})
    return view


def shop_toggle(n):
    knob = n.node("img_toggle_on", centred(36, 0, 56, 56), [image("sprite/shop/toggle_knob", raycast=False)])
    label = n.node("txt_toggle", centred(-26, 0, 90, 40), [text("GUN", 26)])
    toggle = n.node("toggle_cannon", centred(330, 190, 150, 68), [image("sprite/shop/toggle_bg")], [label, knob])
    toggle["components"].append({"type": "kiosa.ui.Toggle", "props": {"isOn": True},
                                 "refs": {"graphic": {"node": knob["id"]}, "targetGraphic": {"node": toggle["id"]}}})
    return toggle


def layer_shop():
    n = Nodes()
    root = window_root(n, "LayerShop", "MyLayerShop")
    root["children"].append(n.node("bg_shop", stretched(), [image("sprite/shop/bg")]))
    root["children"].append(n.node("img_stage", centred(0, 360, 700, 380), [image("sprite/shop/stage", raycast=False)]))
    root["children"].append(showcase(n, (0, 390, 0), 1.35))
    root["children"].append(n.node("txt_title", centred(0, 640, 400, 80), language_text("Shop", 56, GOLD_TEXT)))
    root["children"].append(button(n, "btn_return", "sprite/game/btn_round", -370, 640, 110, 110, [
        n.node("img_back", centred(0, 2, 70, 70), [image("sprite/shop/icon_back", raycast=False)])]))
    root["children"].append(n.node("bg_power", centred(0, 190, 320, 68), [image("sprite/game/caption", raycast=False)],
                                   [n.node("txt_sec", centred(0, 2, 300, 60), [text("", 36, GOLD_TEXT)])]))
    root["children"].append(shop_toggle(n))
    root["children"].append(shop_pages(n))

    have = n.node("node_have", centred(0, 4, 260, 60), [text("OWNED", 40)], active=False)
    content = n.node("node_content", centred(0, 0, 280, 100), [], price_tag(n, "txt_money"))
    buy = n.node("btn_money", centred(-170, -580, 300, 120), [image("sprite/shop/btn_buy")], [content, have])
    buy["components"].append({"type": "kiosa.ui.Button", "props": {"transition": 1},
                              "refs": {"targetGraphic": {"node": buy["id"]}}})
    root["children"].append(buy)
    root["children"].append(n.node("txt_buy", centred(-170, -490, 300, 44), [text("BUY", 32)]))
    video = button(n, "btn_ad", "sprite/shop/btn_video", 170, -580, 300, 120, [
        n.node("img_video", centred(-88, 4, 64, 64), [image("sprite/shop/icon_video", raycast=False)]),
        n.node("txt_plus", centred(-34, 4, 40, 60), [text("+", 40)]),
        n.node("txt_ad", centred(40, 4, 120, 60), [text("", 40)]),
    ])
    root["children"].append(video)
    root["children"].append(n.node("txt_free_gold", centred(170, -490, 300, 44), [text("FREE GOLD", 32)]))
    for widget in embedded_widgets(n, (("LayoutCoinAndDiamond", (0, 770)),)):
        root["children"].append(widget)
    return {"root": root}


def glow_icon(n, y, size):
    return [n.node("img_rays", centred(0, y, 2.4 * size, 2.4 * size), [image("sprite/game/rays", raycast=False)]),
            n.node("img_icon", centred(0, y, size, size), [image(raycast=False)])]


def layer_new_item():
    n = Nodes()
    panel = n.node("Panel", centred(0, 0, 600, 680), [image("sprite/game/window_panel")], [
        n.node("txt_title", centred(0, 270, 520, 80), [text("NEW GUN!", 52, GOLD_TEXT)])] + glow_icon(n, 50, 160) + [
        button(n, "btn_again", "sprite/game/btn_green", 0, -240, 260, 104,
               [n.node("txt_again", centred(0, 6, 240, 60), [text("GREAT", 40)])])])
    root = window_root(n, "LayerNewItem", "MyLayerNewItem", [panel], {"bFadeAlpha": True})
    return {"root": root}


def offer_row(n, kind, icon):
    """One bonus offer: its icon, the bonus text and the gold button."""
    return n.node("dialog_" + kind, centred(0, 0, 620, 150), [
        image("sprite/shop/offer_row", raycast=False),
        {"type": "kiosa.ui.LayoutElement", "props": {"preferredWidth": 620, "preferredHeight": 150}},
    ], [
        n.node("img_" + kind, centred(-235, 0, 100, 100), [image(icon, raycast=False)]),
        n.node("txt_" + kind, centred(-40, 0, 260, 60), [text("", 36)]),
        button(n, "btn_" + kind, "sprite/game/btn_orange", 190, 0, 210, 96, price_tag(n, "txt_%s_money" % kind, 8, 4, 36)),
    ])


def layer_weapon_trial():
    n = Nodes()
    trial = n.node("dialog_trial", centred(0, 0, 620, 300), [
        image("sprite/shop/offer_gun", raycast=False),
        {"type": "kiosa.ui.LayoutElement", "props": {"preferredWidth": 620, "preferredHeight": 300}},
    ], [
        n.node("img_rays", centred(-150, 0, 300, 300), [image("sprite/game/rays", raycast=False)]),
        n.node("img_icon", centred(-150, 0, 180, 180), [image(raycast=False)]),
        n.node("txt_trial", centred(140, 80, 300, 60), [text("FREE TRIAL", 38, GOLD_TEXT)]),
        n.node("txt_trial_info", centred(140, 20, 300, 60), [text("for the next level", 26)]),
        button(n, "btn_again", "sprite/game/btn_green", 140, -70, 220, 96,
               [n.node("txt_again", centred(0, 6, 200, 60), [text("TRY", 40)])]),
    ])
    offers = n.node("node_offers", centred(0, -10, 620, 660), [
        {"type": "kiosa.ui.VerticalLayoutGroup", "props": {"spacing": 18, "childAlignment": 1,
                                                           "childForceExpandWidth": False, "childForceExpandHeight": False}}],
                    [trial, offer_row(n, "power", "sprite/shop/icon_power"), offer_row(n, "bullet", "sprite/shop/icon_bullet"),
                     offer_row(n, "interval", "sprite/shop/icon_speed")])
    panel = n.node("Panel", centred(0, 0, 680, 900), [image("sprite/shop/panel_trial")], [
        n.node("txt_title", centred(0, 390, 600, 80), [text("WEAPON TRIAL", 52, GOLD_TEXT)]),
        offers,
        n.node("txt_close", centred(0, -400, 600, 50), [text("Tap outside to start the level", 28, (0.85, 0.88, 1, 1))]),
    ])
    root = window_root(n, "LayerWeaponTrial", "MyLayerWeaponTrial", [panel], {"bFadeAlpha": True})
    return {"root": root}


def layer_weapond_free():
    n = Nodes()
    panel = n.node("Panel", centred(0, 0, 600, 760), [image("sprite/game/window_panel")], [
        n.node("txt_title", centred(0, 300, 540, 80), [text("KEEP THIS GUN?", 46, GOLD_TEXT)])] + glow_icon(n, 90, 180) + [
        n.node("txt_info", centred(0, -110, 520, 50), [text("Watch a video and it is yours", 28)]),
        button(n, "btn_adFree", "sprite/shop/btn_video", 0, -210, 300, 110, [
            n.node("img_video", centred(-80, 4, 64, 64), [image("sprite/shop/icon_video", raycast=False)]),
            n.node("txt_adFree", centred(30, 4, 160, 60), [text("KEEP", 40)])]),
        button(n, "btn_thanks", "sprite/game/btn_blue", 0, -320, 220, 88,
               [n.node("txt_thanks", centred(0, 4, 200, 60), [text("No thanks", 30)])]),
    ])
    root = window_root(n, "LayerWeapondFree", "MyLayerWeapondFree", [panel], {"bFadeAlpha": True})
    return {"root": root}


# ---- the level window and the settlement pop-ups ----

# The layers the aim ray may hit: "crowd" (8), "ground" (11) and "box" (12).
AIM_LAYERS = (1 << 8) | (1 << 11) | (1 << 12)


def round_button(n, name, icon, x, y):
    return n.node(name, centred(x, y, 104, 104), [image("sprite/game/btn_round"), {"type": "kiosa.ui.Button"}],
                  [n.node("img_" + name + "_icon", centred(0, 4, 64, 64), [image(icon, raycast=False)])])


def layer_game():
    n = Nodes()
    root = window_root(n, "LayerGame", "MyLayerGame", props={"layerMask": AIM_LAYERS})
    # A clear sheet over the whole screen takes the presses and drags that aim.
    root["children"].append(n.node("touch_area", stretched(), [image(color=(0, 0, 0, 0))]))
    root["children"].append(n.node("bg_level", centred(0, 560, 300, 76), [image("sprite/game/caption", raycast=False)]))
    root["children"].append(n.node("txt_level", centred(0, 564, 300, 70), [text("", 46)]))
    root["children"].append(round_button(n, "BtnSettings", "sprite/game/icon_settings", -290, 560))
    root["children"].append(round_button(n, "btn_reset", "sprite/game/icon_reset", 290, 560))
    root["children"].append(n.node("image_sight", centred(0, 0, 74, 74), [image("sprite/game/sight", raycast=False)]))
    # The ammo bar: the frame, the fill (its amount is the ammo left, or the reload's progress),
    # the bullet icon and the count.
    fill = image("sprite/game/ammo_fill", raycast=False)
    fill["props"].update({"type": 2, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1})
    bar = n.node("node_bullet", centred(0, -540, 300, 36), [image("sprite/game/ammo_frame", raycast=False)], [
        n.node("image_bullet", centred(0, 0, 288, 24), [fill]),
        n.node("img_bullet_icon", centred(-178, 6, 40, 64), [image("sprite/game/icon_bullet", raycast=False)]),
        n.node("txt_bullet", centred(0, 44, 240, 52), [text("", 38)]),
    ])
    root["children"].append(bar)
    hint = n.node("node_hint", centred(0, -400, 420, 84), [image("sprite/game/hint_plate", raycast=False)],
                  [n.node("txt_hint", centred(0, 2, 400, 70), [text("", 36, (1, 0.92, 0.55, 1))])], active=False)
    root["children"].append(hint)
    # The first level's hand: it presses beside the crosshair and slides, showing the drag.
    slide = {"type": "kiosa.TweenAnimation", "props": {
        "animationType": 0, "endValue": [90, -40, 0], "duration": 0.9, "easeType": 2, "loops": -1, "loopType": 1,
        "isRelative": True, "isIndependentUpdate": True}}
    hand = n.node("img_hand", centred(0, 0, 120, 120), [slide], [
        n.node("img_hand_sprite", centred(40, -52, 120, 120), [image("sprite/game/hand", raycast=False)])])
    root["children"].append(n.node("guide_node", centred(40, -120, 120, 120), [], [hand]))
    return {"root": root}


def settle(name, window_class, ribbon, title, button, won):
    n = Nodes()
    children = [n.node("img_ribbon", centred(0, 300, 520, 120), [image(ribbon, raycast=False)],
                       [n.node("txt_title", centred(0, 14, 420, 70), language_text(title, 44))])]
    if won:
        children += [n.node("img_rays", centred(0, 90, 320, 320), [image("sprite/game/rays", raycast=False)]),
                     n.node("img_gold", centred(0, 90, 120, 120), [image("sprite/gold", raycast=False)])]
    else:
        children.append(n.node("img_sight", centred(0, 90, 150, 150), [image("sprite/game/sight", (0.6, 0.6, 0.66, 1), False)]))
    children.append(n.node("txt_money", centred(0, -50, 420, 90), [text("", 72, (1, 0.88, 0.35, 1))]))
    children.append(n.node("btn_get", centred(0, -210, 260, 104), [image("sprite/game/btn_green"), {"type": "kiosa.ui.Button"}],
                           [n.node("txt_get", centred(0, 6, 240, 60), language_text(button, 40))]))
    panel = n.node("Panel", centred(0, 0, 560, 620), [image("sprite/game/window_panel")], children)
    root = window_root(n, name, window_class, [panel], {"bFadeAlpha": True})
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
    global ASSETS
    assets = ASSETS = sys.argv[1]
    for level in range(1, 13):
        write(os.path.join(assets, "prefab/block/prefab_block%d.prefab.json" % level), block(level))
    write(os.path.join(assets, "prefab/game/LayerMain.prefab.json"), layer_main())
    write(os.path.join(assets, "prefab/game/LayerBlockFree.prefab.json"), layer_block_free())
    write(os.path.join(assets, "prefab/game/template_achievement.prefab.json"), template_achievement())
    write(os.path.join(assets, "prefab/game/NotifyAchievement.prefab.json"), notify_achievement())
    write(os.path.join(assets, "prefab/game/NotifySettings.prefab.json"), notify_settings())
    write(os.path.join(assets, "prefab/game/LayerGame.prefab.json"), layer_game())
    write(os.path.join(assets, "prefab/game/LayerSettleWin.prefab.json"),
          settle("LayerSettleWin", "MyLayerSettleWin", "sprite/game/ribbon_win", "LevelComplete", "Get", True))
    write(os.path.join(assets, "prefab/game/LayerSettleLose.prefab.json"),
          settle("LayerSettleLose", "MyLayerSettleLose", "sprite/game/ribbon_lose", "LevelFailed", "Continue", False))
    write(os.path.join(assets, "prefab/game/LayerShop.prefab.json"), layer_shop())
    write(os.path.join(assets, "prefab/game/template_shop_render.prefab.json"), template_shop_render())
    write(os.path.join(assets, "prefab/game/LayerNewItem.prefab.json"), layer_new_item())
    write(os.path.join(assets, "prefab/game/LayerWeaponTrial.prefab.json"), layer_weapon_trial())
    write(os.path.join(assets, "prefab/game/LayerWeapondFree.prefab.json"), layer_weapond_free())
    for path, service_class, game_class in SERVICE_WINDOWS:
        document = service_window(path, service_class, game_class)
        if document:
            write(os.path.join(assets, "prefab/game/%s.prefab.json" % os.path.basename(path)), document)
    return 0


if __name__ == "__main__":
    sys.exit(main())
