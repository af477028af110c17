#!/usr/bin/env python3
"""Writes the vehicle-selection scene content/scenes/CarSelection.json and its two templates,
content/templates/menus/statspanel.json and content/templates/menus/recopicture.json.

Twelve vehicles, each with a display, a stats panel, a dialog picture, a price and a
place in the recommendation table, are kept in step here rather than by hand. Edit this file
and run it again:

    python3 scripts/carselection-scene.py
"""

import json
import pathlib

ROOT = str(pathlib.Path(__file__).resolve().parent.parent)


def dumps(o, indent=0, width=110):
    """JSON with small objects and lists on one line, as the other content files."""
    one = json.dumps(o, ensure_ascii=False)
    pad = "  " * indent
    if len(one) + len(pad) <= width or not isinstance(o, (dict, list)) or len(o) == 0:
        return one
    inner = "  " * (indent + 1)
    if isinstance(o, dict):
        items = [inner + json.dumps(k) + ": " + dumps(v, indent + 1, width) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(v, indent + 1, width) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(path, o):
    open(path, "w").write(dumps(o) + "\n")


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        c["pivot"] = list(pivot)
    return c
def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
def img(sprite, color, **kw):
    c = {"type": "Image", "sprite": sprite, "color": color}
    c.update(kw)
    return c
def txt(t, size, color="#ffffff", align="center"):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "raycastTarget": False}
    if align != "center":
        c["alignment"] = align
    return c
