#!/usr/bin/env python3
"""Writes the sample fighters' body files and the frames files of the sample moves.

Frames files carry no extension: the built-in resources find a data file by its name without
extension, so a move may name its frames "idle" or "idle.frames".

    python3 tools/fight_data/make_fight_data.py [repository root]

The output depends on nothing but this script: the same bytes on every run and machine
(no clock, no randomness; floats rounded to float32 by struct). Body files go to
assets/data/bodies/, frames files to assets/data/fights/, fuzz seeds to fuzz/corpus/.

Frames hold one point per body node in the body files' node order, y up (the game negates y on
reading, as it does for body files).
"""
import math
import os
import struct
import sys

# Node order is the frames' point order. (name, type, x, y, attributes)
NODES = [
    ("root", "point", 0.0, 0.0, {"mass": 1, "collide": 1}),
    ("hip", "core", 0.0, 9.0, {"mass": 10, "collide": 1, "count": 2, "node1": "hip",
                               "node2": "chest"}),
    ("chest", "point", 0.0, 14.0, {"mass": 8, "collide": 1}),
    ("neck", "point", 0.0, 16.0, {"mass": 1}),
    ("head", "point", 0.0, 18.0, {"mass": 4, "collide": 1}),
    ("shoulder_1", "point", -1.5, 15.5, {"mass": 2}),
    ("shoulder_2", "point", 1.5, 15.5, {"mass": 2}),
    ("elbow_1", "point", -2.5, 12.5, {"mass": 1.5, "collide": 1, "limp": 1}),
    ("elbow_2", "point", 2.5, 12.5, {"mass": 1.5, "collide": 1, "limp": 1}),
    ("hand_1", "point", -2.75, 10.0, {"mass": 1, "collide": 1, "limp": 1}),
    ("hand_2", "point", 2.75, 10.0, {"mass": 1, "collide": 1, "limp": 1}),
    ("knee_1", "point", -1.0, 4.5, {"mass": 3, "collide": 1}),
    ("knee_2", "point", 1.0, 4.5, {"mass": 3, "collide": 1}),
    ("foot_1", "point", -1.5, 0.0, {"mass": 2, "collide": 1}),
    ("foot_2", "point", 1.5, 0.0, {"mass": 2, "collide": 1}),
    ("belt", "point", 0.0, 9.5, {"mass": 0.5, "fixed": 1, "releasable": 1}),
    ("sash", "point", -0.5, 8.0, {"mass": 0.25, "simulated": 1, "damping": 0.125, "limp": 1,
                                  "collide": 1}),
    ("belly", "weighted", 0.0, 11.5, {"count": 2, "node1": "hip", "weight1": 0.5,
                                      "node2": "chest", "weight2": 0.5}),
]
NAMES = [n[0] for n in NODES]

