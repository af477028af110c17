#!/usr/bin/env python3
"""Writes the drone levels' content: the six drone models (content/templates/vehicles/drone0..5),
the aircraft's templates (content/templates/aircraft/: the drone with its flight model, arrow and
sound, the drone controls of the level UI, the crop field, the helipad, the obstacles), the level
scenes "4", "7" and "9", and the spraying tests' fixture scene.

The models and the scenes are laid out by rule (rotor rings, rows of pieces), so they are written
from here rather than by hand. Edit this file and run it again:

    python3 scripts/drone-content.py
"""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATES = ROOT / "content" / "templates"
SCENES = ROOT / "content" / "scenes"
FIXTURES = ROOT / "tests" / "fixtures" / "aircraft" / "scenes"


# --- JSON as the content files have it: short objects and lists on one line ---------------------

def dumps(v, indent=0, width=110):
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2, width) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def r(x):
    return round(x, 3)


def mr(mesh, material, shadows=True):
    if shadows:
        return {"type": "MeshRenderer", "castShadows": True, "mesh": mesh, "material": material}
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def part(name, pos, scale, mesh, material, rot=None, extra=None, shadows=True):
    """A shape of a mesh: its place, turn and size, its renderer, and any more components."""
    t = {"position": [r(p) for p in pos]}
    if rot:
        t["rotation"] = rot
    t["scale"] = [r(x) for x in scale]
    return {"name": name, "transform": t, "components": [mr(mesh, material, shadows)] + (extra or [])}


