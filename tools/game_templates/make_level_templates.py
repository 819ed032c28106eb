#!/usr/bin/env python3
"""make_level_templates.py ASSETS_DIR: writes the level world's templates under
ASSETS_DIR/prefab/level/ (the maps "prefab_map1".."prefab_map8", the enemy "prefab_player", the
reward box "prefab_rewaradBox", the bullet "prefab_bullet" and the effects "effect_gun",
"effect_collider", "effect_settles_win") and the five enemy bodies and the gun's nine models into
the game scene. Run by hand after changing the layout; the files are committed.

The maps' geometry and scenery are in level_maps.py. Meshes are the engine's primitives, flat lit;
the effects and the bullets are unlit."""

import json
import os
import sys

import level_maps



def rounded(values):
    """Millimetres and thousandths of a degree are plenty; whole numbers stay integers."""
    return [int(v) if float(v).is_integer() else round(v, 3) for v in values]


class Nodes:
    """Hands out file-local node ids."""

    def __init__(self, first=1):
        self.next = first

    def node(self, name, position=(0, 0, 0), euler=(0, 0, 0), scale=(1, 1, 1), components=(), children=(),
             layer=None, tag=None, active=True):
        node = {"id": self.next, "name": name}
        self.next += 1
        if layer:
            node["layer"] = layer
        if tag:
            node["tag"] = tag
        if not active:
            node["active"] = False
        node["transform"] = {"position": rounded(position)}
        if tuple(euler) != (0, 0, 0):
            node["transform"]["euler"] = rounded(euler)
        if tuple(scale) != (1, 1, 1):
            node["transform"]["scale"] = rounded(scale)
        if components:
            node["components"] = list(components)
        if children:
            node["children"] = list(children)
        return node


def mesh(name, color, lighting=1):
    """A primitive's components; lighting 1 is flat, 0 unlit (glowing things and effects)."""
    renderer = {"type": "kiosa.render.MeshRenderer", "props": {"color": list(color), "lighting": lighting}}
    return [{"type": "kiosa.render.MeshFilter", "props": {"mesh": name}}, renderer]


def box_collider(size, center=(0, 0, 0), trigger=False):
    return {"type": "kiosa.BoxCollider", "props": {"size": list(size), "center": list(center), "isTrigger": trigger}}


def ref(node, component=None):
    r = {"node": node["id"]}
    if component:
        r["component"] = component
    return r


# ---- maps ----

def level_map(map_id):
    return level_maps.level_map(Nodes(), mesh, box_collider, map_id)


# ---- the enemy and its bodies ----

def prefab_player():
    nodes = Nodes()
    return {"root": nodes.node("prefab_player", layer="crowd", components=[{"type": "prefab_player"}])}


BODIES = [
    # (body scale, head colour, hat colour or None)
    (1.0, (0.96, 0.8, 0.66, 1), None),
    (0.9, (0.87, 0.66, 0.5, 1), (0.2, 0.2, 0.25, 1)),
    (1.1, (0.7, 0.5, 0.36, 1), None),
    (1.0, (0.98, 0.86, 0.74, 1), (0.85, 0.2, 0.2, 1)),
    (0.95, (0.55, 0.38, 0.26, 1), (0.95, 0.85, 0.2, 1)),
]


