#!/usr/bin/env python3
"""make_wheel_template.py ASSETS_DIR: writes the prize wheel's window "NotifyDialCircle" under
ASSETS_DIR/prefab/module/dialTurn/. Run by hand after changing the layout; the file is committed.

The window class is not part of the template: the window table's row names it."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game_templates"))
from make_templates import Nodes, centred, image, stretched, text, write  # noqa: E402

SECTORS = 8
WIDTH = 360 / SECTORS
WHEEL = 520  # the wheel's diameter
WHEEL_Y = 70
COLOURS = [(0.96, 0.36, 0.32, 1), (1.00, 0.78, 0.26, 1), (0.36, 0.74, 0.40, 1), (0.30, 0.62, 0.96, 1),
           (0.70, 0.44, 0.90, 1), (1.00, 0.56, 0.22, 1), (0.26, 0.78, 0.80, 1), (0.94, 0.42, 0.66, 1)]
DISC = "sprite/wheel/disc"


def wedge(n, name, colour, active=True):
    """A sector's slice of the disc, centred on its node's up direction."""
    img = image(DISC, colour, raycast=False)
    img["props"].update({"type": 2, "fillMethod": 4, "fillOrigin": 2, "fillAmount": WIDTH / 360,
                         "fillClockwise": True})
    node = n.node(name, stretched(), [img], active=active)
    node["transform"] = {"euler": [0, 0, WIDTH / 2]}
    return node


def sector(n, group):
    node = n.node("$group%d" % group, stretched(), [], [
        wedge(n, "img_sector", COLOURS[(group - 1) % len(COLOURS)]),
        wedge(n, "img_cursor", (1, 1, 1, 0.45), active=False),
        n.node("img_item_icon", centred(0, WHEEL / 2 - 78, 64, 64), [image(raycast=False)]),
        n.node("text_name", centred(0, WHEEL / 2 - 160, 2, 2), [point_text(30)]),
    ])
    node["transform"] = {"euler": [0, 0, -(group - 1) * WIDTH]}
    return node


def point_text(size):
    """A text centred on its node's middle whatever the turn: texts are drawn upright, so the
    rectangle is a point and the text overflows it both ways."""
    t = text("", size)
    t["props"].update({"horizontalOverflow": 1, "verticalOverflow": 1})
    return t


def button(n, name, x, y, sprite, label, size=(230, 92)):
    """A button that greys its own image while it cannot be pressed."""
    node = n.node(name, centred(x, y, *size), [image(sprite), {"type": "kiosa.ui.Button"}],
                  [n.node("txt_" + name, centred(0, 4, size[0] - 20, 60), [text(label, 34)])])
    node["components"][1]["refs"] = {"targetGraphic": {"node": node["id"]}}
    return node


def notify_dial_circle():
    n = Nodes()
    grid = n.node("node_grid", centred(0, WHEEL_Y, WHEEL, WHEEL), [], [sector(n, g) for g in range(1, SECTORS + 1)])
    buttons = n.node("node_btn", centred(0, -390, 600, 100), [], [
        button(n, "btn_free_turn", -140, 0, "sprite/game/btn_green", "FREE"),
        button(n, "btn_ad_free_turn", 140, 0, "sprite/game/btn_orange", "AD SPIN"),
    ])
    panel = n.node("Panel", centred(0, 0, 660, 1000), [image("sprite/game/window_panel")], [
        n.node("txt_title", centred(0, 430, 560, 70), [text("LUCKY WHEEL", 48, (1, 0.92, 0.4, 1))]),
        n.node("img_rim", centred(0, WHEEL_Y, WHEEL + 36, WHEEL + 36), [image(DISC, (0.98, 0.80, 0.30, 1), raycast=False)]),
        n.node("img_rim_inner", centred(0, WHEEL_Y, WHEEL + 12, WHEEL + 12), [image(DISC, (0.55, 0.30, 0.10, 1), raycast=False)]),
        grid,
        n.node("img_hub", centred(0, WHEEL_Y, 96, 96), [image(DISC, (0.98, 0.80, 0.30, 1), raycast=False)]),
        n.node("img_pointer", centred(0, WHEEL_Y + WHEEL / 2 + 4, 56, 70), [image("sprite/wheel/pointer", raycast=False)]),
        n.node("text_free_turn_time", centred(0, -275, 400, 56), [text("", 38)]),
        buttons,
        button(n, "btn_return", 270, 440, "sprite/game/btn_blue", "X", (80, 80)),
    ])
    root = n.node("NotifyDialCircle", stretched(), [
        {"type": "kiosa.ui.Canvas", "props": {"sortingOrder": 0, "overrideSorting": True}},
        {"type": "kiosa.ui.CanvasGroup", "props": {"alpha": 1}},
    ], [panel])
    return {"root": root}


def main():
    if len(sys.argv) != 2:
        print("usage: make_wheel_template.py ASSETS_DIR", file=sys.stderr)
        return 2
    write(os.path.join(sys.argv[1], "prefab/module/dialTurn/NotifyDialCircle.prefab.json"), notify_dial_circle())
    return 0


if __name__ == "__main__":
    sys.exit(main())