def write_models():
    """The six drone models: rotor parts under the first child (13, 8, 8, 8, 4, 4), frame, spray."""
    def rotor(i, pos, blade, blade_mat, hub_mat):
        # One rotor part: spun about its own vertical axis by the flight model; its propeller spins the
        # blades with the engine force, fades the blur disc in and strikes what enters its disc.
        return {
            "name": "Rotor%d" % i,
            "transform": {"position": [r(p) for p in pos]},
            "components": [
                {"type": "SphereCollider", "isTrigger": True, "radius": r(blade / 2)},
                {"type": "HeliPropeller", "RotorType": "MainRotor", "HeliBlades": "#blade%d" % i,
                 "HitParticles": "#sparks%d" % i, "BladesBlur": "#blur%d" % i},
            ],
            "children": [
                part("Hub", (0, 0, 0), (0.12, 0.08, 0.12), "cylinder", hub_mat),
                dict(part("Blade", (0, 0.05, 0), (blade, 0.02, 0.09), "box", blade_mat), id="blade%d" % i),
                {"name": "Blur", "id": "blur%d" % i,
                 "transform": {"position": [0, 0.06, 0], "scale": [r(blade), 0.004, r(blade)]},
                 "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                 "material": {"color": "#ffffff00", "transparent": True}}]},
                {"name": "Sparks", "id": "sparks%d" % i, "transform": {"position": [0, 0.05, 0]},
                 "components": [{"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 40,
                                 "lifetime": 0.3, "startSpeed": 3, "startSize": 0.08,
                                 "color": [1.0, 0.7, 0.2, 1], "gravity": 1, "spreadAngle": 80,
                                 "maxParticles": 30}]},
            ],
        }

    def ring(n, radius, y, start_deg=0.0):
        pts = []
        for k in range(n):
            a = math.radians(start_deg + 360.0 * k / n)
            pts.append((radius * math.sin(a), y, radius * math.cos(a)))
        return pts

    def arm(name, length, yaw, y, width, material):
        return part(name, (0, y, 0), (width, 0.07, length), "box", material, rot=[0, r(yaw), 0])

    def skids(width, length, material, body_y):
        out = []
        for side, x in (("Left", -width / 2), ("Right", width / 2)):
            out.append(part("Skid" + side, (x, 0.04, 0), (0.07, 0.07, length), "box", material))
            out.append(part("Leg" + side + "Front", (x * 0.8, body_y / 2, length * 0.3), (0.05, body_y, 0.05), "box", material))
            out.append(part("Leg" + side + "Back", (x * 0.8, body_y / 2, -length * 0.3), (0.05, body_y, 0.05), "box", material))
        return out

    def spray(width, y, color):
        return {
            "name": "Spray",
            "active": False,
            "transform": {"position": [0, r(y), 0]},
            "children": [
                part("Boom", (0, 0, 0), (width, 0.05, 0.06), "box", "grey"),
                {"template": "aircraft/spraymist", "override": {"children": {
                    "Drops": {"components": {"ParticleSystem": {"radius": r(width / 2), "color": color}}},
                    "Haze": {"components": {"ParticleSystem": {"radius": r(width / 2)}}}}}},
            ],
        }

    def model(idx, title, rotors, frame, spray_width, spray_color):
        return {"name": "Drone%d" % idx, "children": [
            {"name": "Rotors", "children": rotors},
            {"name": "Frame", "children": frame},
            spray(spray_width, 0.25, spray_color),
        ]}

    def body_parts(body, body_mat, tank_mat, tank, body_y):
        bx, by, bz = body
        out = [part("Body", (0, body_y + by / 2, 0), body, "box", body_mat)]
        tx, ty = tank
        out.append(part("Tank", (0, body_y - ty / 2 + 0.02, 0), (tx, ty, tx), "cylinder", tank_mat))
        out.append(part("Light", (0, body_y + by / 2, bz / 2 + 0.01), (0.2, 0.08, 0.02), "box", "yellow", shadows=False))
        return out

    models = []
    # 0: heavy sprayer, twelve rotors in a ring round a big coaxial centre rotor (13 parts), red.
    mat0 = {"color": "#c8281e"}
    rot0 = [rotor(i, p, 0.75, "black", "grey") for i, p in enumerate(ring(12, 1.75, 0.62))]
    rot0.append(rotor(12, (0, 1.05, 0), 1.1, "black", "grey"))
    frame0 = body_parts((1.1, 0.45, 1.1), mat0, "white", (0.8, 0.45), 0.5)
    frame0 += [arm("Arm%d" % k, 3.5, 30 * k, 0.55, 0.09, "black") for k in range(6)]
    frame0.append(part("Mast", (0, 0.98, 0), (0.08, 0.1, 0.08), "cylinder", "black"))
    frame0 += skids(1.3, 1.6, "grey", 0.5)
    models.append(model(0, "heavy", rot0, frame0, 3.2, [0.75, 0.9, 1.0, 0.55]))

    # 1: coaxial X8, four arms with a rotor above and below each tip (8), blue.
    mat1 = {"color": "#1f5fd1"}
    rot1 = []
    tips1 = ring(4, 1.3, 0.0, 45)
    for i, (x, _, z) in enumerate(tips1):
        rot1.append(rotor(2 * i, (x, 0.68, z), 0.9, "black", "grey"))
        rot1.append(rotor(2 * i + 1, (x, 0.42, z), 0.9, "grey", "grey"))
    frame1 = body_parts((0.8, 0.35, 0.9), mat1, "white", (0.55, 0.4), 0.45)
    frame1 += [arm("Arm%d" % k, 2.6, 45 + 90 * k, 0.55, 0.08, "black") for k in range(2)]
    frame1 += [part("Motor%d" % i, (x, 0.55, z), (0.1, 0.26, 0.1), "cylinder", "grey") for i, (x, _, z) in enumerate(tips1)]
    frame1 += skids(1.0, 1.2, "black", 0.45)
    models.append(model(1, "x8", rot1, frame1, 2.4, [0.8, 0.95, 0.8, 0.5]))

    # 2: octocopter, eight rotors in a ring (8), green.
    mat2 = {"color": "#2f9a3c"}
    rot2 = [rotor(i, p, 0.8, "black", "grey") for i, p in enumerate(ring(8, 1.45, 0.6, 22.5))]
    frame2 = body_parts((0.9, 0.4, 0.9), mat2, "yellow", (0.6, 0.4), 0.45)
    frame2 += [arm("Arm%d" % k, 2.9, 22.5 + 45 * k, 0.55, 0.08, "black") for k in range(4)]
    frame2 += skids(1.1, 1.3, "grey", 0.45)
    models.append(model(2, "octo", rot2, frame2, 2.8, [0.7, 0.85, 1.0, 0.5]))

    # 3: H-frame, two long booms with four rotors each (8), orange.
    mat3 = {"color": "#e7861c"}
    rot3 = []
    for side, x in enumerate((-1.05, 1.05)):
        for k, z in enumerate((-1.35, -0.45, 0.45, 1.35)):
            rot3.append(rotor(side * 4 + k, (x, 0.62, z), 0.78, "black", "grey"))
    frame3 = body_parts((0.8, 0.4, 1.4), mat3, "white", (0.55, 0.45), 0.45)
    frame3 += [part("BoomLeft", (-1.05, 0.55, 0), (0.1, 0.08, 3.0), "box", "black"),
               part("BoomRight", (1.05, 0.55, 0), (0.1, 0.08, 3.0), "box", "black"),
               part("CrossFront", (0, 0.55, 0.6), (2.1, 0.07, 0.08), "box", "black"),
               part("CrossBack", (0, 0.55, -0.6), (2.1, 0.07, 0.08), "box", "black")]
    frame3 += skids(1.0, 1.8, "black", 0.45)
    models.append(model(3, "h8", rot3, frame3, 2.6, [0.85, 0.95, 0.7, 0.5]))

    # 4: small X quad (4), yellow.
    mat4 = {"color": "#e8c417"}
    rot4 = [rotor(i, p, 0.7, "black", "grey") for i, p in enumerate(ring(4, 1.0, 0.52, 45))]
    frame4 = body_parts((0.6, 0.3, 0.7), mat4, "white", (0.4, 0.3), 0.38)
    frame4 += [arm("Arm%d" % k, 2.0, 45 + 90 * k, 0.46, 0.07, "black") for k in range(2)]
    frame4 += skids(0.8, 0.9, "black", 0.38)
    models.append(model(4, "quadx", rot4, frame4, 1.8, [0.75, 0.9, 1.0, 0.5]))

    # 5: plus quad with a long tank (4), white and purple.
    mat5 = {"color": "#7a3fc2"}
    rot5 = [rotor(i, p, 0.8, "black", "grey") for i, p in enumerate(ring(4, 1.2, 0.56, 0))]
    frame5 = body_parts((0.7, 0.32, 1.0), mat5, "white", (0.5, 0.35), 0.42)
    frame5 += [arm("Arm%d" % k, 2.4, 90 * k, 0.5, 0.07, "white") for k in range(2)]
    frame5.append(part("TankLong", (0, 0.3, 0), (0.5, 0.3, 1.3), "box", "white"))
    frame5 += skids(0.9, 1.2, "grey", 0.42)
    models.append(model(5, "quadplus", rot5, frame5, 2.2, [0.9, 0.8, 1.0, 0.5]))

    for i, m in enumerate(models):
        with open(TEMPLATES / "vehicles" / ("drone%d.json" % i), "w") as f:
            f.write(dumps(m) + "\n")


def write_aircraft_templates():
    """The drone, its arrow, the crop field and its pieces, the helipad and the obstacles."""
    def write(name, obj):
        (TEMPLATES / 'aircraft' / (name + '.json')).write_text(dumps(obj) + "\n")

    # The aircraft: rigid body, body collider, flight model, the six models, pivot, arrow and sound.
    drone = {
      "name": "Drone", "id": "drone", "tag": "Player",
      "components": [
        {"type": "Rigidbody", "mass": 10, "drag": 0.1, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": [2.2, 0.9, 2.2], "center": [0, 0.45, 0]},
        {"type": "HeliController",
         "DronesObj": ["#model0", "#model1", "#model2", "#model3", "#model4", "#model5"],
         "upspeed": 8, "downspeed": 9.81, "speedMovPar": 30, "LookAtScript": "#arrow",
         "EnableControls": True, "MouseControl": False,
         "MaxHeight": 12, "MaxSpeed": 9, "MaxAngle": 20, "MaxEngineForce": 20,
         "Acceleration": 2.5, "RotationSpeed": 1.5, "TiltSpeed": 2, "StabilizationForce": 6,
         "CultivatedTexture": "crop_rows"}],
      "children": [
        {"name": "HeliPivot", "id": "pivot", "children": [
            {"name": "CameraTarget", "transform": {"position": [0, 0.5, 0]}, "components": [{"type": "FollowedByChaseCamera"}]}]},
      ] + [{"template": "vehicles/drone%d" % i, "override": {"id": "model%d" % i, "active": False}} for i in range(6)] + [
        {"template": "aircraft/arrow", "override": {"id": "arrow"}},
        {"name": "EngineSound", "id": "sound", "components": [
            {"type": "AudioSource", "clip": "rotor_loop", "loop": True, "playOnAwake": True, "volume": 0, "pitch": 0.1},
            {"type": "HeliSounds"}]},
      ]}
    write('drone', drone)

    # The aircraft's guidance arrow: its own kinematic body, so its contacts with the route are its
    # own and never reach the flight model (which reacts to the field marker).
    arrow = {
      "name": "Arrow", "id": "guide",
      "transform": {"position": [0, 2.4, 0]},
      "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "LookAtGuide", "toStopPoint": [0], "IsItHelil": True},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.4}],
      "children": [part("Pointer", [0, 0, 0], [0.5, 1.2, 0.5], "cone", "yellow", rot=[90, 0, 0], shadows=False)]}
    arrow["children"][0]["components"] = [mr("cone", "yellow", False)]
    write('arrow', arrow)

    # One field piece: the dry crop over a patch of the field, tall enough that a drone flying over
    # it passes through its zone; sprayed, it goes and the green crop beneath shows.
    piece = {
      "name": "field", "tag": "field",
      "transform": {"scale": [3, 1, 3]},
      "components": [
        {"type": "MeshRenderer", "mesh": "plane", "material": {"color": "#d8c070", "texture": "crop_rows", "textureScale": [1, 1]}},
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 10, 1], "center": [0, 5, 0]}]}
    write('croppiece', piece)

    # The crop field: surface, 8 x 8 pieces (64; the slowest rate needs 43 for 90 %), and the marker
    # zone over it, which sprays while the drone is inside.
    field = {
      "name": "SprayField",
      "children": [
        {"name": "Surface", "id": "surface", "transform": {"position": [0, 0.01, 0], "scale": [26, 1, 26]},
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": {"color": "#7fc060", "texture": "crop_rows", "textureScale": [8, 8]}}]},
        {"name": "Pieces", "id": "pieces", "children": [
            {"generator": "grid", "template": "aircraft/croppiece", "count": [8, 8], "spacing": [3, 3], "origin": [-10.5, 0.04, -10.5]}]},
        {"name": "fieldindication", "id": "marker", "tag": "fieldindication",
         "transform": {"position": [0, 0.06, 0], "scale": [26, 1, 26]},
         "components": [
            {"type": "MeshRenderer", "mesh": "plane", "material": "marker"},
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 14, 1], "center": [0, 7, 0]}]},
        part("FencePostA", [-13.5, 0.6, -13.5], [0.2, 1.2, 0.2], "box", "wood"),
        part("FencePostB", [13.5, 0.6, -13.5], [0.2, 1.2, 0.2], "box", "wood"),
        part("FencePostC", [-13.5, 0.6, 13.5], [0.2, 1.2, 0.2], "box", "wood"),
        part("FencePostD", [13.5, 0.6, 13.5], [0.2, 1.2, 0.2], "box", "wood"),
      ]}
    write('sprayfield', field)

    # The take-off pad.
    pad = {"name": "Helipad", "children": [
        part("Pad", [0, 0.02, 0], [6, 1, 6], "plane", "grey", shadows=False),
        part("MarkH1", [-0.8, 0.03, 0], [0.3, 1, 2.4], "plane", "white", shadows=False),
        part("MarkH2", [0.8, 0.03, 0], [0.3, 1, 2.4], "plane", "white", shadows=False),
        part("MarkH3", [0, 0.03, 0], [1.6, 1, 0.3], "plane", "white", shadows=False)]}
    write('helipad', pad)

    def clip(name, duration, path, prop, keys, interp="linear"):
        return {"name": name, "duration": duration, "loop": True,
                "curves": [{"path": path, "property": prop, "interpolation": interp, "keys": [{"time": t, "value": v} for t, v in keys]}]}

    # A power line across the way: two poles and a swaying wire. The wire is the obstacle.
    powerline = {"name": "PowerLine", "children": [
        part("PoleLeft", [-14, 3.25, 0], [0.35, 6.5, 0.35], "cylinder", "wood"),
        part("PoleRight", [14, 3.25, 0], [0.35, 6.5, 0.35], "cylinder", "wood"),
        part("ArmLeft", [-14, 6.3, 0], [2, 0.2, 0.2], "box", "wood"),
        part("ArmRight", [14, 6.3, 0], [2, 0.2, 0.2], "box", "wood"),
        {"name": "restrict", "transform": {"position": [0, 6.1, 0]},
         "components": [{"type": "BoxCollider", "size": [28, 0.4, 0.4]},
                        {"type": "Animator", "clips": [clip("Sway", 4, "", "Transform.localPosition",
                            [(0, [0, 6.1, 0]), (1, [0, 5.8, 0.3]), (2, [0, 6.1, 0]), (3, [0, 5.8, -0.3]), (4, [0, 6.1, 0])], "smooth")]}],
         "children": [part("Wire", [0, 0, 0], [28, 0.06, 0.06], "box", "black"),
                      part("Wire2", [0, -0.25, 0], [28, 0.06, 0.06], "box", "black")]}]}
    write('powerline', powerline)

    # A windmill whose sails sweep the air beside it; the sails are the obstacle.
    windmill = {"name": "Windmill", "children": [
        part("Tower", [0, 6, 0], [3, 12, 3], "cylinder", "white", extra=[{"type": "BoxCollider"}]),
        part("Cap", [0, 12.5, 0], [3.4, 1.2, 3.4], "cone", "red"),
        {"name": "restrict", "transform": {"position": [0, 10.5, -1.9]},
         "components": [{"type": "BoxCollider", "size": [0.6, 12, 0.3]},
                        {"type": "Animator", "clips": [clip("Turn", 8, "", "Transform.localRotation",
                            [(0, [0, 0, 0]), (8, [0, 0, 360])])]}],
         "children": [part("SailA", [0, 3, 0], [0.9, 6, 0.1], "box", "wood"),
                      part("SailB", [0, -3, 0], [0.9, 6, 0.1], "box", "wood"),
                      part("Hub", [0, 0, 0], [0.6, 0.4, 0.6], "cylinder", "grey", rot=[90, 0, 0])]},
        {"name": "restrict", "transform": {"position": [0, 10.5, -1.9], "rotation": [0, 0, 90]},
         "components": [{"type": "BoxCollider", "size": [0.6, 12, 0.3]}, {"type": "Animator", "clips": [clip("Turn", 8, "", "Transform.localRotation",
                            [(0, [0, 0, 90]), (8, [0, 0, 450])])]}],
         "children": [part("SailC", [0, 3, 0], [0.9, 6, 0.1], "box", "wood"),
                      part("SailD", [0, -3, 0], [0.9, 6, 0.1], "box", "wood")]}]}
    write('windmill', windmill)

    # A flock of birds going back and forth over the fields.
    def bird(name, pos):
        return {"name": name, "transform": {"position": pos}, "children": [
            part("Body", [0, 0, 0], [0.25, 0.2, 0.6], "sphere", "black", shadows=False),
            part("Wings", [0, 0.05, 0], [1.2, 0.04, 0.3], "box", "black", shadows=False)]}
    birds = {"name": "Birds", "children": [
        {"name": "restrict", "transform": {"position": [-20, 11.5, 0]},
         "components": [{"type": "BoxCollider", "size": [3, 1.2, 2]},
                        {"type": "Animator", "clips": [clip("Fly", 16, "", "Transform.localPosition",
                            [(0, [-20, 11.5, 0]), (4, [0, 12.5, 3]), (8, [20, 11.5, 0]), (12, [0, 11, -3]), (16, [-20, 11.5, 0])], "smooth")]}],
         "children": [bird("BirdA", [0, 0, 0]), bird("BirdB", [-0.9, 0.2, -0.6]), bird("BirdC", [0.9, -0.1, -0.5])]}]}
    write('birds', birds)