def body(nodes, body_id):
    size, head_colour, hat = BODIES[body_id - 1]
    look_body = nodes.node("look_body", (0, 0.68 * size, 0), scale=(0.62 * size, 0.68 * size, 0.62 * size),
                           layer="crowd", components=mesh("Capsule", (1, 1, 1, 1)))
    head_parts = []
    if hat:
        head_parts.append(nodes.node("hat", (0, 0.45, 0), scale=(1.05, 0.35, 1.05), layer="crowd",
                                     components=mesh("Cylinder", hat)))
    look_head = nodes.node("look_head", (0, 1.55 * size, 0), scale=(0.46 * size,) * 3, layer="crowd",
                           components=mesh("Sphere", head_colour), children=head_parts)
    looks = nodes.node("looks", layer="crowd", children=[look_body, look_head])
    bone_head = nodes.node("bone_head", (0, 0.87 * size, 0), layer="bone", components=[
        {"type": "kiosa.RigidBody", "props": {"mass": 0.3}},
        {"type": "kiosa.SphereCollider", "props": {"radius": 0.23 * size}}])
    bone_body = nodes.node("bone_body", (0, 0.68 * size, 0), layer="bone", children=[bone_head], components=[
        {"type": "kiosa.RigidBody", "props": {"mass": 1}},
        {"type": "kiosa.CapsuleCollider", "props": {"radius": 0.31 * size, "height": 1.36 * size}}])
    skeleton = nodes.node("skeleton", layer="bone", children=[bone_body])
    hp = nodes.node("txt_hp", (0, 2.2 * size, 0), layer="crowd",
                    components=[{"type": "kiosa.render.Text3D", "props": {"characterSize": 0.42, "color": [1, 1, 1, 1]}}])
    root = nodes.node("human%d" % body_id, layer="crowd", tag="Player", active=False,
                      children=[looks, skeleton, hp])
    root["components"] = [
        {"type": "kiosa.CapsuleCollider", "props": {"isTrigger": True, "radius": 0.36 * size, "height": 1.9 * size,
                                                    "center": [0, 0.95 * size, 0]}},
        {"type": "kiosa.Animator", "props": {"states": [{"name": "run", "length": 0.6, "loop": True}]}},
        {"type": "kiosa.Ragdoll", "refs": {"dummySkeleton": ref(skeleton)}},
        {"type": "prefab_human", "props": {"ImpactPower": 6},
         "refs": {"txt_hp": ref(hp, "kiosa.render.Text3D"), "looks": ref(looks)}},
    ]
    return root


# ---- the reward box ----

def rewarad_box():
    nodes = Nodes()
    root = nodes.node("prefab_rewaradBox", layer="box")

    def look(name, base_colour, lid_colour, prize_name, prize_mesh, prize_colour, prize_scale):
        base = nodes.node("base", (0, 0.4, 0), scale=(1.2, 0.8, 0.9), layer="box", components=mesh("Cube", base_colour, 1))
        band = nodes.node("band", (0, 0.4, 0), scale=(0.25, 0.82, 0.92), layer="box", components=mesh("Cube", lid_colour, 1))
        lids = []
        for n, side in ((1, -1), (2, 1)):
            lid_shape = nodes.node("lid", (-side * 0.3, 0.06, 0), scale=(0.62, 0.14, 0.94), layer="box",
                                   components=mesh("Cube", lid_colour, 1))
            lids.append(nodes.node("xiangzigai00%d" % n, (side * 0.6, 0.82, 0), layer="box", children=[lid_shape], components=[
                {"type": "kiosa.TweenAnimation", "props": {"animationType": 1, "endValue": [0, 0, side * -110],
                                                           "duration": 0.4, "easeType": 3}}]))
        prize = nodes.node(prize_name, (0, 0.5, 0), scale=prize_scale, layer="box", components=mesh(prize_mesh, prize_colour, 1))
        rise = nodes.node("rise", layer="box", children=[prize], components=[
            {"type": "kiosa.TweenAnimation", "props": {"animationType": 0, "endValue": [0, 1.2, 0], "duration": 0.7,
                                                       "delay": 0.2, "easeType": 3, "onCompleteMethod": "onAniComple"},
             "refs": {"onCompleteTarget": {"node": 1, "component": "prefab_rewaradBox"}}}])
        return nodes.node(name, layer="box", children=[base, band] + lids + [rise]), lids, prize

    huang, huang_lids, qian = look("huang", (0.95, 0.72, 0.15, 1), (0.72, 0.42, 0.1, 1), "qian", "Cylinder",
                                   (1, 0.86, 0.2, 1), (0.5, 0.08, 0.5))
    zi, _, item = look("zi", (0.62, 0.3, 0.85, 1), (0.35, 0.15, 0.55, 1), "item", "Cube", (0.3, 0.3, 0.35, 1),
                       (0.7, 0.22, 0.22))
    skin = nodes.node("skin", layer="box", active=False, children=[huang, zi])
    shake = nodes.node("shake", layer="box", children=[skin], components=[
        {"type": "kiosa.TweenAnimation", "props": {"animationType": 3, "endValue": [0, 0, 9], "duration": 0.8,
                                                   "loops": -1, "vibrato": 8}}])
    root["children"] = [shake]
    root["components"] = [
        box_collider((1.3, 1.0, 1.0), (0, 0.5, 0)),
        {"type": "prefab_rewaradBox", "refs": {
            "huang": ref(huang), "zi": ref(zi), "xiangzigai001": ref(huang_lids[0]), "xiangzigai002": ref(huang_lids[1]),
            "skin": ref(skin), "item": ref(item), "qian": ref(qian)}},
    ]
    return {"root": root}


