#!/usr/bin/env python3
"""Writes the menu scenes: content/scenes/MainMenu.json and content/scenes/LevelSelect.json.

The two screens are mostly interface, laid out by rule (fifty level buttons along a path, rows of
panels), so they are written from here rather than by hand. Edit this file and run it again:

    python3 scripts/menu-scenes.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"

# --- The look, shared by both screens ------------------------------------------------------------

WHITE = "#ffffff"
INK = "#3b2a1a"  # dark brown text on light cards
CARD = "#fff6e2"  # warm cream cards
CARD_EDGE = "#e9d3a6"
DIM = "#0b140cb0"  # behind a dialog
GREEN = "#4caf3a"
GREEN_DARK = "#2f7d24"
ORANGE = "#f08a24"
BLUE = "#2f86c9"
RED = "#d8453a"
GOLD = "#ffc93a"
BAR = "#1b2a1ccc"  # the strip along the top

TITLE = 56
HEADING = 40
LABEL = 28
SMALL = 22


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max if anchor_max else anchor),
        "pivot": list(pivot if pivot else anchor),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def stretch(inset=0):
    """Covers the parent, less `inset` on every side."""
    return {
        "type": "RectTransform",
        "anchorMin": [0, 0],
        "anchorMax": [1, 1],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [0, 0],
        "sizeDelta": [-2 * inset, -2 * inset],
    }


def node(name, components=(), children=(), active=None, id=None, scale=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if active is not None:
        o["active"] = active
    if scale:
        o["transform"] = {"scale": list(scale)}
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(sprite="white", color=WHITE, raycast=None):
    c = {"type": "Image", "sprite": sprite, "color": color}
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size=LABEL, color=WHITE, align=None, bold=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "raycastTarget": False}
    if align:
        c["alignment"] = align
    if bold:
        c["font"] = "bold"
    return c


def label(value, size=LABEL, color=WHITE, align=None, name="Label", shadow=False, inset=0, id=None, bold=True,
          box=None):
    """A text filling its parent (or the rectangle `box`); with a shadow, a dark copy sits under it."""
    def where():
        return dict(box) if box else stretch(inset)

    parts = []
    if shadow:
        r = where()
        r["anchoredPosition"] = [r["anchoredPosition"][0] + 2, r["anchoredPosition"][1] - 3]
        parts.append(node(name + "Shadow", [r, text(value, size, "#00000080", align, bold)]))
    parts.append(node(name, [where(), text(value, size, color, align, bold)], id=id))
    return parts


def binding(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, r, caption, on_click, color=GREEN, size=LABEL, sprite="button", id=None, extra=(),
           interactable=True, icon_sprite=None):
    """A button; with an icon the caption sits under it (square buttons) or beside it (wide ones)."""
    comps = [r, image(sprite, color), {"type": "Button", "onClick": on_click}]
    if not interactable:
        comps[2]["interactable"] = False
    kids = []
    w, h = r["sizeDelta"]
    if icon_sprite and not caption:
        kids.append(icon(icon_sprite, rect(size=(h * 0.56, h * 0.56))))
    elif icon_sprite and w < 1.5 * h:
        kids.append(icon(icon_sprite, rect((0.5, 1), (0, -h * 0.12), (h * 0.46, h * 0.46), (0.5, 1))))
        kids += label(caption, size, WHITE, shadow=True, box=rect((0.5, 0), (0, h * 0.08), (w - 8, size * 1.3), (0.5, 0)))
    elif icon_sprite:
        kids.append(icon(icon_sprite, rect((0, 0.5), (h * 0.3, 0), (h * 0.5, h * 0.5), (0, 0.5))))
        kids += label(caption, size, WHITE, shadow=True,
                      box=rect((0, 0.5), (h * 0.9, 0), (w - h * 1.1, h), (0, 0.5)))
    elif caption:
        kids += label(caption, size, WHITE, shadow=True)
    return node(name, comps, kids + list(extra), id=id)


def icon(sprite, r, color=WHITE, name="Icon"):
    return node(name, [r, image(sprite, color, raycast=False)])


def dialog(name, id, title, size, body, active=False):
    """A card in the middle of the screen over a dimmed game; presses do not reach below."""
    card = node(
        "Card",
        [rect(size=size), image("panel", CARD)],
        [
            node("Title", [rect((0.5, 1), (0, -20), (size[0] - 60, 60), (0.5, 1)), text(title, HEADING, INK, bold=True)]),
            node("Rule", [rect((0.5, 1), (0, -86), (size[0] - 80, 4), (0.5, 1)), image("white", CARD_EDGE)]),
        ]
        + list(body),
    )
    return node(name, [stretch(), image("white", DIM)], [card], active=active, id=id)


def close_button(on_click):
    return button("Close", rect((1, 1), (18, 18), (68, 68), (1, 1)), None, on_click, RED, sprite="circle",
                  icon_sprite="icon_close")


def scene_file(objects, sky="sky_day"):
    return {"settings": {"sky": sky, "fog": {"enabled": True, "start": 80, "end": 300}}, "objects": objects}


def sun_and_camera(position, rotation, fov=55):
    return [
        node("Sun", [{"type": "Light", "intensity": 1.0}]) | {"transform": {"rotation": [48, -35, 0]}},
        node("Main Camera", [{"type": "Camera", "fieldOfView": fov}])
        | {"transform": {"position": list(position), "rotation": list(rotation)}},
    ]


def coin_box(text_id):
    """The balance, top right: a gold coin and the number."""
    return node(
        "Coins",
        [rect((1, 1), (-20, -16), (210, 64), (1, 1)), image("button", "#00000080", raycast=False)],
        [
            node("Coin", [rect((0, 0.5), (10, 0), (48, 48), (0, 0.5)), image("coin", WHITE, raycast=False)]),
            node("Amount", [rect((0, 0.5), (68, 0), (130, 56), (0, 0.5)), text("0", 32, WHITE, "left", True)],
                 id=text_id),
        ],
    )


# --- Main menu ---------------------------------------------------------------------------------


def main_menu():
    menu = "#menu"

    def call(op, arg=None):
        return [binding(menu, op, arg)]

    # The main buttons: a large play button and a row of round buttons under it.
    play = button("Play", rect((0, 0), (60, 150), (380, 120), (0, 0)), "PLAY", call("StartGame"), GREEN, 52,
                  id="play", icon_sprite="icon_play")
    row = []
    small = [
        ("Settings", "Settings", "SettingPanel", None, BLUE, "icon_settings"),
        ("Shop", "Shop", "ShopOpen", None, ORANGE, "icon_shop"),
        ("Rate", "Rate us", "OPenPanel", "rate", "#d99a16", "icon_rate"),
        ("More", "More", "OPenPanel", "more", "#6a5acd", "icon_more"),
        ("Share", "Share", "shareText", None, GREEN_DARK, "icon_share"),
        ("Privacy", "Privacy", "PrivacyOpen", None, "#7a6a58", "icon_privacy"),
        ("Exit", "Exit", "Quit", None, RED, "icon_quit"),
    ]
    for i, (name, caption, op, arg, color, sprite) in enumerate(small):
        row.append(button(name, rect((0, 0), (60 + i * 120, 20), (110, 110), (0, 0)), caption, call(op, arg), color,
                          SMALL, icon_sprite=sprite))
    menu_panel = node(
        "MenuPanel",
        [stretch()],
        [
            node("Title", [rect((0, 1), (56, -26), (700, 100), (0, 1))],
                 label("Furrowdale", 84, WHITE, "topLeft", "Text", shadow=True)),
            node("Tagline", [rect((0, 1), (60, -126), (700, 40), (0, 1))],
                 label("Fifty fields to work, one farm to grow", 26, "#fff3c4", "topLeft", "Text", shadow=True,
                       bold=False)),
            play,
            *row,
        ],
        id="menuPanel",
    )

    def toggle_row(name, caption, y, on_change, sprite, id):
        return node(
            name,
            [rect((0.5, 1), (0, y), (560, 70), (0.5, 1))],
            [
                node("Icon", [rect((0, 0.5), (0, 0), (56, 56), (0, 0.5)), image(sprite, INK, raycast=False)],
                     id=id + "Icon"),
                node("Caption", [rect((0, 0.5), (76, 0), (300, 56), (0, 0.5)), text(caption, LABEL, INK, "left")]),
                node(
                    "Switch",
                    [rect((1, 0.5), (0, 0), (140, 60), (1, 0.5)), image("button", "#9b8f80"),
                     {"type": "Toggle", "isOn": True, "graphic": "#" + id + "On",
                      "onValueChanged": [binding(menu, on_change)]}],
                    [
                        *label("OFF", SMALL, WHITE),
                        node("On", [stretch(), image("button", GREEN, raycast=False)], label("ON", SMALL, WHITE),
                             id=id + "On"),
                    ],
                    id=id,
                ),
            ],
        )

    modes = []
    for i, (name, sprite, arg, caption) in enumerate(
        [("Touch", "mode_touch", "Button Touch", "Buttons"), ("Tilt", "mode_tilt", "tilt", "Tilt"),
         ("Steer", "mode_steer", "Steering", "Wheel")]
    ):
        modes.append(node(
            name,
            [rect((0.5, 1), (-170 + i * 170, -310), (120, 120), (0.5, 1)), image(sprite, BLUE),
             {"type": "Button", "onClick": call("ChangeControls", arg)}],
            [node("Caption", [rect((0.5, 0), (0, -34), (160, 32), (0.5, 0)), text(caption, SMALL, INK)])],
            id="mode" + name,
        ))
    settings = dialog(
        "Settings", "settings", "Settings", (640, 500),
        [
            toggle_row("Sound", "Sound effects", -104, "SoundSpriteChecfFun", "sound_on", "sound"),
            toggle_row("Music", "Music", -184, "MusicSpriteChecfFun", "music_on", "music"),
            node("ControlsCaption", [rect((0.5, 1), (0, -264), (560, 40), (0.5, 1)),
                                     text("Steering on a phone", LABEL, INK, "left")]),
            *modes,
            close_button(call("QuitNo")),
        ],
    )

    offers = []
    for i in range(2):
        offers.append(button(
            "Offer%d" % (i + 1), rect((0.5, 1), (-140 + i * 280, -120), (250, 230), (0.5, 1)), None,
            call("ShowRewardedVideoBothNetworks"), "#fffdf6", id="offer%d" % i,
            extra=[
                node("Coin", [rect((0.5, 1), (0, -22), (84, 84), (0.5, 1)), image("coin", WHITE, raycast=False)]),
                node("Amount", [rect((0.5, 1), (0, -112), (230, 44), (0.5, 1)), text("+250 coins", 30, INK)]),
                node("Watch", [rect((0.5, 0), (0, 14), (200, 50), (0.5, 0)), image("button", GREEN, raycast=False)],
                     label("Watch video", SMALL, WHITE)),
            ],
        ))
    shop = dialog("Shop", "shop", "Shop", (640, 420), [*offers, close_button(call("ShopOpenClose"))])

    privacy = dialog(
        "Privacy", "privacy", "Privacy", (640, 400),
        [
            node("Body", [rect((0.5, 1), (0, -110), (560, 150), (0.5, 1)),
                          text("Your progress stays on this device. Ads and play statistics help keep the game "
                               "free; the policy says what is collected and why.", 24, INK, "topLeft")]),
            button("Read", rect((0.5, 0), (0, 30), (340, 76), (0.5, 0)), "Read the policy", call("PrivacyPolicy"),
                   BLUE, LABEL),
            close_button(call("PrivacyOpenClose")),
        ],
    )
    stars = [node("Star%d" % i, [rect((0.5, 1), (-140 + i * 70, -116), (60, 60), (0.5, 1)),
                                 image("star_filled", WHITE, raycast=False)]) for i in range(5)]
    rate = dialog(
        "RateUs", "rateUs", "Enjoying the farm?", (640, 400),
        [
            *stars,
            node("Body", [rect((0.5, 1), (0, -190), (560, 60), (0.5, 1)),
                          text("A rating helps other farmers find us.", 24, INK)]),
            button("Later", rect((0.5, 0), (-150, 30), (250, 76), (0.5, 0)), "Later", call("ClosePanel", "rate"),
                   "#9b8f80", LABEL),
            button("RateNow", rect((0.5, 0), (150, 30), (250, 76), (0.5, 0)), "Rate now", call("Rate_us"), GREEN,
                   LABEL),
        ],
    )
    more = dialog(
        "MoreGames", "more", "More games", (640, 360),
        [
            node("Body", [rect((0.5, 1), (0, -116), (560, 60), (0.5, 1)),
                          text("More of our games in the store.", 24, INK)]),
            button("Open", rect((0.5, 0), (0, 30), (300, 76), (0.5, 0)), "Open the store", call("MoreGames"), BLUE,
                   LABEL),
            close_button(call("ClosePanel", "more")),
        ],
    )
    quit_dialog = dialog(
        "Quit", "quit", "Leave the farm?", (600, 320),
        [
            node("Body", [rect((0.5, 1), (0, -112), (540, 50), (0.5, 1)),
                          text("Your progress is saved.", 26, INK)]),
            button("No", rect((0.5, 0), (-140, 30), (230, 80), (0.5, 0)), "Stay", call("QuitNo"), GREEN, LABEL),
            button("Yes", rect((0.5, 0), (140, 30), (230, 80), (0.5, 0)), "Quit", call("QuitYes"), RED, LABEL),
        ],
    )

    controller = node(
        "MainMenu",
        [
            {
                "type": "MainMenuController",
                "RateUSPanel": "#rateUs",
                "MorePanel": "#more",
                "CoinsBundle": ["#offer0", "#offer1"],
                "TiltButton": "#modeTilt",
                "TouchButton": "#modeTouch",
                "SteerButton": "#modeSteer",
                "TiltYellowSprite": "mode_tilt_on",
                "TiltORignal": "mode_tilt",
                "SteerYellowSprite": "mode_steer_on",
                "SteerORignal": "mode_steer",
                "TouchYellowSprite": "mode_touch_on",
                "TouchORignal": "mode_touch",
                "MusicImage": "#musicIcon",
                "SoundImage": "#soundIcon",
                "ClickSound": "click",
                "musicOnSprite": "music_on",
                "musicOffSprite": "music_off",
                "soundOnSprite": "sound_on",
                "soundOffSprite": "sound_off",
                "AudioSrce": "#menu",
                "Setings": "#settings",
                "SoundToggle": "#sound",
                "MusicToggle": "#music",
                "coins": "#coinAmount",
                "QuitPanel": "#quit",
                "PrivacyPanel": "#privacy",
                "ShopPanel": "#shop",
                "MenuPanel": "#menuPanel",
            },
            {"type": "AudioSource", "playOnAwake": False},
            {
                "type": "BackKey",
                "panels": ["#quit", "#settings", "#shop", "#privacy", "#rateUs", "#more"],
                "closeWith": [
                    binding(menu, "QuitNo"),
                    binding(menu, "QuitNo"),
                    binding(menu, "ShopOpenClose"),
                    binding(menu, "PrivacyOpenClose"),
                    binding(menu, "ClosePanel", "rate"),
                    binding(menu, "ClosePanel", "more"),
                ],
                "otherwise": [binding(menu, "Quit")],
            },
        ],
        id="menu",
    )

    canvas = node(
        "Canvas",
        [{"type": "Canvas"}],
        [
            menu_panel,
            coin_box("coinAmount"),
            settings,
            shop,
            privacy,
            rate,
            more,
            quit_dialog,
        ],
    )

    show_tractor = {
        "template": "vehicles/tractor0",
        "override": {
            "name": "ShowTractor",
            "tag": "Untagged",
            "transform": {"rotation": [0, 150, 0]},
            "components": {
                "Rigidbody": {"isKinematic": True, "useGravity": False},
                "Vehicle": {"enabled": False},
                "TractorAddOnScript": {"enabled": False},
                "combinerScript": {"enabled": False},
            },
            "children": {"Arrow": {"active": False}},
        },
    }
    turntable = node(
        "Turntable",
        [{"type": "RoataionScript", "y": 0.25}],
        [
            node("Plate", [{"type": "MeshRenderer", "castShadows": True, "mesh": "cylinder", "material": "wood"}])
            | {"transform": {"position": [0, -0.1, 0], "scale": [7.5, 0.2, 7.5]}},
            show_tractor,
        ],
    ) | {"transform": {"position": [3.4, 0.2, 4]}}

    objects = sun_and_camera((0.6, 2.9, -4.6), (12, 6, 0), 52) + [
        {"template": "menus/farm"},
        turntable,
        controller,
        canvas,
    ]
    return scene_file(objects)


# --- Level map ---------------------------------------------------------------------------------

REGIONS = [
    ("Spring", "#6cc24a", "#3d8f2a"),
    ("Summer", "#f2b632", "#b77d0c"),
    ("Autumn", "#e06f2b", "#a9471a"),
    ("Rain", "#4f8fc0", "#2b5f8a"),
    ("Harvest", "#c9a14a", "#8a6a22"),
]
REGION_WIDTH = 236
REGION_GAP = 12
REGION_HEIGHT = 540
REGION_BOTTOM = 70  # clear of the bottom banner
BUTTON = 78
ROW_STEP = 90
COLUMN_OFFSET = 56
PATH_TOP = -96  # first row's centre, from the region's top


def level_positions():
    """Centre of each level's button in canvas units from the map's bottom-left corner.

    Each region holds ten levels in a zigzag of five rows; the path climbs the first region, comes
    down the second and so on, so it runs on from one region into the next along the top or bottom.
    """
    out = {}
    total = len(REGIONS) * REGION_WIDTH + (len(REGIONS) - 1) * REGION_GAP
    left = -total / 2
    for r in range(len(REGIONS)):
        cx = left + r * (REGION_WIDTH + REGION_GAP) + REGION_WIDTH / 2
        for i in range(10):
            row = i // 2
            col = i % 2 if row % 2 == 0 else 1 - i % 2
            if r % 2 == 1:  # coming down: start at the top
                row = 4 - row
            x = cx + (col * 2 - 1) * COLUMN_OFFSET
            if r % 2 == 1:
                x = cx - (col * 2 - 1) * COLUMN_OFFSET
            y = REGION_BOTTOM + 30 + row * ROW_STEP + BUTTON / 2
            out[r * 10 + i + 1] = (x, y)
    return out


def level_select():
    positions = level_positions()
    levels = []
    path = []
    for n in range(1, 51):
        x, y = positions[n]
        region = (n - 1) // 10
        face, rim = REGIONS[region][1], REGIONS[region][2]
        kids = [
            node("Next", [rect(size=(BUTTON + 22, BUTTON + 22)), image("circle", WHITE, raycast=False)], active=False),
            node("Rim", [rect(size=(BUTTON + 8, BUTTON + 8)), image("circle", rim, raycast=False)]),
            node("Face", [rect(size=(BUTTON - 6, BUTTON - 6)), image("circle", face, raycast=False)]),
            *label(str(n), 38, WHITE, shadow=True, name="Number"),
            node("Lock", [rect(size=(56, 56)), image("lock", WHITE, raycast=False)], id="lock%d" % n)
            if n > 1 else None,
            node("Done", [rect((1, 1), (8, 8), (36, 36), (1, 1)), image("star_filled", WHITE, raycast=False)],
                 active=False),
        ]
        levels.append(node(
            str(n),
            [
                rect((0.5, 0), (x, y), (BUTTON + 10, BUTTON + 10), (0.5, 0.5)),
                image("circle", "#00000000"),
                {"type": "Button", "onClick": [binding("#map", "levelclickall", n)], "interactable": n == 1,
                 "disabledColor": [0.55, 0.55, 0.58, 1]},
            ],
            [k for k in kids if k],
            id="level%d" % n,
        ))
        if n < 50:
            nx, ny = positions[n + 1]
            path.append(node(
                "Step%d" % n,
                [rect((0.5, 0), ((x + nx) / 2, (y + ny) / 2), (16, 16), (0.5, 0.5)),
                 image("circle", "#fffbe8e0", raycast=False)],
            ))

    total = len(REGIONS) * REGION_WIDTH + (len(REGIONS) - 1) * REGION_GAP
    regions = []
    for r, (name, face, rim) in enumerate(REGIONS):
        cx = -total / 2 + r * (REGION_WIDTH + REGION_GAP) + REGION_WIDTH / 2
        regions.append(node(
            name,
            [rect((0.5, 0), (cx, REGION_BOTTOM), (REGION_WIDTH, REGION_HEIGHT), (0.5, 0)),
             image("panel", face + "40", raycast=False)],
            [
                node("Banner", [rect((0.5, 1), (0, -8), (REGION_WIDTH - 16, 48), (0.5, 1)),
                                image("button", rim + "e0", raycast=False)],
                     label("%s  %d\u2013%d" % (name, r * 10 + 1, r * 10 + 10), 24, WHITE, shadow=True)),
            ],
        ))

    loading = node(
        "Loading",
        [stretch(), image("white", "#10210fe8")],
        [
            node("Title", [rect((0.5, 0.5), (0, 70), (800, 80)), text("Loading the farm\u2026", 48, WHITE)]),
            node("Counter", [rect((0.5, 0.5), (0, -20), (300, 90)), text("0", 72, GOLD)], id="loadingCount"),
            node("Hint", [rect((0.5, 0.5), (0, -110), (900, 50)),
                          text("Tip: worked ground turns dark \u2014 keep the implement in the field.", 24,
                               "#d8e8c8")]),
        ],
        active=False,
        id="loading",
    )
    loading["components"].append({"type": "LoadingTime", "Speed": 0.16, "LoadingText": "#loadingCount"})

    header = [
        button("Back", rect((0, 1), (20, -16), (170, 64), (0, 1)), "\u2039 Menu", [binding("#map", "back")], BLUE,
               LABEL),
        node("Title", [rect((0.5, 1), (0, -14), (700, 70), (0.5, 1))],
             label("Choose a level", 46, WHITE, shadow=True, name="Text")),
        coin_box("coinAmount"),
    ]

    controller = node(
        "LevelMap",
        [
            {
                "type": "levenew",
                "img": ["#lock%d" % n for n in range(2, 51)],
                "LoadingObj": "#loading",
                "AudioSrce": "#map",
                "btn": ["#level%d" % n for n in range(1, 51)],
                "Coinss": "#coinAmount",
            },
            {"type": "LevelMapMarks"},
            {"type": "AudioSource", "clip": "click", "playOnAwake": False},
            {"type": "BackKey", "busy": ["#loading"], "otherwise": [binding("#map", "back")]},
            {"type": "manager"},
        ],
        id="map",
    )
    canvas = node("Canvas", [{"type": "Canvas"}],
                  [*header, *regions, *path,
                   *levels, loading])
    objects = sun_and_camera((0, 38, -34), (48, 0, 0), 60) + [{"template": "menus/farm"}, controller, canvas]
    return scene_file(objects)


def dump(value, indent=0):
    """JSON with anything short on one line, so the files stay readable in a diff."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value):
        lines, line = [], ""
        for v in value:
            part = json.dumps(v, ensure_ascii=False)
            if line and len(pad) + len(line) + len(part) + 2 > 110:
                lines.append(pad + line.rstrip(", "))
                line = ""
            line += part + ", "
        lines.append(pad + line.rstrip(", "))
        return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(name, scene):
    path = SCENES / (name + ".json")
    path.write_text(dump(scene) + "\n")
    print("wrote", path.relative_to(ROOT))


if __name__ == "__main__":
    write("MainMenu", main_menu())
    write("LevelSelect", level_select())
