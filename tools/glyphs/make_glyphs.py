#!/usr/bin/env python3
"""Writes the controller glyph pictures of assets/builtin/riposte/ui/glyphs/ (small RGBA PNGs).

Each icon template (src/ui/widgets/control_icon.cpp) names its pictures after the glyph name:
sprite looks take "<name>_normal" and "<name>_alt", tinted looks take "<name>" alone (the
tint colours them). The device pictures and the arrow/button pictures of the code images come
last. Run from the repository root; the output is the same on every run.
"""
import os
import struct
import zlib

SIZE = 32
OUT = os.path.join("assets", "builtin", "riposte", "ui", "glyphs")

SPRITE_LOOKS = ["Action1", "Action2", "Action3", "Action4", "DPad", "LeftStick", "RightStick",
                "LeftStickPress", "RightStickPress", "LeftBumper", "LeftTrigger", "RightBumper",
                "RightTrigger", "LeftTrigger2", "RightTrigger2", "Action4Alt", "Action2Alt",
                "Action1Alt", "Action3Alt"]
TINTED_LOOKS = ["Back", "Start", "Special1", "Special2"]
PLAIN = ["device_joycon", "device_gamepad", "button_left", "button_down", "button_right",
         "button_up", "button_arrow", "button_generic"]

FACE = {"Action1": (80, 180, 90), "Action2": (200, 70, 60), "Action3": (70, 120, 210),
        "Action4": (220, 190, 60)}


def colour_of(name):
    for key, rgb in FACE.items():
        if name.startswith(key):
            return rgb
    return (150, 150, 160)


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def draw(rgb, alternate, white=False):
    rows = []
    c = (SIZE - 1) / 2.0
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > 15.0:
                row += [0, 0, 0, 0]
            elif d > 12.5 or (alternate and d < 5.0) or (not alternate and 7.0 < d < 9.0):
                row += [255, 255, 255, 255] if not white else list(rgb) + [255]
            else:
                shade = [int(v * (0.6 if alternate else 1.0)) for v in rgb]
                row += ([255, 255, 255] if white else shade) + [255]
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {}
    for name in SPRITE_LOOKS:
        pictures[name + "_normal"] = draw(colour_of(name), False)
        pictures[name + "_alt"] = draw(colour_of(name), True)
    for name in TINTED_LOOKS:
        pictures[name] = draw((200, 200, 200), False, white=True)
    for name in PLAIN:
        pictures[name] = draw(colour_of(name), False)
    for name, pixels in sorted(pictures.items()):
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png(pixels))


if __name__ == "__main__":
    main()