# (name, type, from, to, attributes); lengths come from the rest positions.
LINKS = [
    ("spine", "bone", "hip", "chest", {"radius": 1.25, "collide": 1, "part": "body"}),
    ("neck", "bone", "chest", "neck", {"radius": 0.5, "collide": 1, "part": "body"}),
    ("head", "bone", "neck", "head", {"radius": 1.25, "collide": 2, "part": "head",
                                      "tag": "blunt"}),
    ("collar_1", "bone", "chest", "shoulder_1", {"radius": 0.5}),
    ("collar_2", "bone", "chest", "shoulder_2", {"radius": 0.5}),
    ("arm_1", "bone", "shoulder_1", "elbow_1", {"radius": 0.5, "collide": 1, "part": "arm"}),
    ("arm_2", "bone", "shoulder_2", "elbow_2", {"radius": 0.5, "collide": 1, "part": "arm"}),
    ("forearm_1", "bone", "elbow_1", "hand_1", {"radius": 0.5, "collide": 1, "part": "arm"}),
    ("forearm_2", "bone", "elbow_2", "hand_2", {"radius": 0.5, "collide": 1, "part": "arm"}),
    ("thigh_1", "bone", "hip", "knee_1", {"radius": 0.75, "collide": 1, "part": "leg"}),
    ("thigh_2", "bone", "hip", "knee_2", {"radius": 0.75, "collide": 1, "part": "leg"}),
    ("shin_1", "bone", "knee_1", "foot_1", {"radius": 0.5, "collide": 1, "part": "leg"}),
    ("shin_2", "bone", "knee_2", "foot_2", {"radius": 0.5, "collide": 1, "part": "leg"}),
    # Attack links: the outer half of the forearms and shins, never hit themselves.
    ("fist_1", "bone", "elbow_1", "hand_1", {"radius": 0.75, "trimStart": 0.5}),
    ("fist_2", "bone", "elbow_2", "hand_2", {"radius": 0.75, "trimStart": 0.5}),
    ("kick_1", "bone", "knee_1", "foot_1", {"radius": 0.75, "trimStart": 0.5}),
    ("kick_2", "bone", "knee_2", "foot_2", {"radius": 0.75, "trimStart": 0.5}),
    ("belt", "guide", "hip", "belt", {}),
    ("sash", "bone", "belt", "sash", {"limp": 1}),
    ("shoulders", "guide", "shoulder_1", "shoulder_2", {}),
    ("torso_1", "guide", "shoulder_1", "hip", {"copies": 2}),
    ("torso_2", "guide", "shoulder_2", "hip", {"copies": 2}),
    ("hips", "guide", "knee_1", "knee_2", {"limp": 1}),
    ("head_brace", "guide", "chest", "head", {}),
]

LIMBS = [("limb_" + name, name, width) for name, width in [
    ("spine", 1.25), ("neck", 0.5), ("arm_1", 0.5), ("arm_2", 0.5), ("forearm_1", 0.45),
    ("forearm_2", 0.45), ("thigh_1", 0.7), ("thigh_2", 0.7), ("shin_1", 0.55),
    ("shin_2", 0.55)]]
TRIANGLES = [("torso", "shoulder_1", "shoulder_2", "hip"),
             ("face", "neck", "head", "shoulder_2")]

# The second fighter's extra file: links and shapes over the same nodes.
GEAR_LINKS = [("strap", "guide", "shoulder_1", "belt", {}),
              ("visor", "bone", "neck", "head", {"radius": 1.5, "collide": 2, "part": "head"})]
GEAR_LIMBS = [("limb_visor", "visor", 0.25)]
GEAR_TRIANGLES = [("gear", "chest", "shoulder_1", "belt")]

# The sample fighters' size in the fight's units: the shapes above are drawn 18 high, the fight
# arena is 1000 wide with the fighters starting 300 apart, so they stand about 126 high.
SIZE = 7.0

# Frames per move (the fight definitions' frame ranges).
MOVES = {"idle": 24, "intro": 30, "walk": 16, "punch": 30, "kick": 36, "special": 44, "block": 12,
         "evade": 16, "hit": 18, "knockout": 40, "knockdown": 58, "outro": 30}

# The knockdown's phases in its frames: the fall, the time on the floor and the get-up (about
# half a second at one frame a tick), so a person sees the fighter rise.
KNOCKDOWN_FALL = 16
KNOCKDOWN_FLOOR = 8


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def num(v):
    text = "%.4f" % f32(v)
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attr_text(attrs):
    # Radii are lengths: they grow with the fighters.
    return "".join(' %s="%s"' % (k, num(v * SIZE if k == "radius" else v) if isinstance(v, (int, float)) else v)
                   for k, v in attrs.items())


def rest(scale):
    return {name: (x * scale, y * scale, 0.0) for name, _, x, y, _ in NODES}


def body_file(scale):
    positions = rest(scale)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/fight_data/make_fight_data.py; y points up. -->",
             "<skeleton>", "  <nodes>"]
    for name, kind, x, y, attrs in NODES:
        # Weighted nodes store x negated (read back negated again).
        fx = -x * scale if kind == "weighted" else x * scale
        lines.append('    <%s type="%s" x="%s" y="%s"%s/>' % (name, kind, num(fx), num(y * scale),
                                                              attr_text(attrs)))
    lines.append("  </nodes>")
    lines += links_section(LINKS, positions)
    lines += shapes_section(LIMBS, TRIANGLES)
    lines.append("</skeleton>")
    return "\n".join(lines) + "\n"


