#!/usr/bin/env python3
"""Writes the haircut levels' variant scenes (assets/scenes/levels/level1_*.json, level3_*.json)
from one layout, so the four variants share their tools, zones and hints and differ in the hair
(the pictures of tools/make_haircut_art.py and where its strands, locks and zones lie)."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS = os.path.join(ROOT, "assets", "scenes", "levels")

FACE = (0.0, -0.2)  # the head's world position: canvas (280, 330) of the 560 x 660 pictures
HINTS = (-6.6, 1.6)
PICTURES = (HINTS[0], HINTS[1] - 0.2)
PICTURE_SCALE = 0.75
# The tools rest side by side in a tray on the right, none on another or on the plant.
TOOLS = {"spray": (5.0, 2.6), "comb": (7.7, 2.5), "scissors": (7.7, 0.95), "dryer": (5.2, -2.2)}
TRAY = (6.75, -0.3)


def world(x, y):
    """World point of canvas pixel (x, y) of a hair picture."""
    return [round(FACE[0] + (x - 280) / 100, 3), round(FACE[1] + (330 - y) / 100, 3)]


def rel(p, origin):
    return [round(p[0] - origin[0], 3), round(p[1] - origin[1], 3)]


def image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def call(target, method, arg=None, component=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def trigger_zone(name, at, size, tag, enter, leave=None):
    events = {"type": "TriggerEvents", "Tag": tag, "Trigger": enter}
    if leave:
        events["TriggerExit"] = leave
    return {"name": name, "position": at, "components": [
        {"type": "BoxCollider2D", "size": size, "isTrigger": True}, events]}


def picture_local(p):
    """A world point in the hint pictures' local space (the pictures are scaled)."""
    return [round((p[0] - PICTURES[0]) / PICTURE_SCALE, 3), round((p[1] - PICTURES[1]) / PICTURE_SCALE, 3), 0]


def hint_hand(name, start, end):
    """The hint hand showing the gesture: from the tool towards where it works, again and again."""
    return {"name": name, "position": picture_local(start)[:2], "scale": round(1 / PICTURE_SCALE, 3),
            "components": [
                image("hint_hand"),
                {"type": "TweenPosition", "from": picture_local(start), "to": picture_local(end), "duration": 1.4,
                 "delay": 0.3, "ease": "InOutQuad", "ignoreTimeScale": False,
                 "onFinished": [call(".", "ResetToBeginning", component="TweenPosition"),
                                call(".", "PlayForward", component="TweenPosition")]}]}