# ---- effects ----

def point_effect(name, colour, size):
    nodes = Nodes()
    flash = nodes.node("flash", scale=(size,) * 3, components=mesh("Sphere", colour, 0) )
    flash["components"][1]["props"]["blend"] = 2
    return {"root": nodes.node(name, children=[flash], components=[{"type": name}])}


def prefab_bullet():
    """A bullet: a small sphere body without gravity, one look (a glowing ball with a trail) per gun model."""
    nodes = Nodes()
    looks = []
    for n in range(1, 10):
        r, g, b, _ = GUN_COLOURS[n - 1]
        glow = (min(1, r + 0.5), min(1, g + 0.5), min(1, b + 0.5), 1)
        looks.append(nodes.node("bullet%03d" % n, scale=(0.16, 0.16, 0.16), layer="bullet", active=False,
                                components=mesh("Sphere", glow, 0) + [
                                    {"type": "kiosa.TrailRenderer", "props": {
                                        "time": 0.3, "minVertexDistance": 0.1, "startWidth": 0.16, "endWidth": 0.02,
                                        "startColor": list(glow), "endColor": [glow[0], glow[1], glow[2], 0]}}]))
    skin = nodes.node("skin", layer="bullet", children=looks)
    root = nodes.node("prefab_bullet", layer="bullet", children=[skin])
    root["components"] = [
        {"type": "kiosa.SphereCollider", "props": {"radius": 0.08}},
        {"type": "kiosa.RigidBody", "props": {"mass": 0.05, "useGravity": False}},
        {"type": "prefab_bullet", "refs": {"skin": ref(skin), "skin_effect": ref(looks[0])}},
    ]
    return {"root": root}


def settles_win():
    nodes = Nodes()
    sparks = []
    colours = [(1, 0.85, 0.2, 1), (1, 0.4, 0.3, 1), (0.4, 0.8, 1, 1), (0.6, 1, 0.5, 1)]
    for i in range(12):
        x = -1.1 + 0.2 * i
        y = 0.6 + 0.25 * ((i * 7) % 5)
        spark = nodes.node("spark", (x, y, 4), euler=(0, 0, 15 * i), scale=(0.12, 0.12, 0.12),
                           components=mesh("Cube", colours[i % len(colours)], 0))
        sparks.append(spark)
    shown = nodes.node("settles_win", active=False, children=sparks)
    root = nodes.node("effect_settles_win", children=[shown])
    root["components"] = [{"type": "effect_settles_win", "refs": {"settles_win": ref(shown)}}]
    return {"root": root}


# ---- the game scene's enemy bodies ----

def scene_bodies(scene):
    """Puts the five bodies under the scene's map_manager node and references them."""
    roots = scene["roots"]
    manager = next(r for r in roots if r["name"] == "map_manager")
    used = set()

    def collect(node):
        used.add(node["id"])
        for child in node.get("children", []):
            collect(child)

    for r in roots:
        if r is not manager:
            collect(r)
    nodes = Nodes(1000)
    bodies = [body(nodes, n) for n in range(1, 6)]
    kept = [c for c in manager.get("children", []) if not c["name"].startswith("human")]
    manager["children"] = kept + bodies
    component = next(c for c in manager["components"] if c["type"] == "map_manager")
    component.setdefault("refs", {})["list_human"] = [ref(b) for b in bodies]


GUN_COLOURS = [(0.3, 0.3, 0.35, 1), (0.2, 0.45, 0.8, 1), (0.8, 0.25, 0.25, 1), (0.25, 0.65, 0.3, 1),
               (0.85, 0.65, 0.15, 1), (0.55, 0.3, 0.75, 1), (0.15, 0.6, 0.65, 1), (0.9, 0.45, 0.2, 1),
               (0.75, 0.75, 0.8, 1)]