def links_section(links, positions):
    lines = ["  <links>"]
    for name, kind, a, b, attrs in links:
        pa, pb = positions[a], positions[b]
        length = math.sqrt(sum((p - q) ** 2 for p, q in zip(pa, pb)))
        lines.append('    <%s type="%s" from="%s" to="%s" length="%s"%s/>' %
                     (name, kind, a, b, num(length), attr_text(attrs)))
    lines.append("  </links>")
    return lines


def shapes_section(limbs, triangles):
    lines = ["  <shapes>"]
    for name, bone, width in limbs:
        lines.append('    <%s type="limb" bone="%s" width="%s" trimStart="0.05" trimEnd="0.05"/>'
                     % (name, bone, num(width * SIZE)))
    for name, p1, p2, p3 in triangles:
        lines.append('    <%s type="triangle" p1="%s" p2="%s" p3="%s"/>' % (name, p1, p2, p3))
    lines.append("  </shapes>")
    return lines


def gear_file(scale):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The second fighter's gear: links and shapes over its body's nodes. -->",
             "<skeleton>"]
    lines += links_section(GEAR_LINKS, rest(scale))
    lines += shapes_section(GEAR_LIMBS, GEAR_TRIANGLES)
    lines.append("</skeleton>")
    return "\n".join(lines) + "\n"


# Poses: offsets from the rest pose by node name, as functions of the phase t in [0, 1].
def pose(move, t):
    p = {name: list(xyz) for name, xyz in rest(1.0).items()}

    def move_node(name, dx, dy):
        p[name][0] += dx
        p[name][1] += dy

    def upper(dx, dy):
        for name in ("chest", "neck", "head", "shoulder_1", "shoulder_2", "elbow_1", "elbow_2",
                     "hand_1", "hand_2"):
            move_node(name, dx, dy)

    wave = math.sin(2.0 * math.pi * t)
    if move == "idle":
        upper(0.0, 0.2 * wave)
    elif move == "walk":
        for side, sign in (("_1", 1.0), ("_2", -1.0)):
            move_node("foot" + side, 1.0 * sign * wave, 0.5 * max(0.0, sign * wave))
            move_node("knee" + side, 0.5 * sign * wave, 0.25 * max(0.0, sign * wave))
            move_node("hand" + side, -0.5 * sign * wave, 0.0)
    elif move == "punch":
        reach = math.sin(math.pi * t) ** 2
        move_node("elbow_2", 2.0 * reach, 2.0 * reach)
        move_node("hand_2", 5.0 * reach, 4.5 * reach)
        upper(0.5 * reach, 0.0)
    elif move == "kick":
        # The front leg swings up and out at hip height, the body leaning back against it.
        reach = math.sin(math.pi * t) ** 2
        move_node("knee_2", 3.5 * reach, 5.0 * reach)
        move_node("foot_2", 8.0 * reach, 8.5 * reach)
        upper(-1.0 * reach, 0.0)
    elif move == "special":
        # Both fists driven forward together, the body stepping into them.
        reach = math.sin(math.pi * t) ** 3
        for side in ("_1", "_2"):
            move_node("elbow" + side, 2.5 * reach, 2.0 * reach)
            move_node("hand" + side, 6.0 * reach, 4.5 * reach)
        upper(1.0 * reach, -0.5 * reach)
    elif move == "block":
        lift = min(1.0, 3.0 * t)
        for side, sign in (("_1", -1.0), ("_2", 1.0)):
            move_node("elbow" + side, (1.5 - 0.5 * sign) * lift, 2.0 * lift)
            move_node("hand" + side, (2.5 - 1.0 * sign) * lift, 6.0 * lift)
    elif move == "evade":
        lean = math.sin(math.pi * t)
        upper(-2.0 * lean, -1.0 * lean)
        move_node("hip", -0.5 * lean, -0.5 * lean)
    elif move == "hit":
        jolt = math.sin(math.pi * t) * (1.0 - 0.5 * t)
        upper(-1.5 * jolt, -0.5 * jolt)
        move_node("head", -1.0 * jolt, 0.0)
    elif move == "knockout":
        # Tips over backwards around the feet, ending on the floor.
        angle = 0.5 * math.pi * min(1.0, t * 1.25)
        c, s = math.cos(angle), math.sin(angle)
        for name in NAMES:
            x, y, _ = p[name]
            if name in ("foot_1", "foot_2", "root"):
                continue
            p[name][0] = x * c - y * s
            p[name][1] = max(0.25, x * s + y * c)
    elif move == "knockdown":
        # Tips over backwards as the knockout does, lies, then rises again: the body swings
        # back up around the feet while the knees bend under it and straighten at the end.
        frame = t * (MOVES["knockdown"] - 1)
        rise_from = KNOCKDOWN_FALL + KNOCKDOWN_FLOOR
        if frame < KNOCKDOWN_FALL:
            down = frame / KNOCKDOWN_FALL
        elif frame < rise_from:
            down = 1.0
        else:
            u = (frame - rise_from) / (MOVES["knockdown"] - 1 - rise_from)
            down = 1.0 - u * u * (3.0 - 2.0 * u)
        bend = math.sin(math.pi * (1.0 - down)) if frame >= rise_from else 0.0
        angle = 0.5 * math.pi * down
        c, s = math.cos(angle), math.sin(angle)
        for name in NAMES:
            x, y, _ = p[name]
            if name in ("foot_1", "foot_2", "root"):
                continue
            if name in ("knee_1", "knee_2"):
                x += 1.5 * bend
                y -= 0.5 * bend
            else:
                y -= 2.0 * bend
            p[name][0] = x * c - y * s
            p[name][1] = max(0.25, x * s + y * c)
    elif move == "intro":
        lift = math.sin(math.pi * t)
        move_node("elbow_2", 0.5 * lift, 4.0 * lift)
        move_node("hand_2", 0.25 * lift, 9.0 * lift)
    elif move == "outro":
        bow = math.sin(math.pi * t)
        upper(1.5 * bow, -2.0 * bow)
    # The weighted node sits where its weights put it.
    p["belly"] = [0.5 * p["hip"][i] + 0.5 * p["chest"][i] for i in range(3)]
    return [tuple(p[name]) for name in NAMES]