def variant(name, customer, hair, v):
    """One variant: `hair` is the art variant of make_haircut_art.py, `v` its layout."""
    root = f"{name}"
    face = {"name": "Face", "position": list(FACE), "components": [image(f"hc_head_{customer}")], "children": [
        {"name": "Eyes", "position": [0, 0.55], "children": [
            {"name": side, "components": [
                image("eyes_open", size=[2.4, 0.8], fillAmount=0.5, fillMethod="Horizontal", fillOrigin=origin),
                {"type": "EyeBallTesting", "m_target": "@/Tools/WaterSprayBottle"},
                # A blink every few seconds.
                {"type": "SpriteAnimation", "framerate": 3, "ignoreTimeScale": False,
                 "frames": ["eyes_open"] * 8 + ["eyes_closed"]}]}
            for side, origin in (("EyeLeft", "Left"), ("EyeRight", "Right"))]},
        {"name": "HappyEyes", "active": False, "position": [0, 0.55], "components": [image("eyes_happy", size=[2.4, 0.8])]},
        {"name": "Lips", "position": [0, -0.94], "components": [
            image("lips_girl" if customer == "girl" else "mouth_neutral"),
            {"type": "SpriteAnimation", "frames": ["lips_girl" if customer == "girl" else "mouth_neutral"]}]},
    ]}

    # Wetting: the dry pieces, the wet pieces over them (transparent until sprayed), the two zones.
    pieces = ["crown", "side"]
    dry = {"name": "DryHair", "position": list(FACE), "children": [
        {"name": f"{p.capitalize()}{s.capitalize()}", "components": [image(f"hc_{hair}_dry_{p}_{s}")]}
        for s in ("left", "right") for p in pieces]}
    dry["children"] += [
        trigger_zone("SprayLeft", rel(world(*v["zone_left"]), FACE), v["zone_size"], "WaterSpray",
                     [call(f"@", "SetLeftBool", True, "ChracterManager"),
                      call(f"@", "OnEnterLeft", component="ChracterManager")],
                     [call(f"@", "SetLeftBool", False, "ChracterManager")]),
        trigger_zone("SprayRight", rel(world(560 - v["zone_left"][0], v["zone_left"][1]), FACE), v["zone_size"], "WaterSpray",
                     [call(f"@", "SetRightBool", True, "ChracterManager"),
                      call(f"@", "OnEnterRight", component="ChracterManager")],
                     [call(f"@", "SetRightBool", False, "ChracterManager")])]
    wet = {"name": "WetHair", "position": list(FACE), "children": [
        {"name": f"{p.capitalize()}{s.capitalize()}", "components": [image(f"hc_{hair}_wet_{p}_{s}", color=[1, 1, 1, 0])]}
        for s in ("left", "right") for p in pieces]}

    # Combing: six strands, one after another; each strand's three zones in combing direction (down).
    strands = []
    arrows = []
    spots = v["strands"] + [(560 - x, t, b) for x, t, b in v["strands"]]
    for k, (x, top, bottom) in enumerate(spots):
        centre = world(x, (top + bottom) / 2)
        third = (bottom - top) / 3
        enable = [call(f"@", "NewHair", f"@/Hair/Strands/Strand_{k}", "ChracterManager")]
        if k > 0:
            enable += [call(f"@/Hair/Strands/Strand_{k - 1}/Zones", "SetActive", False),
                       call(f"@/Hair/Strands/CombHint/Arrow_{k - 1}", "SetActive", False),
                       call(f"@/Hair/Strands/CombHint/Arrow_{k}", "SetActive", True),
                       call(f"@/Cues/Pop", "Play", component="AudioSource")]
        strands.append({"name": f"Strand_{k}", "active": k == 0, "position": centre, "components": [
            image(f"hc_{hair}_strand", fillMethod="Vertical", fillOrigin="Top", fillAmount=0.0),
            {"type": "TriggerEvents", "Enable": enable}],
            "children": [{"name": "Zones", "children": [
                trigger_zone(f"Zone{n}", rel(world(x, top + third * (n - 0.5)), centre), [0.34, round(third / 100 * 0.7, 3)],
                             "Comb", [call(f"@", "CollideHair", n, "ChracterManager")])
                for n in (1, 2, 3)]}]})
        arrows.append({"name": f"Arrow_{k}", "active": k == 0, "position": world(x + (26 if x < 280 else -26), top + 30),
                       "components": [image("hc_comb_arrow"),
                                      {"type": "TweenPosition", "from": world(x + (26 if x < 280 else -26), top + 20) + [0],
                                       "to": world(x + (26 if x < 280 else -26), bottom - 60) + [0], "duration": 1.2,
                                       "ease": "InOutQuad", "ignoreTimeScale": False,
                                       "onFinished": [call(".", "ResetToBeginning", component="TweenPosition"),
                                                      call(".", "PlayForward", component="TweenPosition")]}]})
    strand_group = {"name": "Strands", "children": strands + [{"name": "CombHint", "active": False, "children": arrows}]}

    # Cutting: the combed hair and six locks, each cut twice.
    lw, long_len = v["lock_w"], v["lock_len"][0]
    cut1, cut2 = v["lock_len"][1], v["lock_len"][2]
    locks = [{"name": "CutBase", "position": list(FACE), "components": [image(f"hc_{hair}_cut_base")]}]
    lock_spots = v["locks"] + [(560 - x, t) for x, t in v["locks"]]
    for k, (x, top) in enumerate(lock_spots):
        centre = world(x, top + long_len / 2)
        mark = lambda length: rel(world(x, top + length), centre)
        locks.append({"name": f"Lock_{k}", "tag": "HairLock", "position": centre, "components": [
            image(f"hc_{hair}_lock_long"),
            {"type": "BoxCollider2D", "size": [round(lw / 100, 3), round(cut1 / 100, 3)],
             "offset": [0, round((long_len / 2 - cut1 / 2) / 100, 3)], "isTrigger": True},
            {"type": "HairCutting", "SpriteToChange": [f"hc_{hair}_lock_cut1", f"hc_{hair}_lock_cut2"],
             "HintHands": ["./CutMark1", "./CutMark2"]}],
            "children": [
                {"name": "CutMark1", "active": False, "position": mark(cut1), "components": [
                    image("hc_cut_mark"), {"type": "SpriteAnimation", "framerate": 4, "frames": ["hc_cut_mark", "hc_cut_mark_dim"]}]},
                {"name": "CutMark2", "active": False, "position": mark(cut2), "components": [
                    image("hc_cut_mark"), {"type": "SpriteAnimation", "framerate": 4, "frames": ["hc_cut_mark", "hc_cut_mark_dim"]},
                    # A cue for each cut: the first shows this mark, the second hides it.
                    {"type": "TriggerEvents", "Enable": [call(f"@/Cues/Pop", "Play", component="AudioSource")],
                     "Disable": [call(f"@/Cues/Star", "Play", component="AudioSource")]}]}]})
    cut_group = {"name": "Locks", "active": False, "children": locks}

    # Drying: the hair picture with its two blowing animations, the zones, and the end of the level.
    drying = {"name": "Drying", "active": False, "position": list(FACE), "components": [
        image(f"hc_{hair}_drying"),
        {"type": "SpriteAnimation", "enabled": False, "framerate": 6, "frames": [f"hc_{hair}_blow_0_0", f"hc_{hair}_blow_0_1"]},
        {"type": "SpriteAnimation", "enabled": False, "framerate": 6, "frames": [f"hc_{hair}_blow_1_0", f"hc_{hair}_blow_1_1"]}],
        "children": [
            trigger_zone("DryRight", rel(world(560 - v["zone_left"][0], v["zone_left"][1]), FACE), v["zone_size"], "Dryer",
                         [call(f"@", "OnEnterSide", 0, "ChracterManager")],
                         [call(f"@", "SetBoolDry", 0, "ChracterManager")]),
            trigger_zone("DryLeft", rel(world(*v["zone_left"]), FACE), v["zone_size"], "Dryer",
                         [call(f"@", "OnEnterSide", 1, "ChracterManager")],
                         [call(f"@", "SetBoolDry", 1, "ChracterManager")]),
            # Hidden with the zones when the hair is dry: the customer is delighted, the hint card goes.
            {"name": "Finale", "components": [{"type": "TriggerEvents", "Disable": [
                call(f"@/Face/Eyes", "SetActive", False),
                call(f"@/Face/HappyEyes", "SetActive", True),
                call(f"@/Hints/Panel", "SetActive", False),
                call(f"@/Hints/Title", "SetActive", False),
                call(f"@/Hints/Prompt", "SetActive", False),
                call(f"@/Hints/Pictures", "SetActive", False),
                call(f"@/Cues/Star", "Play", component="AudioSource")]}]}]}

    hair_group = {"name": "Hair", "children": [dry, wet, strand_group, cut_group, drying]}

    # The four tools, on the right, each with its working end at its own position (under the finger).
    def tool(name, key, sprite, grab_offset, grab_size, children, extra=(), draggable=False):
        comps = [image(sprite, raycast=draggable),
                 {"type": "BoxCollider2D", "offset": grab_offset, "size": grab_size},
                 {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                 {"type": "ToolController", "startPos": list(TOOLS[key]) + [0]}]
        if draggable:
            comps.append({"type": "UIDragObject"})
        comps += list(extra)
        return {"name": name, "position": list(TOOLS[key]), "components": comps, "children": children}

    def relay(down, up):
        return {"type": "PointerEventRelay", "onPointerDown": down, "onPointerUp": up}

    def hand_calls(i, on):
        return [call(f"@/Hints/Pictures/Hint_{i}/Hand", "SetActive", on)]

    tip = lambda tag, at, size, **targets: {"name": "Tip", "tag": tag, "position": at, "components": [
        {"type": "BoxCollider2D", "size": size, "isTrigger": True}, dict({"type": "TipTargets"}, **targets)]}
    tools = {"name": "Tools", "children": [
        tool("WaterSprayBottle", "spray", "hc_tool_spray", [0.62, -1.2], [1.3, 2.7], [
            {"name": "Mist", "active": False, "position": [-0.75, 0], "components": [
                image("hc_spray_mist_0"), {"type": "SpriteAnimation", "framerate": 8, "frames": ["hc_spray_mist_0", "hc_spray_mist_1"]}]},
            tip("WaterSpray", [-0.45, 0], [0.6, 0.5], Gesture="Dwell", Seconds=5.0)],
            extra=[relay(hand_calls(0, False), hand_calls(0, True))], draggable=True),
        tool("Comb", "comb", "tool_comb", [0, 0], [2.8, 0.9], [
            tip("Comb", [0, -0.2], [0.3, 0.3], Ordered=True)],
            extra=[{"type": "ToolLoopSound", "clip": "comb"},
                   relay(hand_calls(1, False) + [call(".", "Play", component="ToolLoopSound")],
                         hand_calls(1, True) + [call(".", "Pause", component="ToolLoopSound")])]),
        # Held, the scissors turn a quarter left: the blades (up in their picture) reach left across
        # the locks, and the cutting edge runs their whole length, where the child sees them.
        tool("Scissors", "scissors", "hc_scissors", [0, 0], [1.4, 2.2], [
            {"name": "Snip", "active": False, "position": [0, 0.7], "components": [
                image("hc_snip"), {"type": "SpriteAnimation", "framerate": 6, "frames": ["hc_snip", "hair_bits"]}]},
            {"name": "Scissor", "position": [0, 0.55], "components": [
                {"type": "BoxCollider2D", "size": [0.45, 0.9], "isTrigger": True},
                {"type": "TipTargets", "Tags": ["HairLock"], "Gesture": "Passes", "Seconds": 0.5}]}],
            extra=[{"type": "SpriteAnimation", "enabled": False, "framerate": 6, "frames": ["hc_scissors", "hc_scissors_closed"]},
                   relay(hand_calls(2, False) + [call(f"@", "ChageScissorAngel", 90.0, "ChracterManager"),
                                                 call(".", "Play", component="SpriteAnimation")],
                         hand_calls(2, True) + [call(f"@", "ChageScissorAngel", 0.0, "ChracterManager"),
                                                call(".", "Pause", component="SpriteAnimation")])]),
        tool("HairDryer", "dryer", "hc_tool_dryer", [1.5, 0], [3.0, 2.2], [
            tip("Dryer", [-0.5, 0], [0.6, 0.5], Gesture="Dwell")],
            extra=[{"type": "SpriteAnimation", "enabled": False, "framerate": 8, "frames": ["hc_dryer_air_0_0", "hc_dryer_air_0_1"]},
                   {"type": "SpriteAnimation", "enabled": False, "framerate": 8, "frames": ["hc_dryer_air_1_0", "hc_dryer_air_1_1"]},
                   relay(hand_calls(3, False), hand_calls(3, True))]),
    ]}

    # The hint card: the next tool's picture, and a hand showing the gesture from the tool to the hair.
    # It comes last among the children, so the hand is drawn over the tools it starts from.
    work = {0: world(*v["zone_left"]), 1: world(v["strands"][0][0], v["strands"][0][1] + 40),
            2: world(v["locks"][0][0], v["locks"][0][1] + 40), 3: world(*v["zone_left"])}
    tool_sprites = ["tool_water_spray", "tool_comb", "scissors", "tool_hair_dryer", "tool_aftershave", "tool_plucker_open",
                    "tool_razor", "tool_foam_can", "tool_shower", "hint_hand", "tool_dye_brush", "tool_shaving_machine"]
    grab = {0: (0.62, -1.2), 1: (0, 0), 2: (0, 0), 3: (1.5, 0)}
    pictures = []
    for i, sprite in enumerate(tool_sprites):
        comps = [image(sprite)]
        children = []
        if i < 4:
            # Showing a picture hides the one before it, so the card shows the current tool only.
            enable = [call(f"../Hint_{i - 1}", "SetActive", False)] if i > 0 else []
            comps.append({"type": "TriggerEvents", "Enable": enable})
            key = ["spray", "comb", "scissors", "dryer"][i]
            start = [TOOLS[key][0] + grab[i][0], TOOLS[key][1] + grab[i][1]]
            children.append(hint_hand("Hand", start, work[i]))
        pictures.append({"name": f"Hint_{i}", "active": False, "components": comps, "children": children})
    text = lambda t, size, font: {"type": "Text", "text": t, "color": [0.17, 0.18, 0.26], "fontSize": font, "size": size}
    hints = {"name": "Hints", "position": list(HINTS),
             "components": [{"type": "HintCuttingManager", "PopUps": ["./Panel", "./Title", "./Prompt", "./Pictures"]}],
             "children": [
                 {"name": "Panel", "active": False, "components": [image("panel_small", size=[3.2, 3.4])]},
                 {"name": "Title", "position": [0, 1.3], "components": [text("Next tool", [3.0, 0.6], 40)]},
                 {"name": "Prompt", "position": [0, -2.1], "components": [
                     image("panel_small", size=[3.4, 0.7]), text("Follow the hand", [3.2, 0.6], 34)]},
                 {"name": "Pictures", "position": rel(PICTURES, HINTS), "scale": PICTURE_SCALE, "children": pictures}]}

    cues = {"name": "Cues", "children": [
        {"name": "Pop", "components": [{"type": "AudioSource", "clip": "pop", "volume": 0.8}]},
        {"name": "Star", "components": [{"type": "AudioSource", "clip": "star", "volume": 0.9}]}]}

    manager = {"type": "ChracterManager",
               "LeftSideDefault": ["./Hair/DryHair/CrownLeft", "./Hair/DryHair/SideLeft"],
               "RightSideDefault": ["./Hair/DryHair/CrownRight", "./Hair/DryHair/SideRight"],
               "LeftSideWet": ["./Hair/WetHair/CrownLeft", "./Hair/WetHair/SideLeft"],
               "RightSideWet": ["./Hair/WetHair/CrownRight", "./Hair/WetHair/SideRight"],
               "CombHairs": [f"./Hair/Strands/Strand_{k}" for k in range(6)],
               "LastHairComb": "./Hair/Strands/Strand_0",
               "TotalhairCounter": 6,
               "CombHint": "./Hair/Strands/CombHint",
               "HairCuttParent": "./Hair/Locks",
               "TimeToHairDrying": v["drying"],
               "HairDryingParent": "./Hair/Drying",
               "DefaltHairDrying": f"hc_{hair}_drying",
               "DefaltDryer": "hc_tool_dryer",
               "AfterDryerSprite": f"hc_{hair}_final",
               "WaterSprayBottle": "./Tools/WaterSprayBottle",
               "Comb": "./Tools/Comb",
               "Scissor": "./Tools/Scissors",
               "HairDryer": "./Tools/HairDryer",
               "Lips": "./Face/Lips",
               "SmileSprite": "mouth_smile"}
    return {"objects": [{"name": root, "active": False, "components": [manager], "children": [
        {"name": "Background", "components": [image("background_salon")]},
        {"name": "Chair", "position": [0, -3.9], "components": [image("salon_chair")]},
        {"name": "Tray", "position": list(TRAY), "components": [image("tool_tray")]},
        face, hair_group, tools, cues, hints]}]}


LAYOUT = {
    "long": {"zone_left": (140, 330), "zone_size": [1.4, 2.6], "drying": 3,
             "strands": [(106, 250, 590), (132, 250, 590), (158, 260, 590)],
             "locks": [(104, 440), (132, 440), (160, 440)], "lock_w": 30, "lock_len": (160, 95, 42)},
    "curly": {"zone_left": (130, 320), "zone_size": [1.4, 2.6], "drying": 4,
              "strands": [(100, 250, 580), (126, 250, 580), (152, 262, 580)],
              "locks": [(98, 430), (126, 430), (154, 430)], "lock_w": 34, "lock_len": (160, 96, 44)},
    "mop": {"zone_left": (190, 160), "zone_size": [1.4, 1.6], "drying": 3,
            "strands": [(176, 78, 222), (220, 70, 222), (262, 66, 222)],
            "locks": [(176, 218), (220, 218), (262, 218)], "lock_w": 40, "lock_len": (88, 50, 22)},
    "quiff": {"zone_left": (170, 200), "zone_size": [1.4, 2.0], "drying": 4,
              "strands": [(196, 70, 222), (230, 62, 222), (264, 58, 222)],
              "locks": [(108, 304), (134, 304), (160, 304)], "lock_w": 28, "lock_len": (120, 70, 30)},
}

def relative(tree):
    """Turns "@/A/B" (a path from the variant's root) into a path relative to the object holding it,
    so the variant works wherever it is included and when loaded on its own."""
    def fix(value, depth):
        if isinstance(value, str) and value.startswith("@"):
            up = "/".join([".."] * depth) if depth else "."
            return up + value[1:]
        if isinstance(value, list):
            return [fix(x, depth) for x in value]
        if isinstance(value, dict):
            return {k: fix(x, depth) for k, x in value.items()}
        return value

    def walk(obj, depth):
        obj["components"] = fix(obj.get("components", []), depth)
        for child in obj.get("children", []):
            walk(child, depth + 1)
        if not obj["components"]:
            del obj["components"]

    for root in tree["objects"]:
        walk(root, 0)
    return tree


FILES = [("level1_long_straight", "LongStraight", "girl", "long"), ("level1_curly", "Curly", "girl", "curly"),
         ("level3_mop", "Mop", "boy", "mop"), ("level3_quiff", "Quiff", "boy", "quiff")]

for file, name, customer, hair in FILES:
    with open(os.path.join(LEVELS, file + ".json"), "w") as f:
        json.dump(relative(variant(name, customer, hair, LAYOUT[hair])), f, indent=1)
        f.write("\n")
print("wrote", len(FILES), "variants")