def write_controls():
    """The drone controls block of the level UI (inactive there; drone scenes show it)."""
    def rect(anchor, pos, size):
        return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}

    def fill():
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}

    def label(text, size=26, color="#303030"):
        return {"name": "Label", "components": [fill(), {"type": "Text", "text": text, "fontSize": size, "color": color, "raycastTarget": False}]}

    def hold(name, ident, anchor, pos, size, sprite, color, text, mirror=False, tsize=26):
        o = {"name": name, "id": ident, "components": [
            rect(anchor, pos, size),
            {"type": "Image", "sprite": sprite, "color": color},
            {"type": "HoldButton", "onPointerDown": [], "onPointerUp": []}],
            "children": [label(text, tsize)]}
        if mirror:
            o["transform"] = {"scale": [-1, 1, 1]}
            o["children"] = []
            o["children"].append(label(text, tsize))
        return o

    L, R = [0, 0], [1, 0]
    ui = {
      "name": "DroneControls",
      "components": [{"type": "DroneKeyControls", "throttle": "#throttle", "sprayOn": "#sprayOn", "sprayOff": "#sprayOff"}],
      "children": [
        {"name": "Throttle", "id": "throttle", "components": [
            rect(L, [250, 330], [400, 70]),
            {"type": "Image", "sprite": "panel", "color": "#00000080"},
            {"type": "Slider", "minValue": -1, "maxValue": 1, "value": 0, "handleRect": "#handle", "onValueChanged": []}],
         "children": [
            {"name": "Marks", "components": [fill(), {"type": "Text", "text": "DOWN          HOVER          UP", "fontSize": 18, "color": "#ffffffd0", "raycastTarget": False}]},
            {"name": "Handle", "id": "handle", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [90, 90]},
                {"type": "Image", "sprite": "circle", "color": "#ffd23ae0", "raycastTarget": False}]}]},
        hold("Up", "up", L, [190, 460], [130, 80], "button", "#ffffffc0", "Up", tsize=24),
        hold("Down", "down", L, [340, 460], [130, 80], "button", "#ffffffc0", "Down", tsize=24),
        hold("YawLeft", "yawLeft", L, [110, 140], [150, 150], "arrow", "#ffffffc0", "", mirror=True),
        hold("YawRight", "yawRight", L, [290, 140], [150, 150], "arrow", "#ffffffc0", ""),
        hold("Forward", "forward", R, [-130, 300], [150, 150], "button", "#ffffffc0", "Fwd"),
        hold("Back", "back", R, [-130, 120], [150, 130], "button", "#ffffffc0", "Back"),
        {"name": "SprayOn", "id": "sprayOn", "components": [
            rect(R, [-330, 120], [180, 110]),
            {"type": "Image", "sprite": "button", "color": "#3a9a3a"},
            {"type": "Button", "onClick": []}],
         "children": [label("Spray on", 26, "#ffffff")]},
        {"name": "SprayOff", "id": "sprayOff", "active": False, "components": [
            rect(R, [-330, 120], [180, 110]),
            {"type": "Image", "sprite": "button", "color": "#c08a20"},
            {"type": "Button", "onClick": []}],
         "children": [label("Spray off", 26, "#ffffff")]},
      ]}
    # yaw labels: the arrows say it
    for c in ui["children"]:
        if c["name"] in ("YawLeft", "YawRight"):
            c["children"] = []
    (TEMPLATES / 'aircraft' / 'dronecontrols.json').write_text(dumps(ui) + "\n")