def frames_bytes(frames):
    out = bytearray(struct.pack("<i", len(frames)))
    for points in frames:
        out += struct.pack("<B", 0)
        out += struct.pack("<i", len(points))
        for x, y, z in points:
            out += struct.pack("<fff", x * SIZE, y * SIZE, z * SIZE)
    return bytes(out)


def move_frames(move):
    n = MOVES[move]
    return [pose(move, i / (n - 1)) for i in range(n)]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8", "newline": "\n"})) as f:
        f.write(data)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    bodies = os.path.join(root, "assets", "data", "bodies")
    fights = os.path.join(root, "assets", "data", "fights")
    write(os.path.join(bodies, "fighter_a.xml"), body_file(SIZE))
    write(os.path.join(bodies, "fighter_b.xml"), body_file(SIZE * 1.125))
    write(os.path.join(bodies, "fighter_b_gear.xml"), gear_file(SIZE * 1.125))
    for move in MOVES:
        write(os.path.join(fights, move), frames_bytes(move_frames(move)))
    corpus = os.path.join(root, "fuzz", "corpus")
    write(os.path.join(corpus, "move_frames", "two_frames"),
          frames_bytes([pose("idle", 0.0)[:2], []]))
    write(os.path.join(corpus, "move_frames", "block"), frames_bytes(move_frames("block")))
    write(os.path.join(corpus, "body_file", "fighter_a.xml"), body_file(SIZE))
    write(os.path.join(corpus, "body_file", "fighter_b_gear.xml"), gear_file(SIZE * 1.125))


if __name__ == "__main__":
    main()