def obj(name, comps=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o
def label(t, size, color="#ffffff", align="center", name="Label"):
    return obj(name, [full(), txt(t, size, color, align)])
def button(name, rect, color, text, size, op, target="#selector", extra_children=(), sprite="button", **kw):
    return obj(name, [rect, img(sprite, color), {"type": "Button", "onClick": [{"target": target, "op": op}]}],
               [*extra_children, label(text, size)] if text else list(extra_children), **kw)

# --- The vehicles ----------------------------------------------------------------------------
# The tractors' bars are their driving values in vehicles/tractorN.json (engine force, top speed,
# grip; a value a template leaves out is the driving kit's tractor default), over the scale below.
TRACTOR_DEFAULTS = {"engineForce": 14000, "topSpeed": 30, "grip": 1.4}  # as VehicleSettings.h
BAR_FULL = {"engineForce": 24000, "topSpeed": 44, "grip": 1.8}


def tractor_bars(i):
    doc = json.load(open(f"{ROOT}/content/templates/vehicles/tractor{i}.json"))
    vehicle = next(c for c in doc["components"] if c["type"] == "Vehicle")
    return tuple(round(vehicle.get(k, TRACTOR_DEFAULTS[k]) / BAR_FULL[k], 3) for k in BAR_FULL)


# name, colour (hex of the body), power, speed, grip/lift, price
TRACTORS = [
    (name, colour, *tractor_bars(i), price)
    for i, (name, colour, price) in enumerate([
        ("Red Rooster", "#d81f1a", 0),
        ("Blue Brook", "#2650d9", 100),
        ("Green Meadow", "#33a633", 400),
        ("Yellow Harvest", "#f2cc1a", 900),
        ("Orange Titan", "#f2801a", 1600),
        ("Iron Giant", "#808080", 2500),
    ])
]
# The drones' colours are their bodies' in vehicles/drone0..5: the big eight-armed sprayer first,
# the light quick quads last.
DRONES = [
    ("Crimson Octo", "#c8281e", 0.45, 0.30, 0.60, 0),
    ("Blue Heron", "#1f5fd1", 0.50, 0.42, 0.55, 150),
    ("Green Hornet", "#2f9a3c", 0.58, 0.52, 0.60, 500),
    ("Orange Boomer", "#e7861c", 0.66, 0.62, 0.66, 1000),
    ("Yellow Wasp", "#e8c417", 0.72, 0.82, 0.52, 1800),
    ("Violet Falcon", "#7a3fc2", 0.86, 0.95, 0.60, 2800),
]
VEHICLES = [(v, False) for v in TRACTORS] + [(v, True) for v in DRONES]

def recommended(level):
    step = min(5, level // 9)  # a stronger vehicle every nine levels
    r = level % 10
    return 6 + step if r in (4, 7, 9) else step

# --- Templates --------------------------------------------------------------------------------
def bar_row(name, y, text):
    return obj(name, [rt((0, 1), (24, y), (372, 40), pivot=(0, 0.5))], [
        obj("Label", [rt((0, 0.5), (0, 0), (120, 36), pivot=(0, 0.5)), txt(text, 24, "#d8e6d0", "left")]),
        obj("Back", [rt((0, 0.5), (122, 0), (240, 18), pivot=(0, 0.5)), img("white", "#ffffff30")]),
        obj("Fill", [rt((0, 0.5), (122, 0), (240, 18), pivot=(0, 0.5)),
                     img("white", "#7fd13b", fillMethod="horizontal", fillAmount=0.5)]),
    ])
stats = obj("Stats", [rt((0, 0), (24, 24), (420, 262), pivot=(0, 0)), img("panel", "#14211ae0")], [
    obj("Kind", [rt((0, 1), (24, -16), (372, 30), pivot=(0, 1)), txt("TRACTOR", 22, "#f2c94c", "left")]),
    obj("Name", [rt((0, 1), (24, -46), (372, 52), pivot=(0, 1)), txt("Name", 40, "#ffffff", "left")]),
    bar_row("Power", -130, "POWER"),
    bar_row("Speed", -176, "SPEED"),
    bar_row("Grip", -222, "GRIP"),
], active=False)
write(ROOT + '/content/templates/menus/statspanel.json', stats)

picture = obj("Picture", [rt((0.5, 0.5), (0, 10), (360, 200))], [
    obj("Glow", [rt((0.5, 0.5), (0, 16), (200, 200)), img("circle", "#ffffff22")]),
    obj("Icon", [rt((0.5, 0.5), (0, 16), (170, 170)), img("tractor", "#d81f1a")]),
    obj("Name", [rt((0.5, 0), (0, -26), (360, 44)), txt("Name", 32)]),
], active=False)
write(ROOT + '/content/templates/menus/recopicture.json', picture)

# --- 3D: the yard and the turntable -----------------------------------------------------------
def mesh(name, mesh_name, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, shadows=True, **kw):
    tr = {"position": list(pos), "scale": list(scale)}
    if rot:
        tr["rotation"] = list(rot)
    c = {"type": "MeshRenderer", "mesh": mesh_name, "material": material}
    if shadows:
        c["castShadows"] = True
    return obj(name, [c], transform=tr, **kw)

def display(i, drone):
    name, colour = VEHICLES[i][0][0], VEHICLES[i][0][1]
    if not drone:
        model = {"template": f"vehicles/tractor{i}", "keepComponents": ["MeshRenderer"],
                 "override": {"name": "Model", "transform": {"rotation": [0, 0, 0]},
                              "children": {"Arrow": {"active": False}}}}
        children = [model]
    else:
        # Drones hover a little above the deck, as they would on the field.
        children = [{"template": f"vehicles/drone{i - 6}", "keepComponents": ["MeshRenderer"],
                     "override": {"name": "Model", "transform": {"position": [0, 0.7, 0], "scale": [1.4, 1.4, 1.4]}}}]
    return obj(f"Vehicle{i}", children=children, id=f"vehicle{i}", active=False)

ring = obj("Turntable", [{"type": "RoataionScript", "y": 0.25}], [
    mesh("Deck", "cylinder", "wood", (0, 0.15, 0), (7, 0.3, 7)),
    mesh("Rim", "cylinder", {"color": "#30343a"}, (0, 0.1, 0), (7.4, 0.2, 7.4)),
    *[display(i, d) for i, (_, d) in enumerate(VEHICLES)],
], id="turntable", transform={"position": [0, 0.3, 0], "rotation": [0, 210, 0]})

yard = obj("Yard", children=[
    mesh("Ground", "plane", "grass", (0, 0, 0), (120, 1, 120), shadows=False),
    mesh("Pad", "cylinder", "gravel", (0, 0.02, 0), (11, 0.04, 11), shadows=False),
    mesh("Barn", "box", {"color": "#a8322a"}, (-15, 4, 26), (14, 8, 8), rot=(0, 20, 0)),
    mesh("BarnRoof", "box", {"color": "#5a2a20"}, (-15, 8.6, 26), (15, 1.2, 9), rot=(0, 20, 0)),
    mesh("Silo", "cylinder", {"color": "#c9ccd1"}, (16, 6, 30), (4, 12, 4)),
    mesh("SiloTop", "sphere", {"color": "#9aa0a8"}, (16, 12, 30), (4, 2.4, 4)),
    *[mesh(f"Bale{k}", "cylinder", {"color": "#e0c060"}, (x, 0.8, z), (1.6, 1.6, 1.6), rot=(0, 0, 90))
      for k, (x, z) in enumerate([(-9, 6), (-10.6, 6.4), (-9.8, 7.8), (8.5, 5), (10.2, 4.2)])],
    *[mesh(f"Post{k}", "box", "wood", (-14 + 3.5 * k, 0.6, 9), (0.2, 1.2, 0.2)) for k in range(9)],
    mesh("Rail", "box", "wood", (0, 1.0, 9), (28, 0.15, 0.1)),
    *[mesh(f"Tree{k}", "sphere", {"color": "#2f6b2a"}, (x, 5, z), (5, 6, 5)) for k, (x, z) in
      enumerate([(-26, 30), (4, 34), (26, 20), (-4, 40)])],
    *[mesh(f"Trunk{k}", "cylinder", "brown", (x, 1.5, z), (0.6, 3, 0.6)) for k, (x, z) in
      enumerate([(-26, 30), (4, 34), (26, 20), (-4, 40)])],
])

# --- Interface ----------------------------------------------------------------------------------
def stats_instance(i, drone):
    (name, colour, power, speed, third, price) = VEHICLES[i][0]
    kind = "DRONE" if drone else "TRACTOR"
    return {"template": "menus/statspanel", "override": {
        "name": f"Stats{i}", "id": f"stats{i}",
        "children": {
            "Kind": {"components": {"Text": {"text": f"{kind} {i - 5 if drone else i + 1} OF 6"}}},
            "Name": {"components": {"Text": {"text": name}}},
            "Power/Fill": {"components": {"Image": {"fillAmount": power}}},
            "Speed/Fill": {"components": {"Image": {"fillAmount": speed}}},
            "Grip/Fill": {"components": {"Image": {"fillAmount": third}}},
            **({"Grip/Label": {"components": {"Text": {"text": "LIFT"}}}} if drone else {}),
        }}}

def picture_instance(i, drone):
    (name, colour, *_rest) = VEHICLES[i][0]
    return {"template": "menus/recopicture", "override": {
        "name": f"Picture{i}", "id": f"picture{i}",
        "children": {"Icon": {"components": {"Image": {"sprite": "drone" if drone else "tractor", "color": colour}}},
                     "Name": {"components": {"Text": {"text": name}}}}}}

dim = obj("Dim", [full(), img("white", "#000000a0")])

main_canvas = obj("Canvas", [{"type": "Canvas", "sortOrder": 0}], [
    obj("SwipeArea", [full(), img("white", "#00000000"),
                      {"type": "SwipeArea", "turntable": "#turntable",
                       "onSwipeLeft": [{"target": "#selector", "op": "Next"}],
                       "onSwipeRight": [{"target": "#selector", "op": "Previous"}]}]),
    obj("TopBar", [rt((0.5, 1), (0, 0), (0, 110), pivot=(0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                   img("white", "#00000055")]),
    button("Back", rt((0, 1), (24, -16), (84, 78), pivot=(0, 1)), "#2f6f8f", None, 0, "back", extra_children=[
        obj("Icon", [rt((0.5, 0.5), (0, 0), (48, 48)), img("arrow", "#ffffff", raycastTarget=False)],
            transform={"scale": [-1, 1, 1]})], id="backButton"),
    obj("Title", [rt((0.5, 1), (0, -22), (700, 64), pivot=(0.5, 1)), txt("CHOOSE YOUR VEHICLE", 40)]),
    obj("Coins", [rt((1, 1), (-20, -16), (210, 64), pivot=(1, 1)), img("button", "#00000080", raycastTarget=False)], [
        obj("Icon", [rt((0, 0.5), (10, 0), (46, 46), pivot=(0, 0.5)), img("coin", "#ffffff", raycastTarget=False)]),
        obj("Amount", [rt((0, 0.5), (64, 0), (134, 56), pivot=(0, 0.5)), txt("0", 34, "#ffffff", "left")],
            id="coinText"),
    ]),
    button("Previous", rt((0, 0.5), (36, 40), (110, 110), pivot=(0, 0.5)), "#00000070", None, 0, "Previous",
           extra_children=[obj("Icon", [rt((0.5, 0.5), (0, 0), (70, 70)), img("arrow", "#ffffff", raycastTarget=False)],
                               transform={"scale": [-1, 1, 1]})], id="prevButton", sprite="circle"),
    button("Next", rt((1, 0.5), (-36, 40), (110, 110), pivot=(1, 0.5)), "#00000070", None, 0, "Next",
           extra_children=[obj("Icon", [rt((0.5, 0.5), (0, 0), (70, 70)), img("arrow", "#ffffff", raycastTarget=False)])],
           id="nextButton", sprite="circle"),
    obj("StatsPanels", [full()], [stats_instance(i, d) for i, (_, d) in enumerate(VEHICLES)]),
    obj("Price", [rt((1, 0), (-24, 150), (340, 70), pivot=(1, 0)), img("panel", "#14211ae0")], [
        obj("Lock", [rt((0, 0.5), (18, 0), (44, 44), pivot=(0, 0.5)), img("lock", "#ffffff")]),
        obj("Coin", [rt((0, 0.5), (84, 0), (46, 46), pivot=(0, 0.5)), img("coin", "#ffffff")]),
        obj("Amount", [rt((0, 0.5), (142, 0), (190, 60), pivot=(0, 0.5)), txt("0", 38, "#ffe27a", "left")],
            id="priceText"),
    ], id="price", active=False),
    button("Start", rt((1, 0), (-24, 24), (340, 112), pivot=(1, 0)), "#3fae49", "START", 44, "NextRace",
           id="startButton", active=False),
    button("Unlock", rt((1, 0), (-24, 24), (340, 112), pivot=(1, 0)), "#e8a317", "UNLOCK", 44,
           "LockButtonPressToUnlock", id="unlockButton", active=False),
    obj("Recommended", [rt((0, 0), (24, 296), (250, 44), pivot=(0, 0)), img("button", "#f2b320")], [
        obj("Star", [rt((0, 0.5), (10, 0), (30, 30), pivot=(0, 0.5)), img("star_filled", "#ffffff", raycastTarget=False)]),
        obj("Label", [rt((0, 0.5), (46, 0), (200, 40), pivot=(0, 0.5)), txt("RECOMMENDED", 24, "#3b2a1a", "left")]),
    ], id="recommendedMark", active=False),
    obj("WrongKind", [rt((1, 0), (-24, 24), (340, 112), pivot=(1, 0)), img("button", "#00000090", raycastTarget=False)], [
        label("Not for this level", 30, "#ffffff"),
    ], id="wrongKindMark", active=False),
    button("DeleteAll", rt((0.5, 0), (0, 8), (220, 44), pivot=(0.5, 0)), "#8a2a2a", "Reset all progress", 20,
           "DeleteALL", active=False),
])

low_coins = obj("LowCoins", [{"type": "Canvas", "sortOrder": 5}, full()], [
    dim,
    obj("Panel", [rt((0.5, 0.5), (0, 0), (640, 400)), img("panel", "#1d2f25f2")], [
        obj("Coin", [rt((0.5, 1), (0, -26), (84, 84), pivot=(0.5, 1)), img("coin", "#ffffff")]),
        obj("Title", [rt((0.5, 1), (0, -118), (600, 54), pivot=(0.5, 1)), txt("Not enough coins", 40)]),
        obj("Text", [rt((0.5, 1), (0, -174), (580, 70), pivot=(0.5, 1)),
                     txt("Watch a short video to get 250 coins.", 28, "#d8e6d0")]),
        button("Watch", rt((0.5, 0), (-130, 30), (240, 86), pivot=(0.5, 0)), "#3fae49", "Watch video", 30,
               "ShowRewardedVideoBothNetworks", id="watchButton"),
        button("Close", rt((0.5, 0), (130, 30), (240, 86), pivot=(0.5, 0)), "#596a60", "Not now", 30,
               "OpenLowNumberOfCoinPanelClose", id="lowCoinsClose"),
    ]),
], id="lowCoins", active=False)

dialog = obj("Recommendation", [{"type": "Canvas", "sortOrder": 6}, full()], [
    dim,
    obj("Panel", [rt((0.5, 0.5), (0, 0), (760, 540)), img("panel", "#1d2f25f2")], [
        obj("Title", [rt((0.5, 1), (0, -22), (700, 50), pivot=(0.5, 1)), txt("RECOMMENDED FOR THIS LEVEL", 30, "#f2c94c")]),
        obj("Question", [rt((0.5, 1), (0, -78), (680, 90), pivot=(0.5, 1)), txt("", 28)], id="recoText"),
        obj("Pictures", [rt((0.5, 0.5), (0, 6), (360, 220))], [picture_instance(i, d) for i, (_, d) in enumerate(VEHICLES)]),
        button("Yes", rt((0.5, 0), (-170, 28), (300, 90), pivot=(0.5, 0)), "#3fae49", "Yes, use it", 30,
               "REcomendedFunYes", id="recoYes"),
        button("Mine", rt((0.5, 0), (170, 28), (300, 90), pivot=(0.5, 0)), "#2f6f8f", "No, take mine", 30,
               "LoadingAndNext", id="recoMine"),
        button("Close", rt((1, 1), (-14, -14), (60, 60), pivot=(1, 1)), "#596a60", "X", 30,
               "TractorRecomandationClose", id="recoClose"),
    ]),
], id="recommendation", active=False)

loading = obj("Loading", [{"type": "Canvas", "sortOrder": 9}, full()], [
    obj("Back", [full(), img("white", "#0f1a12")]),
    obj("Title", [rt((0.5, 0.5), (0, 40), (800, 80)), txt("Loading...", 56)]),
    obj("Tip", [rt((0.5, 0.5), (0, -40), (900, 60)),
                txt("Tip: a field counts as done at 95 percent.", 28, "#b8c8b0")]),
], id="loading", active=False)

selector = obj("Selector", [
    {"type": "CharacterSlectorNewCombined",
     "charcter": [f"#vehicle{i}" for i in range(12)],
     "NextButtonGO": "#startButton", "lockButton": "#unlockButton",
     "CarSpec": [f"#stats{i}" for i in range(12)],
     "RecomandationTractor": [f"#picture{i}" for i in range(12)],
     "soundsource": "#click",
     "PricesInt": [v[0][5] for v in VEHICLES],
     "coinss": "#coinText", "TexTOfRecomendation": "#recoText",
     "PanelOfLowCoins": "#lowCoins", "LoadingPanel": "#loading", "TractorObjects": "#recommendation",
     "REcomendedIndexValue": [0] + [recommended(n) for n in range(1, 51)],
     "PriceText": "#priceText", "PriceTextObject": "#price",
     "RecommendedMark": "#recommendedMark", "WrongKindMark": "#wrongKindMark"},
    {"type": "MenuKeys",
     "previous": ["#prevButton"], "next": ["#nextButton"],
     "submit": ["#recoYes", "#watchButton", "#startButton", "#unlockButton"],
     "cancel": ["#recoClose", "#lowCoinsClose", "#backButton"]},
], id="selector")
click = obj("Click", [{"type": "AudioSource", "clip": "click", "playOnAwake": False}], id="click")
selector["children"] = [click]

scene = {
    "settings": {"sky": "sky_day", "ambient": {"color": "#dfe8ff", "intensity": 0.45},
                 "fog": {"enabled": True, "start": 40, "end": 160}},
    "objects": [
        obj("Sun", [{"type": "Light", "intensity": 1.1}], transform={"rotation": [42, -28, 0]}),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 50}],
            transform={"position": [0, 3.3, -8.6], "rotation": [12, 0, 0]}),
        yard, ring, selector, main_canvas, low_coins, dialog, loading,
    ]}
write(ROOT + '/content/scenes/CarSelection.json', scene)