def gun_model(nodes, n):
    """Model n: a body and a barrel of its own proportions; child 0 the muzzle, child 1 the power text."""
    colour = GUN_COLOURS[n - 1]
    length = 0.5 + 0.05 * n
    barrel_width = 0.06 + 0.01 * (n % 4)
    muzzle = nodes.node("muzzle", (0, 0.05, length + 0.05))
    power = nodes.node("power", (0, 0.22, 0.1), children=[nodes.node("txt_power", components=[
        {"type": "kiosa.render.Text3D", "props": {"characterSize": 0.08, "color": [1, 1, 1, 1]}}])])
    body = nodes.node("body", (0, 0, 0.15), scale=(0.16 + 0.01 * n, 0.16, 0.4), components=mesh("Cube", colour, 1))
    barrel = nodes.node("barrel", (0, 0.05, length / 2 + 0.1), euler=(90, 0, 0),
                        scale=(barrel_width, length / 2, barrel_width), components=mesh("Cylinder", (0.2, 0.2, 0.22, 1), 1))
    grip = nodes.node("grip", (0, -0.14, 0.05), euler=(15, 0, 0), scale=(0.08, 0.2, 0.1), components=mesh("Cube", colour, 1))
    return nodes.node("gun%03d" % n, (0.15, 0.04, 0.55), scale=(0.55, 0.55, 0.55), active=(n == 1),
                      children=[muzzle, power, body, barrel, grip])


def scene_gun(scene):
    """The gun rig at the eye, the gun under it carrying the main camera and the nine models, and
    the gun's aim point "sight"."""
    roots = scene["roots"]
    camera = next((r for r in roots if r["name"] == "MainCamera"), None)
    rig = next((r for r in roots if r["name"] == "gun_rig"), None)
    if rig is None:
        nodes = Nodes(2000)
        gun = nodes.node("prefab_gun", components=[{"type": "prefab_gun"}])
        rig = nodes.node("gun_rig", (0, 1.3, 0), children=[gun])
        # Before the manager: the gun node is held back until start-up ends, and the manager takes
        # the camera under it when it wakes.
        manager = next(r for r in roots if r["name"] == "map_manager")
        roots.insert(roots.index(manager), rig)
    gun = rig["children"][0]
    if camera is not None:
        roots.remove(camera)
        camera["transform"]["position"] = [0, 0.3, -0.8]
        gun["children"] = [c for c in gun["children"] if c["name"] != "MainCamera"] + [camera]
    models = [c for c in gun["children"] if c["name"].startswith("gun0")]
    if not models:
        nodes = Nodes(2100)
        gun["children"] = [gun_model(nodes, n) for n in range(1, 10)] + gun["children"]
    # The aim point the level window's crosshair ray places and the bullets fly at.
    sight = next((r for r in roots if r["name"] == "sight"), None)
    if sight is None:
        sight = Nodes(2900).node("sight", (0, 1.3, 20))
        roots.insert(roots.index(rig) + 1, sight)
    component = next(c for c in gun["components"] if c["type"] == "prefab_gun")
    component.setdefault("refs", {})["sight"] = ref(sight)


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent="\t", ensure_ascii=False)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    for map_id in level_maps.MAPS:
        write(os.path.join(assets, "prefab/level/prefab_map%d.prefab.json" % map_id), level_map(map_id))
    write(os.path.join(assets, "prefab/level/prefab_player.prefab.json"), prefab_player())
    write(os.path.join(assets, "prefab/level/prefab_rewaradBox.prefab.json"), rewarad_box())
    write(os.path.join(assets, "prefab/level/effect_gun.prefab.json"), point_effect("effect_gun", (1, 0.75, 0.3, 1), 0.08))
    write(os.path.join(assets, "prefab/level/effect_collider.prefab.json"), point_effect("effect_collider", (1, 1, 0.85, 1), 0.35))
    write(os.path.join(assets, "prefab/level/effect_settles_win.prefab.json"), settles_win())
    write(os.path.join(assets, "prefab/level/prefab_bullet.prefab.json"), prefab_bullet())
    scene_path = os.path.join(assets, "scenes/game.scene.json")
    with open(scene_path, encoding="utf-8") as f:
        scene = json.load(f)
    scene_bodies(scene)
    scene_gun(scene)
    write(scene_path, scene)


if __name__ == "__main__":
    main()