def write_scenes():
    """Level scenes 4, 7 and 9, and the spraying tests' fixture scene."""
    def tree(name, pos, crown):
        return {"name": name, "transform": {"position": pos}, "children": [
            part("Trunk", [0, 1.5, 0], [0.5, 3, 0.5], "cylinder", "wood"),
            part("Crown", [0, 4, 0], [3, 3, 3], "sphere", crown)]}

    def bale(name, pos):
        return part(name, pos, [1.6, 1.2, 1.6], "cylinder", "yellow", rot=[0, 0, 90])

    # The unsprayed crop's colour in each season, over the template's straw: it stays lighter
    # and yellower than the sprayed green field beneath, so the work still reads from the air.
    crop_tints = {"spring": [1.0, 1.0, 0.8, 1], "summer": [1.05, 0.95, 0.6, 1], "autumn": [1.0, 0.72, 0.45, 1],
                  "rain": [0.75, 0.75, 0.7, 1], "winter": [1.1, 1.15, 1.45, 1]}

    def look(season):
        return {"template": "environments/" + season, "override": {"components": {"LevelEnvironment": {
            "ground": ["#ground", "#field/surface"], "crop": ["#field/pieces"], "cropColor": crop_tints[season]}}}}

    def snow(name, pos, scale):
        return part(name, [pos[0], 0.02, pos[2]], scale, "plane", "white", shadows=False)

    def environments(spots):
        # spots: list of decoration places, away from the flight paths
        a, b, c, d = spots
        return {"name": "Environments", "children": [
            {"name": "Spring", "id": "env0", "active": False, "children": [
                look("spring"), tree("Tree A", a, "green"), tree("Tree B", b, "green"), tree("Tree C", c, "green")]},
            {"name": "Summer", "id": "env1", "active": False, "children": [
                look("summer"),
                bale("Bale A", [a[0] + 3, 0.8, a[2]]), bale("Bale B", [a[0] + 5, 0.8, a[2] + 3]), tree("Tree", d, "green")]},
            {"name": "Autumn", "id": "env2", "active": False, "children": [
                look("autumn"), tree("Tree A", a, "orange"), tree("Tree B", c, "brown"), tree("Tree C", d, "orange")]},
            {"name": "Rain", "id": "env3", "active": False, "children": [
                look("rain"), tree("Tree A", b, "grey"), tree("Tree B", d, "grey"),
                part("Puddle", [b[0] + 4, 0.02, b[2] - 3], [6, 1, 4], "plane", "blue", shadows=False)]},
            {"name": "Winter", "id": "env4", "active": False, "children": [
                look("winter"), tree("Tree A", a, "white"), tree("Tree B", c, "white"),
                snow("Snow A", [a[0] + 6, 0, a[2] + 4], [16, 1, 10]), snow("Snow B", [c[0] - 6, 0, c[2] - 2], [14, 1, 12]),
                snow("Snow C", [d[0] - 4, 0, d[2] + 3], [12, 1, 9])]},
        ]}

    def hold(op_down, op_up):
        return {"components": {"HoldButton": {"onPointerDown": [{"target": "#drone", "op": op_down}],
                                              "onPointerUp": [{"target": "#drone", "op": op_up}]}}}

    def level_ui(timer, msgs):
        c = "MainCanvas/DroneControls/"
        return {"template": "levelui", "override": {
            "id": "ui",
            "components": {"GameLogic": {
                "timer": timer, "HelicopterBool": True,
                "farmingEnv": ["#env0", "#env1", "#env2", "#env3", "#env4"],
                "AllTractor": ["#drone"] * 6,
                "FieldIndication": "#field/marker",
                "AllTriigerForProgrss": "#field/pieces",
                "LastDes": "#finish",
                "fieldMeshRendrer": "#field/surface",
                "MsgToShow": msgs,
                "Booster": 0, "CameraCounter": 0, "CultivatedTexture": "crop_rows"}},
            "children": {
                "MainCanvas": {"components": {"ControlModePanels": {"buttons": None, "tilt": None, "wheel": None}}},
                "MainCanvas/TouchControls": {"active": False},
                "MainCanvas/TiltControls": {"active": False},
                "MainCanvas/SteerControls": {"active": False},
                "MainCanvas/HornButton": {"active": False},
                "ObjectivePanel/Panel/Text": {"components": {"Text": {"text": "Take off, spray the crop field from the air and land on the pad before the time runs out."}}},
                "MainCanvas/DroneControls": {"active": True, "components": {"DroneKeyControls": {"heli": "#drone"}}},
                c + "Throttle": {"components": {"Slider": {"onValueChanged": [{"target": "#drone", "op": "ChangingSliderValue"}]}}},
                c + "Up": hold("UP_Down", "UP_Up"),
                c + "Down": hold("Down_Down", "Down_Up"),
                c + "YawLeft": hold("LeftButton_Down", "LeftButton_Up"),
                c + "YawRight": hold("RightButton_Down", "RightButton_Up"),
                c + "Forward": hold("ForwardMovementDown", "ForwardMovementUP"),
                c + "Back": hold("BackMovementDown", "BackMovementUP"),
                c + "SprayOn": {"components": {"Button": {"onClick": [{"target": "#drone", "op": "StartEffectDrop"},
                                                                      {"target": "#drone", "op": "TurnffnSprayButton"}]}}},
                c + "SprayOff": {"components": {"Button": {"onClick": [{"target": "#drone", "op": "StopEffectDrop"},
                                                                       {"target": "#drone", "op": "TurnOnSprayButton"}]}}},
            }}}

    def waypoint(i, pos, size, active):
        return {"template": "fieldwork/waypoint", "override": {
            "name": str(i), "id": "wp%d" % i, "transform": {"position": pos}, "active": active,
            "components": {"BoxCollider": {"size": size, "center": [0, size[1] / 2, 0]}}}}

    def scene(name, sky, pad, heading, field, finish, obstacles, spots, msgs, timer=300):
        objects = [
            {"name": "Main Camera", "transform": {"position": [pad[0], 6, pad[2] - 10], "rotation": [15, 0, 0]},
             "components": [{"type": "Camera", "fieldOfView": 60}]},
            level_ui(timer, msgs),
            {"name": "Ground", "id": "ground", "components": [{"type": "BoxCollider", "size": [240, 1, 240], "center": [0, -0.5, 0]}],
             "children": [part("Grass", [0, 0, 0], [240, 1, 240], "plane", "grass", shadows=False)]},
            environments(spots),
            {"template": "aircraft/helipad", "override": {"transform": {"position": pad}}},
            {"template": "aircraft/drone", "override": {
                "id": "drone", "active": False,
                "transform": {"position": pad, "rotation": [0, heading, 0]},
                "components": {"HeliController": {
                    "slidval": "#ui/droneControls/throttle",
                    "StartButton": "#ui/droneControls/sprayOn",
                    "StopButton": "#ui/droneControls/sprayOff",
                    "gamemangager": "#ui", "lastDrive": "#finish", "filedRender": "#field/surface"}},
                "children": {"Arrow": {"components": {"LookAtGuide": {"AllPoints": ["#wp0", "#wp1"]}}}}}},
            {"template": "aircraft/sprayfield", "override": {"id": "field", "transform": {"position": field}}},
            {"template": "fieldwork/finish", "override": {
                "id": "finish", "transform": {"position": finish},
                "children": {"lastdrive": {"components": {"BoxCollider": {"size": [8, 10, 8], "center": [0, 5, 0]}}}}}},
            {"name": "Obstacles", "children": obstacles},
        # A survey drone keeping watch over the yard: it holds its place against gravity.
        {"name": "SurveyDrone", "transform": {"position": [pad[0] - 12, 7, pad[2] + 6], "rotation": [0, 30, 0]},
         "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.7},
                        {"type": "dronecontrollerbyme"}],
         "children": [{"template": "vehicles/drone4", "override": {"transform": {"scale": [0.6, 0.6, 0.6]}}}]},
        # A delivery drone on its round beside the landing pad, pushed to and fro by its animation.
        {"name": "DeliveryDrone", "transform": {"position": [finish[0] + 14, 11, finish[2] + 8]},
         "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.7},
                        {"type": "DroneController", "speed": 25},
                        {"type": "Animator", "clips": [{"name": "Round", "duration": 8, "loop": True, "events": [
                            {"time": 0, "op": "RightMovUp"}, {"time": 2, "op": "LeftMovUP"},
                            {"time": 4, "op": "LeftMovUP"}, {"time": 6, "op": "RightMovUp"}]}]}],
         "children": [{"template": "vehicles/drone5", "override": {"transform": {"scale": [0.6, 0.6, 0.6]}}}]},
            {"name": "Route", "children": [
                waypoint(0, field, [24, 24, 24], True),
                waypoint(1, finish, [10, 24, 10], False)]},
        ]
        doc = {"settings": {"sky": sky, "fog": {"enabled": True, "start": 80, "end": 300}}, "objects": objects}
        (SCENES / (name + '.json')).write_text(dumps(doc) + "\n")

    def obstacle(template, pos, yaw=0):
        o = {"template": "aircraft/" + template, "override": {"transform": {"position": pos}}}
        if yaw:
            o["override"]["transform"]["rotation"] = [0, yaw, 0]
        return o

    msgs = ["Take off and fly to the crop field", "Field sprayed: fly to the landing pad",
            "Spray the field while you fly over it", "Land on the pad to finish"]

    scene("4", "sky_day", [0, 0, -30], 0, [0, 0, 20], [26, 0, -14],
          [obstacle("powerline", [0, 0, -8]), obstacle("windmill", [-28, 0, 12]), obstacle("birds", [0, 0, 46])],
          [[-40, 0, -20], [-44, 0, 40], [40, 0, 35], [45, 0, -35]], msgs)
    scene("7", "sky_day", [20, 0, -28], 0, [-12, 0, 24], [30, 0, 8],
          [obstacle("powerline", [4, 0, -2], 30), obstacle("windmill", [18, 0, 30]), obstacle("birds", [-12, 0, 50])],
          [[-45, 0, -25], [-48, 0, 30], [44, 0, 40], [48, 0, -30]], msgs)
    scene("9", "sky_day", [-24, 0, -26], 0, [18, 0, 28], [-30, 0, 16],
          [obstacle("powerline", [-4, 0, -6], -20), obstacle("powerline", [18, 0, 52]), obstacle("windmill", [-20, 0, 40]),
           obstacle("birds", [0, 0, 60])],
          [[-50, 0, -30], [-50, 0, 55], [50, 0, 50], [50, 0, -30]], msgs)

    # The spraying tests' level: the same parts, the drone kinematic so the tests can place it, and
    # things to meet (a swinging obstacle, a rock thrown at it, light and heavy crates, a post).
    objects = [
        level_ui(300, ["Fly to the field", "Field sprayed", "Spray it", "Land"]),
        {"name": "Environments", "children": [{"name": "Env%d" % i, "id": "env%d" % i, "active": False} for i in range(5)]},
        {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
        {"template": "aircraft/drone", "override": {
            "id": "drone", "active": False,
            "transform": {"position": [0, 5, -30]},
            "components": {
                "Rigidbody": {"isKinematic": True},
                "HeliController": {
                    "slidval": "#ui/droneControls/throttle",
                    "StartButton": "#ui/droneControls/sprayOn",
                    "StopButton": "#ui/droneControls/sprayOff",
                    "gamemangager": "#ui", "lastDrive": "#finish", "filedRender": "#field/surface"}},
            "children": {"Arrow": {"components": {"LookAtGuide": {"AllPoints": ["#wp0", "#wp1"]}}}}}},
        {"template": "aircraft/sprayfield", "override": {"id": "field", "transform": {"position": [0, 0, 20]}}},
        {"template": "fieldwork/finish", "override": {
            "id": "finish", "transform": {"position": [26, 0, -14]},
            "children": {"lastdrive": {"components": {"BoxCollider": {"size": [8, 10, 8], "center": [0, 5, 0]}}}}}},
        {"name": "Route", "children": [waypoint(0, [0, 0, 20], [24, 24, 24], True), waypoint(1, [26, 0, -14], [10, 24, 10], False)]},
        {"name": "restrict", "transform": {"position": [-40, 5, -40]},
         "components": [{"type": "Rigidbody", "useGravity": False}, {"type": "BoxCollider"},
                        {"type": "Animator", "clips": [{"name": "Swing", "duration": 4, "loop": True, "curves": [
                            {"path": "Blade", "property": "Transform.localPosition", "keys": [
                                {"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [4, 0, 0]}]}]}]}],
         "children": [{"name": "Blade"}]},
        {"name": "Rock", "transform": {"position": [40, 5, -40]},
         "components": [{"type": "Rigidbody", "useGravity": False}, {"type": "SphereCollider", "radius": 0.3}]},
        {"name": "LightCrate", "transform": {"position": [40, 5, 40]},
         "components": [{"type": "Rigidbody", "mass": 2, "useGravity": False}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]},
        {"name": "HeavyCrate", "transform": {"position": [-40, 5, 40]},
         "components": [{"type": "Rigidbody", "mass": 50, "useGravity": False}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]},
        {"name": "Post", "transform": {"position": [60, 5, 0]}, "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]},
    ]
    (FIXTURES / "spray.json").write_text(dumps({"objects": objects}) + "\n")


def add_drone_tutorial():
    """Scene 4 is the first drone level: the drone tutorial's canvas, its lesson bindings on the
    flight buttons (1 to 5 offered one at a time) and a beacon over the field."""
    p = SCENES / "4.json"
    d = json.loads(p.read_text())
    ui=[i for i, o in enumerate(d['objects']) if o.get('template')=='levelui'][0]
    ch=d['objects'][ui]['override']['children']
    T="TutorialUI"
    def add(path, comp, key, ops):
        c=ch[path]['components'][comp]
        c[key]=c.get(key,[])+[{"target": T, "op": op} for op in ops]
    add("MainCanvas/DroneControls/Up","HoldButton","onPointerUp",["UpButtonClicked"])
    add("MainCanvas/DroneControls/YawLeft","HoldButton","onPointerUp",["LeftButtonClicked"])
    add("MainCanvas/DroneControls/YawRight","HoldButton","onPointerUp",["RightButtonClicked"])
    add("MainCanvas/DroneControls/Down","HoldButton","onPointerUp",["BottomButtonClicked"])
    add("MainCanvas/DroneControls/Forward","HoldButton","onPointerUp",["ForwardButtonClicked"])
    add("MainCanvas/DroneControls/Back","HoldButton","onPointerUp",["BackButtonClicked"])
    add("MainCanvas/DroneControls/SprayOn","Button","onClick",["StartSprayFunction","SprayStartButton","DelayTurnOffSpray"])
    add("MainCanvas/DroneControls/SprayOff","Button","onClick",["StopSprayFunction","SprayStopButton"])
    for n in ["YawLeft","YawRight","Down","Forward","Back"]:
        ch["MainCanvas/DroneControls/"+n]["components"]["HoldButton"]["interactable"]=False
    B="LevelUI/MainCanvas/DroneControls/"
    strings=["Hi again! Today we fly a crop drone.\nDrag the throttle up to take off.",
        "Each button moves the drone.\nI'll show you one at a time.",
        "", "", "", "", "",
        "Over the field! Tap Spray\nto start spraying the crop.",
        "Nice! Tap Stop when you\nwant the spray off."]
    tut={"template": "tutorial/tutorialui", "override": {"children": {"Canvas/OnFoot": {"active": False},
          "Canvas/Prompt/Text": {"components": {"Text": {"text": strings[0]}}}}, "components": {"Tutorial": {
      "ObjectivePanel": "LevelUI/ObjectivePanel", "FadeInFadeOut": "LevelUI/FadeInFadeOut", "Resawnpanel": "LevelUI/RespawnPanel",
      "PauseButton": "LevelUI/MainCanvas/PauseButton", "SettingButton": "LevelUI/MainCanvas/SettingsButton",
      "GotItThirdPErsonDialog": None, "TouchControllerRig": None, "TouchJoyscticks": None,
      "LengthOfInitialTutorial": 2, "forflipindex": [1], "TurnOfObjectiveIndex": [1],
      "TutorialStrings": strings,
      "alltutPos": [[0,60]]*7+[[0,120],[0,120]],
      "DroneControllerButton": [B+"Up", B+"YawLeft", B+"YawRight", B+"Down", B+"Forward", B+"Back", B+"SprayOn", B+"SprayOff"],
      "TutorialMsg": ["Drag the throttle up to take off", "Good! Now turn left", "Now turn right",
        "Now press down to sink a little", "Now fly forward", "Now fly back", "Climb higher first (throttle up)",
        "Spraying! Sweep over the whole field", "Spray off: fly to the landing pad", "Follow the arrow to the field"],
      "onetime": [False]*5,
      "HelicoptertcontrollerScreipt": "#drone", "ArrowTutorial": "#fieldHint",
      "GameCode": "LevelUI", "fourthLEvel": True, "CounterOfInt": 0}}}}
    d['objects'].insert(ui + 1, tut)
    field=[o for o in d['objects'] if o.get('template')=='aircraft/sprayfield'][0]
    pos=field['override']['transform']['position']
    d['objects'].append({"name": "Field Hint", "id": "fieldHint", "active": False, "transform": {"position": [pos[0], 0, pos[2]]},
      "children": [{"name": "Beacon", "transform": {"position": [0, 14, 0], "rotation": [180, 0, 0], "scale": [1.6, 2.6, 1.6]},
                    "components": [{"type": "MeshRenderer", "mesh": "cone", "material": "yellow"}]}]})

    p.write_text(dumps(d) + "\n")


if __name__ == "__main__":
    write_models()
    write_aircraft_templates()
    write_controls()
    write_scenes()
    add_drone_tutorial()
