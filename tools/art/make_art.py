#!/usr/bin/env python3
"""Writes the built-in art set of assets/: every picture the screens, the fight view and the data
name, as small RGBA PNGs. A sheet's sprites and nine-slice borders travel in the PNG's
"riposte.descriptor" text chunk (docs/engine.md, Resources). The output is the same bytes on every
run: our own deflate encoder (no zlib version changes them), no time stamps.

    python3 tools/art/make_art.py [ROOT]     # ROOT defaults to the repository's assets/

tests/tools/art_check.cmake regenerates into a temporary folder and compares with the committed files.
"""
import json
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Colours. Text drawn over these pictures is white or near-black; each plate is dark or light
# enough for its text colour to keep a contrast of at least 4.5:1.
PLAYER = {"fill": (58, 112, 214), "shade": (38, 76, 160), "line": (14, 24, 56)}
OPPONENT = {"fill": (214, 70, 52), "shade": (160, 44, 32), "line": (58, 14, 10)}
PANEL = (24, 30, 44)
PANEL_LINE = (196, 206, 226)
GOLD = (226, 176, 48)
GOLD_DARK = (120, 84, 10)


# Length codes of deflate: (first code, first length, extra bits) per group of four.
LENGTH_GROUPS = [(257, 3, 0), (261, 7, 0), (265, 11, 1), (269, 19, 2), (273, 35, 3), (277, 67, 4), (281, 131, 5)]


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, count):  # least significant bit first
        self.acc |= value << self.n
        self.n += count
        while self.n >= 8:
            self.out.append(self.acc & 0xFF)
            self.acc >>= 8
            self.n -= 8

    def code(self, value, count):  # a Huffman code, most significant bit first
        self.put(int(format(value, "0%db" % count)[::-1], 2), count)

    def done(self):
        if self.n:
            self.out.append(self.acc & 0xFF)
        return bytes(self.out)


def literal(bits, symbol):
    if symbol < 144:
        bits.code(0x30 + symbol, 8)
    elif symbol < 256:
        bits.code(0x190 + symbol - 144, 9)
    elif symbol < 280:
        bits.code(symbol - 256, 7)
    else:
        bits.code(0xC0 + symbol - 280, 8)


def run(bits, length):
    """A match of `length` (3..258) at distance 1: the previous byte repeated."""
    if length == 258:
        literal(bits, 285)
    else:
        for first, base, extra in reversed(LENGTH_GROUPS):
            if length >= base:
                step = 1 << extra
                literal(bits, first + (length - base) // step)
                bits.put((length - base) % step, extra)
                break
    bits.code(0, 5)  # distance code 0: distance 1


def deflate(data):
    """zlib stream of one fixed-Huffman block whose only matches repeat the previous byte: our
    own encoder, so the bytes never depend on the zlib at hand."""
    bits = Bits()
    bits.put(1, 1)  # last block
    bits.put(1, 2)  # fixed codes
    i = 0
    while i < len(data):
        literal(bits, data[i])
        j = i + 1
        while j < len(data) and data[j] == data[i] and j - i <= 258:
            j += 1
        left = j - i - 1
        while left >= 3:
            take = min(left, 258)
            if left - take in (1, 2):
                take -= 3
            run(bits, take)
            left -= take
        for _ in range(left):
            literal(bits, data[i])
        i = j
    literal(bits, 256)
    return b"\x78\x01" + bits.done() + struct.pack(">I", zlib.adler32(data) & 0xFFFFFFFF)


def png(width, height, pixels, descriptor=None):
    """RGBA rows top to bottom, each with the Sub filter (a flat run becomes zeros)."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        raw.append(1)
        raw.extend(row[:4])
        raw.extend((row[k] - row[k - 4]) & 0xFF for k in range(4, stride))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if descriptor is not None:
        text = json.dumps(descriptor, separators=(",", ":"), sort_keys=True).encode("ascii")
        out += chunk(b"tEXt", b"riposte.descriptor\x00" + text)
    out += chunk(b"IDAT", deflate(bytes(raw))) + chunk(b"IEND", b"")
    return out


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = bytearray(bytes(colour if len(colour) == 4 else colour + (255,)) * (width * height))

    def blend(self, x, y, colour, cover=255):
        """Straight-alpha `colour` over the pixel, weighted by cover (0..255)."""
        if x < 0 or y < 0 or x >= self.w or y >= self.h or cover <= 0:
            return
        r, g, b = colour[:3]
        a = (colour[3] if len(colour) == 4 else 255) * cover // 255
        i = (y * self.w + x) * 4
        dr, dg, db, da = self.px[i], self.px[i + 1], self.px[i + 2], self.px[i + 3]
        oa = a + da * (255 - a) // 255
        if oa == 0:
            return
        # Two soft edges over each other can round one past 255.
        self.px[i] = min(255, (r * a + dr * da * (255 - a) // 255) // oa)
        self.px[i + 1] = min(255, (g * a + dg * da * (255 - a) // 255) // oa)
        self.px[i + 2] = min(255, (b * a + db * da * (255 - a) // 255) // oa)
        self.px[i + 3] = oa

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, colour)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        n = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = y - y0
            c = tuple((top[k] * (n - t) + bottom[k] * t) // n for k in range(3))
            self.rect(x0, y, x1, y + 1, c)

    def shape(self, inside, colour, box=None):
        """Fills where inside(x, y) holds for the pixel's 4 x 4 sub-samples (coverage)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        if inside(x * 4 + sx + 0.5, y * 4 + sy + 0.5):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits * 255 // 16)

    def round_rect(self, x0, y0, x1, y1, radius, colour):
        """Covers [x0, x1] x [y0, y1] with corners of the radius, edges a pixel wide in coverage."""
        r = max(radius, 0)
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            py = y + 0.5
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                px = x + 0.5
                cx = min(max(px, x0 + r), x1 + 1 - r)
                cy = min(max(py, y0 + r), y1 + 1 - r)
                d = math.sqrt((px - cx) ** 2 + (py - cy) ** 2) if r > 0 else 0.0
                edge = min(px - x0, x1 + 1 - px, py - y0, y1 + 1 - py)
                cover = min(r - d + 0.5, edge) if r > 0 else edge
                if cover > 0:
                    self.blend(x, y, colour, int(min(cover, 1.0) * 255))

    def plate(self, x0, y0, x1, y1, radius, fill, line, width=2):
        self.round_rect(x0, y0, x1, y1, radius, line)
        self.round_rect(x0 + width, y0 + width, x1 - width, y1 - width, max(0, radius - width), fill)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(max(0, int(cy - ry) - 1), min(self.h, int(cy + ry) + 2)):
            dy = (y + 0.5 - cy) / ry
            for x in range(max(0, int(cx - rx) - 1), min(self.w, int(cx + rx) + 2)):
                dx = (x + 0.5 - cx) / rx
                # Distance past the rim in pixels, near enough for small pictures.
                cover = (1.0 - math.sqrt(dx * dx + dy * dy)) * min(rx, ry) + 0.5
                if cover > 0:
                    self.blend(x, y, colour, int(min(cover, 1.0) * 255))

    def polygon(self, points, colour):
        pts = [(x * 4, y * 4) for x, y in points]

        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                (xi, yi), (xj, yj) = pts[i], pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, colour, (int(min(xs)) - 1, int(min(ys)) - 1, int(max(xs)) + 2, int(max(ys)) + 2))

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                i = (y * other.w + x) * 4
                a = other.px[i + 3]
                if a:
                    self.blend(ox + x, oy + y, tuple(other.px[i:i + 3]) + (a,))


class Out:
    def __init__(self, root):
        self.root = root
        self.files = []

    def write(self, rel, canvas, sprites=None, ppu=100, border=None):
        """sprites: [(name, x, y_top, w, h[, border])] in top-down pixels, or None for one sprite."""
        desc = None
        if sprites is not None or border is not None or ppu != 100:
            if sprites is None:
                sprites = [(os.path.basename(rel), 0, 0, canvas.w, canvas.h, border)]
            desc = {"pixelsPerUnit": ppu, "sprites": []}
            for s in sprites:
                if isinstance(s, dict):
                    desc["sprites"].append(s)
                    continue
                name, x, y, w, h = s[:5]
                entry = {"name": name, "x": x, "y": canvas.h - y - h, "width": w, "height": h}
                if len(s) > 5 and s[5]:
                    entry["border"] = list(s[5])
                desc["sprites"].append(entry)
        path = os.path.join(self.root, rel + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(canvas.w, canvas.h, canvas.px, desc))
        self.files.append(rel + ".png")


def nine(fill, line, size=32, radius=8, width=2, border=12):
    c = Canvas(size, size)
    c.plate(0, 0, size - 1, size - 1, radius, fill, line, width)
    return c, (border, border, border, border)


def disc(size, rim, inside, inner_radius):
    """A disc of the rim's colour with a disc of `inside` over its middle."""
    c = Canvas(size, size)
    half = size // 2
    c.ellipse(half, half, half - 1, half - 1, rim)
    c.ellipse(half, half, inner_radius, inner_radius, inside)
    return c


def darker(colour, k=3):
    return tuple(v * k // 5 for v in colour[:3])


def lighter(colour):
    return tuple(v + (255 - v) * 2 // 5 for v in colour[:3])


# ---------------------------------------------------------------------------------------------
# The loader: a sky with far hills (front, drawn first) and a foreground (back, drawn over it),
# with the interface's pictures, where the resolution images look them up.
LOADER_THEMES = {
    "": ((40, 52, 96), (206, 132, 92), (64, 56, 92)),
    "_arena": ((30, 34, 60), (170, 96, 70), (70, 40, 40)),
    "_dojo": ((56, 86, 140), (236, 186, 120), (74, 64, 58)),
    "_harbour": ((24, 64, 110), (120, 180, 206), (30, 54, 74)),
    "_rooftop": ((20, 18, 44), (126, 74, 140), (36, 30, 56)),
}
LW, LH = 320, 180


def loader(out):
    for suffix, (top, horizon, hills) in LOADER_THEMES.items():
        front = Canvas(LW, LH)
        front.vgradient(0, 0, LW, LH * 2 // 3, top, horizon)
        front.rect(0, LH * 2 // 3, LW, LH, horizon)
        seed = sum(ord(ch) for ch in suffix)
        for x in range(LW):
            # Two rows of far hills from integer triangle waves.
            a = abs((x * 3 + seed * 7) % 160 - 80)
            b = abs((x * 5 + seed * 3) % 96 - 48)
            front.rect(x, LH // 2 + a // 3, x + 1, LH, lighter(hills))
            front.rect(x, LH * 3 // 5 + b // 2, x + 1, LH, hills)
        out.write("builtin/riposte/loader/front" + suffix, front)
        back = Canvas(LW, LH)
        ground = darker(hills, 2)
        back.rect(0, LH - 28, LW, LH, ground + (255,))
        back.rect(0, LH - 30, LW, LH - 28, darker(horizon) + (255,))
        edge = darker(horizon) + (255,)
        for x in (24, LW - 48):
            back.rect(x, 36, x + 24, LH - 28, ground + (255,))
            back.rect(x + 4, 40, x + 7, LH - 28, edge)
            back.rect(x - 6, 30, x + 30, 40, ground + (255,))
            back.rect(x - 6, 30, x + 30, 32, edge)
        out.write("builtin/riposte/loader/back" + suffix, back)
    # The panel at the foot of the screen, its progress bar and the bar's fill.
    c, b = nine(PANEL + (224,), PANEL_LINE, 48, 12, 2, 16)
    out.write("loader/panel", c, border=b)
    c, b = nine((10, 12, 20, 255), PANEL_LINE, 24, 6, 2, 8)
    out.write("loader/progress_frame", c, border=b)
    # The fill is drawn filled, not sliced: bands across, so any width looks the same.
    c = Canvas(8, 16)
    c.vgradient(0, 0, 8, 16, (255, 214, 110), GOLD_DARK)
    c.rect(0, 6, 8, 10, GOLD)
    out.write("loader/progress_fill", c)


# ---------------------------------------------------------------------------------------------
# Fighters: one picture per node and link kind of the body files and per body part, in the
# player's and the opponent's colours, each with a dark outline so crossing limbs stay apart.
def fighters(out):
    for scheme, col in (("player", PLAYER), ("opponent", OPPONENT)):
        fill, line, shade = col["fill"], col["line"], col["shade"]
        parts = {}
        # The head faces right (the display mirrors it for a fighter facing left): a light
        # face, a band of the side's colour over the brow, an eye and a nose on the right.
        c = Canvas(32, 32)
        c.ellipse(16, 16, 15, 15, line)
        c.ellipse(16, 16, 13, 13, lighter(fill))
        c.shape(lambda x, y: y < 10 * 4 and (x - 64) ** 2 + (y - 64) ** 2 < (13 * 4) ** 2, fill)
        c.rect(3, 10, 29, 12, line)
        c.ellipse(22, 16, 2.5, 2.5, line)
        c.polygon([(27, 17), (31, 20), (27, 22)], line)
        parts["head"] = c
        # Long parts lie along x, drawn from the first node to the second; the torso runs from
        # the hip (left) to the chest, a belt of the shade near the hip.
        c = Canvas(48, 32)
        c.round_rect(1, 1, 46, 30, 12, line)
        c.round_rect(3, 3, 44, 28, 10, fill)
        c.rect(12, 4, 16, 28, shade)
        c.rect(30, 8, 40, 24, lighter(fill))
        parts["body"] = parts["core"] = c
        for name, h in (("arm", 12), ("leg", 16), ("bone", 10), ("limb", 14)):
            c = Canvas(64, h + 2)
            c.round_rect(0, 0, 63, h + 1, (h + 1) // 2, line)
            c.round_rect(2, 2, 61, h - 1, (h - 3) // 2, fill)
            c.rect(8, 3, 56, 5, lighter(fill))
            parts[name] = c
        c = Canvas(12, 12)
        c.ellipse(6, 6, 5.5, 5.5, line)
        c.ellipse(6, 6, 3.5, 3.5, lighter(fill))
        parts["point"] = parts["weighted"] = c
        c = Canvas(32, 32)
        c.polygon([(1, 30), (16, 1), (31, 30)], line)
        c.polygon([(5, 28), (16, 6), (27, 28)], fill)
        parts["triangle"] = c
        c = Canvas(32, 4)
        c.rect(0, 1, 32, 3, line + (160,))
        parts["guide"] = c
        for name in sorted(parts):
            out.write("fighters/" + scheme + "/" + name, parts[name])
        portrait = Canvas(80, 80)
        portrait.plate(0, 0, 79, 79, 10, darker(fill, 2), line, 3)
        portrait.ellipse(40, 34, 18, 18, lighter(fill))
        portrait.round_rect(16, 54, 64, 78, 10, fill)
        out.write(UI + "portraits/" + scheme, portrait)


# ---------------------------------------------------------------------------------------------
# The arenas of data/arenas/ and their shared pieces (sizes and sprite names as the arena files
# and the stage view name them).
def arenas(out):
    back = Canvas(512, 256)
    back.vgradient(0, 0, 500, 192, (92, 140, 206), (230, 200, 160))
    for x in range(500):  # the far layer: mountains over the sky
        a = abs((x * 2) % 220 - 110)
        b = abs((x * 3 + 40) % 150 - 75)
        back.rect(x, 70 + a // 2, x + 1, 192, (120, 130, 160))
        back.rect(x, 110 + b // 2, x + 1, 192, (86, 96, 120))
    out.write("arenas/dojo/back", back, [("sky", 0, 0, 500, 192)])
    floor = Canvas(500, 42)
    floor.vgradient(0, 0, 500, 42, (170, 118, 70), (104, 64, 34))
    for x in range(0, 500, 50):
        floor.rect(x, 0, x + 2, 42, (70, 40, 20))
    floor.rect(0, 0, 500, 3, (220, 170, 110))
    out.write("arenas/dojo/floor", floor, [("floor", 0, 0, 500, 42)])
    pillar = Canvas(60, 384)
    pillar.rect(0, 0, 60, 384, (50, 26, 16))
    pillar.rect(4, 0, 56, 384, (136, 50, 36))
    pillar.rect(14, 0, 22, 384, (170, 76, 56))
    pillar.rect(0, 0, 60, 14, (50, 26, 16))
    pillar.rect(0, 370, 60, 384, (50, 26, 16))
    out.write("arenas/dojo/pillar", pillar, [("pillar", 0, 0, 60, 384)])
    lantern = Canvas(160, 64)
    for i in range(5):
        glow = (255, 190 + i * 12, 90)
        lantern.rect(i * 32 + 15, 0, i * 32 + 17, 12, (40, 30, 20))
        lantern.plate(i * 32 + 4, 10, i * 32 + 27, 58, 8, glow, (90, 30, 20), 2)
    out.write("arenas/dojo/lantern", lantern, [("lantern_%d" % i, i * 32, 0, 32, 64) for i in range(5)])
    spark = Canvas(48, 16)
    for i in range(3):
        spark.ellipse(i * 16 + 8, 8, 6 - i * 2 + 0.5, 6 - i * 2 + 0.5, (255, 230, 140, 230))
    out.write("arenas/dojo/spark", spark, [("spark_%d" % i, i * 16, 0, 16, 16) for i in range(3)])
    for name, colour in (("marker", (255, 220, 80)), ("marker_2", (255, 120, 80))):
        c = Canvas(64, 16)
        c.ellipse(32, 8, 31, 7, colour + (200,))
        out.write("arenas/shared/" + name, c, [(name, 0, 0, 64, 16)])
    c = Canvas(256, 64)
    c.plate(0, 0, 255, 63, 14, (150, 30, 30), (60, 10, 10), 3)
    out.write("arenas/shared/banner", c, [("banner", 0, 0, 256, 64)])
    c = Canvas(128, 32)
    c.plate(0, 0, 127, 31, 8, GOLD, GOLD_DARK, 2)
    out.write("arenas/shared/banner_inner", c, [("banner_inner", 0, 0, 128, 32)])
    c = Canvas(8, 8)
    c.rect(1, 1, 7, 7, (120, 90, 60))
    out.write("arenas/shared/debris", c, [("debris", 0, 0, 8, 8)])
    # The sparring ring's fading zone: a pale glow on the floor.
    c = Canvas(128, 32)
    c.ellipse(64, 16, 63, 15, (200, 230, 255, 150))
    out.write("arenas/shared/overlays/glow", c, [("glow", 0, 0, 128, 32)])
    c = Canvas(40, 20)
    c.polygon([(0, 6), (20, 14), (40, 6), (20, 19)], (40, 40, 50))
    out.write("arenas/shared/bird", c, [("bird", 0, 0, 40, 20)])
    c = Canvas(64, 32)
    for i in range(2):
        c.rect(i * 32, 0, i * 32 + 32, 32, (120, 20, 30))
        for x in range(i * 32 + 4 + i * 4, i * 32 + 32, 8):
            c.rect(x, 0, x + 2, 32, (80, 10, 20))
    out.write("arenas/shared/side/curtain", c, [("curtain_0", 0, 0, 32, 32), ("curtain_1", 32, 0, 32, 32)])
    c = Canvas(128, 32)
    for i in range(4):
        c.ellipse(i * 32 + 16, 16, 14 - i * 3, 14 - i * 3, (255, 240, 160, 220))
    out.write("effects/spark", c, [("spark_%d" % i, i * 32, 0, 32, 32) for i in range(4)])


# ---------------------------------------------------------------------------------------------
# The fight screen's HUD, banners, hit messages and result panel.
def icon_pause(c, x, y, s, colour):
    c.round_rect(x + s * 3 // 10, y + s // 4, x + s * 9 // 20, y + s * 3 // 4, 2, colour)
    c.round_rect(x + s * 11 // 20, y + s // 4, x + s * 7 // 10, y + s * 3 // 4, 2, colour)


# The interface's pictures sit under the game's resource root (device::Resources), where the
# resolution images and the builders look them up.
UI = "builtin/riposte/"


def hud(out):
    white = (250, 250, 250)
    # Health bars: fills (sliced, filled horizontally by the bars view) and the frame around them.
    for name, colour in (("bar_single", (70, 200, 90)), ("bar_segmented", (90, 200, 220)),
                         ("bar_versus_front", (236, 200, 60)), ("bar_versus_trail", (200, 80, 60)),
                         ("bar_trail", (230, 230, 230))):
        # Filled horizontally by the bars view: bands across, so any fill amount looks alike.
        c = Canvas(8, 24)
        c.vgradient(0, 0, 8, 24, lighter(colour), darker(colour))
        c.rect(0, 0, 8, 2, darker(colour, 2))
        c.rect(0, 22, 8, 24, darker(colour, 2))
        out.write(UI + "hud/" + name, c)
    c, b = nine((16, 18, 28, 200), (240, 240, 240), 32, 6, 3, 10)
    out.write(UI + "hud/bar_frame", c, border=b)
    # Pips: a won round is a filled gold disc, one not won an empty ring.
    out.write(UI + "hud/pip_won", disc(24, GOLD_DARK, GOLD, 9))
    out.write(UI + "hud/pip_won_versus", disc(24, darker(OPPONENT["fill"], 2), OPPONENT["fill"], 9))
    out.write(UI + "hud/pip", disc(24, (230, 230, 230, 230), (30, 30, 40, 200), 8))
    c = disc(60, (240, 240, 240), PANEL, 26)
    icon_pause(c, 0, 0, 60, white)
    out.write(UI + "hud/pause", c)
    out.write(UI + "hud/stick_base", disc(128, (240, 240, 240, 140), (20, 24, 36, 120), 58))
    out.write(UI + "hud/stick_knob", disc(64, (30, 34, 50), (220, 226, 240), 28))
    # The tutorial's hint around the stick: a bright gold ring, soft towards its middle.
    c = Canvas(128, 128)
    for r, a in ((63, 255), (60, 255), (56, 150), (52, 70)):
        c.shape(lambda x, y, r=r: (r - 4) * 4 <= math.hypot(x - 256, y - 256) <= r * 4, GOLD + (a,))
    out.write(UI + "hud/stick_hint", c)
    # The fight hints' picture over an attack button: a wide gold ring around the button, which
    # shows through its middle.
    c = Canvas(112, 112)
    for r, a in ((55, 255), (51, 255), (47, 150)):
        c.shape(lambda x, y, r=r: (r - 4) * 4 <= math.hypot(x - 224, y - 224) <= r * 4, GOLD + (a,))
    out.write(UI + "hud/attack_hint", c)
    # Action buttons: one plate and one icon a move kind.
    c = Canvas(96, 96)
    c.ellipse(48, 48, 47, 47, (240, 240, 240))
    c.ellipse(48, 48, 43, 43, (36, 44, 70, 230))
    out.write(UI + "hud/action_button", c)
    icons = {
        "punch": lambda c: (c.round_rect(14, 20, 44, 44, 8, white), c.rect(14, 30, 44, 32, PANEL)),
        "kick": lambda c: c.polygon([(12, 10), (24, 10), (34, 36), (50, 40), (50, 50), (26, 50)], white),
        "block": lambda c: c.polygon([(32, 8), (52, 16), (48, 40), (32, 56), (16, 40), (12, 16)], white),
        "special": lambda c: c.polygon([(32, 4), (39, 24), (60, 24), (43, 37), (50, 58), (32, 45),
                                        (14, 58), (21, 37), (4, 24), (25, 24)], white),
        "evade": lambda c: c.polygon([(8, 32), (30, 12), (30, 24), (56, 24), (56, 40), (30, 40), (30, 52)], white),
    }
    for name in sorted(icons):
        c = Canvas(64, 64)
        icons[name](c)
        out.write(UI + "hud/action_" + name, c)
    c = Canvas(32, 32)
    # A coin: a raised inner rim, no stroke a reader could take for a letter or a digit.
    c.ellipse(16, 16, 15, 15, GOLD_DARK)
    c.ellipse(16, 16, 12, 12, GOLD)
    c.ellipse(16, 16, 8, 8, GOLD_DARK)
    c.ellipse(16, 16, 6, 6, GOLD)
    out.write(UI + "hud/coin", c)
    # Experience: a violet disc with a light star, unlike the gold coin beside it.
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, (60, 36, 120))
    c.ellipse(16, 16, 12, 12, (140, 100, 230))
    star = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = 9 if k % 2 == 0 else 4
        star.append((16 + rr * math.cos(a), 16 - rr * math.sin(a)))
    c.polygon(star, (250, 246, 230))
    out.write(UI + "hud/experience", c)
    # Hit messages: a dark plate (white text over it) with a coloured edge per kind.
    for name, colour in (("hit_first", (90, 170, 240)), ("hit_head", (240, 170, 60)),
                         ("hit_critical", (240, 70, 60)), ("hit_combo", (170, 110, 240)),
                         ("hit_value", (110, 200, 110)), ("hit_knockdown", (250, 220, 60))):
        c = Canvas(120, 60)
        c.plate(0, 0, 119, 59, 12, (22, 26, 38, 235), colour, 4)
        c.ellipse(22, 30, 10, 10, colour)
        out.write(UI + "hud/" + name, c, border=(20, 20, 20, 20))
    for name, colour in (("good", (110, 200, 110)), ("great", (240, 200, 60))):
        c = Canvas(32, 32)
        c.polygon([(16, 2), (30, 16), (16, 30), (2, 16)], darker(colour, 2))
        c.polygon([(16, 6), (26, 16), (16, 26), (6, 16)], colour)
        out.write(UI + "hud/" + name, c)
    # Effect icons: a ring whose colour tells a help from a harm.
    for name, colour in (("effect_buff", (90, 200, 110)), ("effect_debuff", (220, 80, 70))):
        c = Canvas(40, 40)
        c.ellipse(20, 20, 19, 19, colour)
        c.ellipse(20, 20, 14, 14, PANEL)
        c.polygon([(20, 8), (30, 24), (10, 24)] if name == "effect_buff" else [(10, 16), (30, 16), (20, 32)], colour)
        out.write(UI + "hud/" + name, c)
    # Banners: dark plates, so the white numbers and texts on them read.
    for name, fill, line in (("round", (28, 50, 110), (200, 220, 255)), ("start", (120, 30, 30), GOLD),
                             ("won", (110, 76, 6), (255, 224, 120)), ("lost", (60, 60, 70), (200, 200, 210)),
                             ("reason3", (90, 30, 90), (230, 180, 240)), ("reason4", (30, 80, 90), (170, 230, 240)),
                             ("decided_win", (20, 90, 40), (160, 240, 170)),
                             ("decided_loss", (100, 24, 24), (240, 160, 160))):
        c = Canvas(300, 100)
        c.plate(0, 0, 299, 99, 24, fill + (235,), line, 4)
        c.rect(24, 14, 276, 16, line + (160,))
        c.rect(24, 84, 276, 86, line + (160,))
        out.write(UI + "banner/" + name, c, border=(32, 32, 32, 32))
    # The result panel: frame, row plates, buttons, and the outcome plates.
    c, b = nine(PANEL + (240,), PANEL_LINE, 64, 16, 3, 24)
    out.write(UI + "result/panel", c, border=b)
    c, b = nine((40, 48, 68, 230), (90, 100, 130), 32, 8, 1, 10)
    out.write(UI + "result/row", c, border=b)
    c, b = nine((30, 110, 60), (160, 230, 180), 48, 12, 3, 16)
    out.write(UI + "result/button", c, border=b)
    for name, fill, line in (("won", (110, 76, 6), (255, 224, 120)), ("draw", (50, 60, 80), (200, 210, 230)),
                             ("lost", (90, 24, 24), (240, 160, 160))):
        c = Canvas(256, 96)
        c.plate(0, 0, 255, 95, 20, fill, line, 4)
        out.write(UI + "result/" + name, c, border=(28, 28, 28, 28))
    # Windows: a frame and a title bar.
    c, b = nine(PANEL + (245,), PANEL_LINE, 64, 14, 3, 22)
    out.write(UI + "windows/frame", c, border=b)
    c, b = nine((44, 70, 130), (200, 215, 245), 48, 12, 2, 16)
    out.write(UI + "windows/title_bar", c, border=b)


# ---------------------------------------------------------------------------------------------
# The built-in UI pictures of builtin/riposte/ui (sizes and sprite names as their users expect).
def builtin(out):
    base = "builtin/riposte/ui/"
    for name, colour in (("dark", (40, 44, 56)), ("green", (30, 120, 60)), ("blue", (30, 80, 170)),
                         ("gold", (150, 104, 10)), ("grey", (84, 88, 96)), ("red", (160, 36, 32))):
        c = Canvas(160, 48)
        c.plate(0, 0, 159, 47, 14, colour, lighter(colour), 3)
        out.write(base + "buttons/button_" + name, c, border=(18, 18, 18, 18))
    for name, w, h, ppu in (("icon", 64, 32, 100), ("icon@2x", 128, 64, 100)):
        c = Canvas(w, h)
        c.plate(0, 0, w - 1, h - 1, h // 4, (150, 30, 30), GOLD, max(1, h // 16))
        out.write(base + name, c)
    for lang, colour in (("en", (30, 40, 80)), ("de", (60, 30, 40))):
        c = Canvas(256, 144)
        c.vgradient(0, 0, 256, 144, colour, darker(colour))
        c.round_rect(40, 100, 216, 112, 6, (230, 230, 240, 200))
        out.write(base + "loading/loading_" + lang, c)
    c = Canvas(64, 32)
    c.round_rect(12, 4, 20, 28, 3, (120, 120, 130))
    c.ellipse(16, 8, 7, 6, (90, 90, 100))
    c.polygon([(40, 4), (58, 16), (40, 28)], (150, 110, 60))
    out.write(base + "common/weapons", c, [("weapons.mace", 0, 0, 32, 32), ("weapons.bow", 32, 0, 32, 32)])
    # The icons the data's names reach through the name map: the loot box's chest, and the
    # season tiers' rank badges (bronze, silver, gold).
    c = Canvas(32, 32)
    c.rect(4, 12, 28, 28, (120, 72, 30))
    c.round_rect(4, 6, 27, 14, 4, (150, 92, 40))
    c.rect(4, 13, 28, 15, GOLD)
    c.rect(14, 13, 18, 20, GOLD)
    out.write(base + "common/icons", c, [("icons.chest", 0, 0, 32, 32)])
    c = Canvas(96, 32)
    for i, colour in enumerate(((205, 127, 50), (192, 192, 192), (255, 215, 0))):
        c.ellipse(16 + 32 * i, 16, 14, 14, darker(colour))
        c.ellipse(16 + 32 * i, 16, 11, 11, colour)
    out.write("builtin/riposte/pictures/ranks", c,
              [("ranks." + name, 32 * i, 0, 32, 32) for i, name in enumerate(("bronze", "silver", "gold_rank"))])
    for name, size, ppu in (("axe", 32, 100), ("blade", 32, 100), ("blade@2x", 64, 200)):
        c = Canvas(size, size)
        k = size // 32
        if name == "axe":
            c.rect(15 * k, 4 * k, 17 * k, 30 * k, (120, 80, 40))
            c.polygon([(17 * k, 4 * k), (29 * k, 8 * k), (17 * k, 16 * k)], (180, 180, 200))
        else:
            c.polygon([(15 * k, 2 * k), (17 * k, 2 * k), (18 * k, 24 * k), (14 * k, 24 * k)], (200, 210, 230))
            c.rect(10 * k, 24 * k, 22 * k, 26 * k, GOLD)
        out.write(base + "items/" + name, c, ppu=ppu)
    c = Canvas(96, 96)
    c.ellipse(48, 48, 47, 47, (255, 240, 160, 120))
    out.write(base + "highlight", c)
    c = Canvas(128, 64)
    c.polygon([(14, 2), (18, 2), (18, 24), (14, 24)], (200, 210, 230))
    c.polygon([(36, 4), (60, 4), (58, 20), (48, 30), (38, 20)], (90, 110, 170))
    c.ellipse(80, 18, 10, 12, (200, 50, 60))
    c.ellipse(112, 14, 12, 12, GOLD)
    out.write(base + "sheets/icons", c, SHEET_ICONS)
    c = Canvas(96, 64)
    for i, colour in enumerate(((240, 170, 60), (90, 170, 240), (240, 70, 60))):
        c.ellipse(16 + i * 32 if i < 2 else 24, 16 if i < 2 else 48, 14, 14, colour)
    out.write(base + "sheets/hits", c, [("a_2", 0, 32, 32, 32), ("a_1", 32, 32, 32, 32), ("a_3", 0, 0, 48, 32)])
    c = Canvas(64, 32)
    c.ellipse(16, 16, 14, 14, (176, 110, 60))
    c.ellipse(48, 16, 14, 14, (190, 196, 206))
    out.write(base + "sheets/badges", c, [("bronze", 0, 0, 32, 32), ("silver", 32, 0, 32, 32)])
    c = Canvas(256, 128)
    for s in SHEET_UI:
        x, w, h = s["x"], s["width"], s["height"]
        y = 128 - s["y"] - h
        c.plate(x, y, x + w - 1, y + h - 1, min(8, h // 4), (36, 42, 60), PANEL_LINE, 2)
    out.write(base + "sheet", c, [dict(s, border=[10, 10, 10, 10]) if s["width"] >= 64 else s for s in SHEET_UI])
    for name, colour in (("info", (60, 120, 220)), ("reward", (226, 176, 48)), ("warning", (220, 90, 50))):
        c = Canvas(48, 48)
        c.ellipse(24, 24, 23, 23, colour)
        c.round_rect(21, 10, 27, 30, 3, (255, 255, 255))
        c.ellipse(24, 37, 3.5, 3.5, (255, 255, 255))
        out.write(base + "toasts/" + name, c)


# ---------------------------------------------------------------------------------------------
# The hub: its header, panels, tabs, menu and handle (sliced plates, dark enough for white and
# gold texts), the bars (a white fill the bars tint), the badges, the currency icons, the promo
# and offer plates and the toggle's two faces.
def hub_art(out):
    base = "builtin/riposte/ui/hub/"
    for name, fill in (("header", (22, 28, 48)), ("panel", (40, 52, 84)), ("tab", (50, 70, 116)),
                       ("menu", (50, 70, 116)), ("promo", (104, 44, 132)), ("offer_back", (72, 32, 92))):
        c, b = nine(fill, lighter(fill), 48, 10, 2, 14)
        out.write(base + name, c, border=b)
    c = Canvas(48, 24)
    c.plate(0, 0, 47, 23, 6, (16, 18, 28), (70, 78, 100), 2)
    out.write(base + "bar", c, border=(8, 8, 8, 8))
    c = Canvas(32, 16)
    c.vgradient(0, 0, 32, 16, (255, 255, 255), (200, 200, 200))
    out.write(base + "bar_fill", c)
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, (120, 20, 20))
    # Dark enough that a white count, a thin 1 included, reads on it.
    c.ellipse(16, 16, 13, 13, (158, 24, 24))
    out.write(base + "badge_small", c)
    c = Canvas(44, 32)
    c.round_rect(0, 0, 43, 31, 15, (120, 20, 20))
    c.round_rect(2, 2, 41, 29, 13, (158, 24, 24))
    out.write(base + "badge_large", c)
    c = Canvas(40, 40)
    c.polygon([(20, 2), (36, 14), (20, 38), (4, 14)], (120, 200, 250))
    c.polygon([(20, 2), (28, 14), (20, 38), (12, 14)], (170, 225, 255))
    out.write(base + "gems_icon", c)
    c = Canvas(40, 40)
    c.ellipse(20, 20, 18, 18, darker(GOLD, 2))
    c.ellipse(20, 20, 14, 14, GOLD)
    out.write(base + "coins_icon", c)
    # The tracked items' counter icons, on the counter's blue: a gold key, a paper ticket with
    # a notch in either long edge.
    c = Canvas(36, 36)
    c.ellipse(11, 18, 8, 8, darker(GOLD, 2))
    c.ellipse(11, 18, 4, 4, (45, 58, 91))
    c.rect(18, 16, 33, 20, GOLD)
    c.rect(26, 20, 28, 26, GOLD)
    c.rect(31, 20, 33, 24, GOLD)
    out.write(base + "counter_key", c)
    c = Canvas(36, 36)
    c.round_rect(2, 8, 33, 27, 3, (220, 190, 120))
    c.ellipse(18, 8, 4, 4, (45, 58, 91))
    c.ellipse(18, 28, 4, 4, (45, 58, 91))
    c.rect(8, 16, 27, 19, (150, 90, 40))
    out.write(base + "counter_ticket", c)
    # The offer badge's frame set: a gold star that swells and settles over four frames.
    c = Canvas(128, 32)
    for i, r in enumerate((9, 12, 14, 11)):
        cx = 16 + 32 * i
        pts = []
        for k in range(10):
            a = math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), 16 - rr * math.sin(a)))
        c.polygon(pts, GOLD)
    out.write(base + "offer_badge", c, [("offer_badge_" + str(i), 32 * i, 0, 32, 32) for i in range(4)])
    # The promo button's shine: a soft light band that sweeps across the button over six
    # frames, on a clear ground so the button's own picture shows through.
    frames = 6
    c = Canvas(96 * frames, 96)
    for i in range(frames):
        centre = -24 + i * 28
        for y in range(96):
            for x in range(96):
                d = abs((x + y * 0.5) - (centre + 24))
                if d < 12:
                    c.blend(96 * i + x, y, (255, 255, 255, 150), int(255 * (1 - d / 12)))
    out.write(base + "promo_frames", c, [("promo_frames_" + str(i), 96 * i, 0, 96, 96) for i in range(frames)])
    # The winter offer's theme: the panel's back, its frame, the ribbon and the corner badge.
    theme = base + "offer_theme/winter_"
    c, b = nine((30, 58, 96), (150, 200, 240), 48, 10, 2, 14)
    out.write(theme + "back", c, border=b)
    # The frame is a ring: its middle stays clear over the panel.
    c = Canvas(48, 24)
    for y in range(24):
        for x in range(48):
            if min(x, y, 47 - x, 23 - y) < 3:
                c.blend(x, y, (190, 225, 250))
    out.write(theme + "frame", c, border=(8, 8, 8, 8))
    c = Canvas(96, 24)
    c.polygon([(0, 2), (95, 2), (86, 12), (95, 22), (0, 22), (9, 12)], (200, 60, 70))
    out.write(theme + "ribbon", c)
    c = Canvas(32, 32)
    pts = []
    for k in range(12):
        rr = 14 if k % 2 == 0 else 5
        a = math.pi / 2 + k * math.pi / 6
        pts.append((16 + rr * math.cos(a), 16 - rr * math.sin(a)))
    c.polygon(pts, (235, 245, 255))
    out.write(theme + "badge", c)
    for name, knob, track in (("toggle_on", (240, 240, 240), (40, 130, 70)), ("toggle_off", (200, 200, 200), (70, 74, 90))):
        c = Canvas(64, 32)
        c.round_rect(0, 0, 63, 31, 15, track)
        c.ellipse(47 if name == "toggle_on" else 16, 16, 12, 12, knob)
        out.write(base + name, c)


# ---------------------------------------------------------------------------------------------
# The collection screen's small pictures: the move input arrow (pointing right, turned by the
# view), the two buttons, the separator between a move's two input lists, and the count badges
# 1 to 9 with their digit drawn in segments.
SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}


def digit(c, x, y, w, h, t, value, colour):
    parts = {"a": (x, y, x + w, y + t), "g": (x, y + (h - t) // 2, x + w, y + (h + t) // 2),
             "d": (x, y + h - t, x + w, y + h), "f": (x, y, x + t, y + h // 2),
             "b": (x + w - t, y, x + w, y + h // 2), "e": (x, y + h // 2, x + t, y + h),
             "c": (x + w - t, y + h // 2, x + w, y + h)}
    for seg in SEGMENTS[value]:
        c.rect(*parts[seg], colour)


def collection_art(out):
    base = UI + "ui/collection/"
    c = Canvas(48, 48)
    c.polygon([(6, 18), (26, 18), (26, 8), (44, 24), (26, 40), (26, 30), (6, 30)], (240, 232, 208))
    out.write(base + "arrow", c)
    for name, fill in (("button_first", (70, 150, 220)), ("button_second", (220, 90, 70))):
        c = Canvas(48, 48)
        c.ellipse(24, 24, 21, 21, darker(fill, 2))
        c.ellipse(24, 24, 17, 17, fill)
        c.ellipse(20, 19, 6, 5, lighter(fill))
        out.write(base + name, c)
    c = Canvas(24, 48)
    c.rect(10, 6, 14, 42, (200, 190, 170))
    out.write(base + "separator", c)
    # The preview's two lamps beside the tab bar: white, so the screen's idle and active colours
    # tint them; a darker rim keeps them round on any tint.
    c = Canvas(24, 24)
    c.ellipse(12, 12, 11, 11, (150, 150, 150))
    c.ellipse(12, 12, 8, 8, (255, 255, 255))
    c.ellipse(10, 9, 3, 3, (255, 255, 255))
    out.write(base + "preview_lamp", c)
    # The reward track's other items: a potion flask and a spear.
    c = Canvas(96, 96)
    c.round_rect(40, 12, 56, 34, 4, (200, 190, 170))
    c.ellipse(48, 60, 28, 28, (150, 60, 170))
    c.ellipse(40, 52, 8, 8, (210, 150, 230))
    out.write(UI + "ui/items/potion", c)
    c = Canvas(96, 96)
    c.polygon([(14, 86), (18, 90), (74, 34), (70, 30)], (140, 100, 60))
    c.polygon([(70, 30), (88, 8), (74, 34)], (200, 210, 230))
    c.polygon([(66, 26), (88, 8), (70, 30)], (170, 180, 200))
    out.write(UI + "ui/items/spear", c)
    # The achievement icons: a laurel for wins, a broken helm for the boss.
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, darker(GOLD, 2))
    c.ellipse(48, 48, 38, 38, GOLD)
    c.polygon([(30, 70), (48, 24), (66, 70), (48, 58)], (255, 244, 200))
    out.write(UI + "ui/achievements/wins", c)
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (60, 24, 24))
    c.round_rect(24, 26, 72, 74, 18, (170, 170, 180))
    c.rect(30, 48, 66, 54, (40, 40, 48))
    c.polygon([(60, 20), (66, 20), (52, 76), (46, 76)], (60, 24, 24))
    out.write(UI + "ui/achievements/boss", c)
    # The moves' pictures: a fist for the jab, a swung boot for the kick, a raised hand for the taunt.
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (40, 56, 96))
    c.round_rect(26, 34, 70, 66, 10, (236, 196, 160))
    for x in (30, 41, 52, 63):
        c.rect(x, 34, x + 2, 48, (190, 150, 120))
    out.write(UI + "ui/moves/jab", c)
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (40, 56, 96))
    c.polygon([(24, 20), (40, 16), (56, 56), (80, 60), (80, 74), (44, 74)], (120, 80, 50))
    c.rect(44, 70, 80, 76, (60, 40, 24))
    out.write(UI + "ui/moves/kick", c)
    # The reward track's cell of the kick it unlocks shows the same picture.
    out.write(UI + "ui/items/move_kick", c)
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (40, 56, 96))
    c.round_rect(34, 40, 62, 80, 8, (236, 196, 160))
    for x in (34, 41, 48, 55):
        c.round_rect(x, 18, x + 6, 44, 3, (236, 196, 160))
    out.write(UI + "ui/moves/taunt", c)
    # The owned items' tonic: a green bottle.
    c = Canvas(96, 96)
    c.rect(42, 10, 54, 30, (200, 190, 170))
    c.round_rect(28, 28, 68, 86, 10, (60, 160, 90))
    c.rect(34, 48, 62, 60, (230, 230, 210))
    out.write(UI + "ui/items/fieldTonic", c)
    c = Canvas(96, 96)
    c.rect(42, 10, 54, 30, (200, 190, 170))
    c.round_rect(24, 28, 72, 86, 12, (170, 50, 60))
    c.rect(32, 48, 64, 60, (230, 230, 210))
    out.write(UI + "ui/items/strongTonic", c)
    for value in range(1, 10):
        c = Canvas(40, 40)
        c.ellipse(20, 20, 18, 18, (120, 20, 20))
        c.ellipse(20, 20, 16, 16, (176, 30, 30))
        digit(c, 13, 9, 14, 22, 3, value, (255, 255, 255))
        out.write(base + "count_" + str(value), c)


# ---------------------------------------------------------------------------------------------
# The list screen: the row's button, glow and marker, the node markers in their two looks
# (plain: open and selected; alternate: marked and marked-selected) and the map backgrounds.
def lists_art(out):
    base = "builtin/riposte/ui/"
    c, b = nine((50, 70, 116), (120, 150, 200), 48, 10, 2, 14)
    out.write(base + "list_row_button", c, border=b)
    # The glow of a map with a fight waiting: a soft gold ring round the button, its middle
    # clear so the map's picture on the button still shows.
    c = Canvas(84, 84)
    c.shape(lambda x, y: 34 * 34 <= (x - 41.5) ** 2 + (y - 41.5) ** 2 <= 41 * 41, (255, 216, 80, 200))
    out.write(base + "list_row_glow", c)
    # A ring round the selected button: its middle stays clear.
    c = Canvas(80, 80)
    for y in range(80):
        for x in range(80):
            if min(x, y, 79 - x, 79 - y) < 4:
                c.blend(x, y, GOLD)
    out.write(base + "list_row_marker", c)
    for name, rim, inside in (("map_node", (30, 50, 90), (90, 150, 230)), ("list_node", (120, 90, 20), GOLD),
                              ("panel_node", (30, 30, 40), (70, 74, 90)), ("locked_node", (60, 30, 80), (150, 90, 200)),
                              ("done_node", (20, 80, 40), (90, 200, 120))):
        # The plain node icon and the definitions' default one.
        for icon in ("node", "entry"):
            out.write(base + name.replace("node", icon), disc(64, rim, inside, 22))
    for name, top, bottom in (("north", (46, 78, 120), (28, 46, 70)), ("south", (120, 84, 46), (70, 48, 28)),
                              ("campaign", (60, 46, 90), (34, 26, 52)), ("trials", (40, 90, 70), (24, 52, 40)),
                              ("raids", (96, 36, 44), (42, 18, 26))):
        c = Canvas(250, 105)
        c.vgradient(0, 0, 250, 105, top, bottom)
        for k in range(5):
            x = 20 + 50 * k
            c.polygon([(x, 104), (x + 22, 60 + (k % 2) * 12), (x + 44, 104)], lighter(bottom))
        for y in range(105):
            for x in range(250):
                if min(x, y, 249 - x, 104 - y) < 2:
                    c.blend(x, y, lighter(top))
        out.write(base + "maps/" + name, c)
    # The step grid's cells before a multi-fight entry: done (green with a tick), to come (grey)
    # and special (gold with a star); and the reward line's currency icons.
    tick = [(26, 50), (42, 66), (72, 32), (64, 26), (42, 52), (32, 42)]
    for name, rim, inside in (("step_done", (20, 80, 40), (80, 190, 110)), ("step_open", (50, 54, 66), (120, 126, 140)),
                              ("step_special", GOLD_DARK, GOLD)):
        c = disc(96, rim, inside, 38)
        if name == "step_done":
            c.polygon(tick, (240, 250, 240))
        if name == "step_special":
            star = []
            for k in range(10):
                a = math.pi / 2 + k * math.pi / 5
                rr = 26 if k % 2 == 0 else 11
                star.append((48 + rr * math.cos(a), 48 - rr * math.sin(a)))
            c.polygon(star, (255, 248, 220))
        out.write(base + "prefight/" + name, c)
    items = "builtin/riposte/icons/items/"
    c = Canvas(120, 120)
    c.ellipse(60, 60, 59, 59, GOLD_DARK)
    c.ellipse(60, 60, 48, 48, GOLD)
    c.rect(52, 32, 68, 88, GOLD_DARK)
    out.write(items + "coins", c)
    c = Canvas(120, 120)
    c.polygon([(60, 6), (112, 48), (60, 114), (8, 48)], (30, 120, 160))
    c.polygon([(60, 22), (94, 48), (60, 94), (26, 48)], (110, 210, 240))
    out.write(items + "gems", c)
    # The fights' reward tokens, as the currency card draws them.
    c = Canvas(120, 120)
    c.ellipse(60, 60, 59, 59, darker((200, 90, 200)))
    c.ellipse(60, 60, 46, 46, (200, 90, 200))
    c.ellipse(60, 60, 20, 20, darker((200, 90, 200)))
    out.write(items + "tokens", c)
    # The online currencies' icons on the currency cards: one shape and colour each.
    shapes = (("crystals", "diamond", (90, 200, 240)), ("medals", "disc", (230, 180, 60)),
              ("tokens", "disc", (200, 90, 200)), ("keys", "bar", (240, 210, 90)),
              ("tickets", "bar", (240, 120, 90)), ("stars", "star", (250, 230, 120)),
              ("shards", "diamond", (150, 240, 150)))
    for name, shape, colour in shapes:
        c = Canvas(64, 64)
        dark = darker(colour)
        if shape == "diamond":
            c.polygon([(32, 2), (62, 28), (32, 62), (2, 28)], dark)
            c.polygon([(32, 10), (52, 28), (32, 52), (12, 28)], colour)
        elif shape == "disc":
            c.ellipse(32, 32, 31, 31, dark)
            c.ellipse(32, 32, 24, 24, colour)
        elif shape == "bar":
            c.plate(4, 16, 59, 47, 8, colour, dark, 4)
        else:
            star = []
            for k in range(10):
                a = math.pi / 2 + k * math.pi / 5
                rr = 30 if k % 2 == 0 else 13
                star.append((32 + rr * math.cos(a), 32 - rr * math.sin(a)))
            c.polygon(star, colour)
        out.write(base + "currencies/" + name, c)
    # The panel under them: light, for the line's dark amounts.
    c, b = nine((236, 224, 198), (120, 90, 50), 48, 12, 3, 16)
    out.write(base + "prefight/panel", c, border=b)


# The pre-fight grade badges, lowest to highest: a medal whose metal brightens with the grade and
# whose middle carries one more pip each step.
def grades_art(out):
    base = "builtin/riposte/ui/grades/"
    metals = ((110, 110, 120), (150, 96, 52), (180, 186, 196), GOLD, (160, 90, 220))
    for n, metal in enumerate(metals, start=1):
        c = disc(96, darker(metal, 2), metal, 38)
        for k in range(n):
            x = 48 + (k - (n - 1) / 2.0) * 14
            c.ellipse(int(round(x)), 48, 5, 5, lighter(lighter(metal)))
        out.write(base + "grade_" + str(n), c)


# The mode icons of the panel before a fight: a practice target, two crossed blades for a fight,
# three stacked medals for a series.
def mode_art(out):
    base = "builtin/riposte/icons/"
    c = disc(64, (120, 40, 40), (236, 224, 198), 28)
    c.ellipse(32, 32, 18, 18, (200, 60, 50))
    c.ellipse(32, 32, 9, 9, (236, 224, 198))
    out.write(base + "mode_training", c)
    c = disc(64, (40, 60, 110), (70, 110, 180), 28)
    for flip in (1, -1):
        x0, x1 = (14, 50) if flip == 1 else (50, 14)
        c.polygon([(x0 - 3, 14), (x0 + 3, 14), (x1 + 3, 50), (x1 - 3, 50)], (230, 230, 240))
    out.write(base + "mode_fight", c)
    c = disc(64, GOLD_DARK, (60, 50, 40), 28)
    for k in range(3):
        c.ellipse(20 + 12 * k, 32, 8, 8, GOLD)
    out.write(base + "mode_series", c)


# ---------------------------------------------------------------------------------------------
# The dialogs' pictures: the two characters who speak in them (the guide in the first picture
# folder, the host only in the second), the five tier badges and the plate under side rows.
def figure(c, skin, coat, trim, k=1.0, top=0.0):
    # k shrinks the figure about the picture's middle column and top moves it down (shares of
    # the height), so a bust can stand in the lower part of its picture.
    w, h = c.w, c.h
    X = lambda f: w * (0.5 + (f - 0.5) * k)
    Y = lambda f: h * (top + f * k)
    c.ellipse(X(0.5), Y(0.78), w * 0.42 * k, h * 0.30 * k, coat)
    c.polygon([(X(0.5), Y(0.50)), (X(0.40), Y(0.62)), (X(0.60), Y(0.62))], trim)
    c.ellipse(X(0.5), Y(0.36), w * 0.22 * k, h * 0.20 * k, skin)
    c.ellipse(X(0.42), Y(0.34), w * 0.03 * k, h * 0.025 * k, (30, 30, 40))
    c.ellipse(X(0.58), Y(0.34), w * 0.03 * k, h * 0.025 * k, (30, 30, 40))
    c.rect(int(X(0.44)), int(Y(0.44)), int(X(0.56)), max(int(Y(0.45)), int(Y(0.44)) + 1), (120, 50, 50))


TIER_NAMES = ("bronze", "silver", "gold", "jade", "amethyst")


def dialogs(out):
    base = "builtin/riposte/ui/"
    # The guide stands in the picture's lower part: the dialogs draw it beside their title, which
    # its hat must leave clear.
    c = Canvas(128, 160)
    k, top = 0.62, 0.36
    figure(c, (236, 196, 160), (40, 90, 160), GOLD, k, top)
    c.polygon([(64 + (30 - 64) * k, 160 * top + 40 * k), (64, 160 * top + 8 * k),
               (64 + (98 - 64) * k, 160 * top + 40 * k)], (60, 40, 30))
    out.write(base + "dialog/guide", c)
    c = Canvas(128, 160)
    figure(c, (200, 150, 110), (140, 40, 50), (230, 230, 240))
    c.round_rect(38, 12, 90, 30, 6, (40, 40, 48))
    out.write(base + "dialog_more/host", c)
    for i, (rim, inside) in enumerate((((120, 70, 30), (176, 110, 60)), ((120, 124, 134), (190, 196, 206)),
                                       ((140, 100, 10), GOLD), ((40, 110, 130), (90, 200, 220)),
                                       ((90, 40, 130), (170, 110, 230)))):
        c = Canvas(96, 96)
        c.ellipse(48, 48, 46, 46, rim)
        c.ellipse(48, 48, 38, 38, inside)
        for k in range(i + 1):
            x = 48 + (k - i * 0.5) * 14
            c.polygon([(x, 34), (x + 6, 48), (x, 62), (x - 6, 48)], (255, 255, 255))
        out.write(base + "tiers/" + TIER_NAMES[i], c)
    c = Canvas(120, 40)
    c.plate(0, 0, 119, 39, 10, (30, 36, 54), PANEL_LINE, 2)
    out.write(base + "common/plate", c, border=(14, 14, 14, 14))
    # The numbered windows' panel (dark, for light texts) and their button plate: white, so
    # each button tints it with its own colour.
    c, b = nine((31, 38, 64), PANEL_LINE, 64, 14, 3, 20)
    out.write(base + "windows/panel", c, border=b)
    c, b = nine((255, 255, 255), (190, 190, 190), 48, 12, 3, 16)
    out.write(base + "windows/button", c, border=b)


# ---------------------------------------------------------------------------------------------
# Clan emblems: three base shapes (and the default one), the second- and third-layer pictures in
# white so that the emblem's colour pair tints them, and the level badge with its ring. Names as
# the clan settings' emblem catalogue and the emblem view use them.
def emblems(out):
    base = "builtin/riposte/ui/emblems/"
    shield = [(8, 8), (88, 8), (88, 50), (48, 90), (8, 50)]
    for name, colour in (("emblem_shield", (40, 70, 140)), ("emblem_default", (70, 74, 84))):
        c = Canvas(96, 96)
        c.polygon(shield, lighter(colour))
        c.polygon([(12, 12), (84, 12), (84, 48), (48, 84), (12, 48)], colour)
        out.write(base + name, c)
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (200, 170, 80))
    c.ellipse(48, 48, 40, 40, (120, 40, 40))
    out.write(base + "emblem_round", c)
    c = Canvas(96, 96)
    c.rect(14, 4, 82, 80, (210, 210, 220))
    c.rect(18, 4, 78, 76, (30, 100, 70))
    c.polygon([(18, 76), (48, 92), (78, 76)], (30, 100, 70))
    out.write(base + "emblem_banner", c)
    white = (255, 255, 255)
    c = Canvas(96, 96)
    c.ellipse(48, 40, 18, 16, white)
    c.polygon([(30, 44), (66, 44), (60, 70), (36, 70)], white)
    out.write(base + "emblem_lion", c)
    c = Canvas(96, 96)
    c.polygon([(48, 24), (84, 40), (60, 46), (48, 72), (36, 46), (12, 40)], white)
    out.write(base + "emblem_eagle", c)
    c = Canvas(96, 96)
    c.round_rect(32, 30, 64, 66, 8, white)
    out.write(base + "emblem_fist", c)
    for name, shape in (("emblem_stripes", "stripes"), ("emblem_chevron", "chevron"), ("emblem_cross", "cross"),
                        ("emblem_border", "border"), ("emblem_quarters", "quarters"), ("emblem_stars", "stars")):
        c = Canvas(96, 96)
        if shape == "stripes":
            for x in (22, 44, 66):
                c.rect(x, 14, x + 8, 60, white)
        elif shape == "chevron":
            c.polygon([(14, 56), (48, 30), (82, 56), (82, 66), (48, 40), (14, 66)], white)
        elif shape == "cross":
            c.rect(44, 12, 52, 80, white)
            c.rect(14, 34, 82, 42, white)
        elif shape == "border":
            c.rect(12, 12, 84, 16, white)
            c.rect(12, 12, 16, 48, white)
            c.rect(80, 12, 84, 48, white)
        elif shape == "quarters":
            c.rect(12, 12, 48, 48, white)
        else:
            for cx, cy in ((30, 26), (66, 26), (48, 58)):
                c.polygon([(cx, cy - 8), (cx + 3, cy - 2), (cx + 8, cy), (cx + 3, cy + 2), (cx, cy + 8),
                           (cx - 3, cy + 2), (cx - 8, cy), (cx - 3, cy - 2)], white)
        out.write(base + name, c)
    c = Canvas(36, 36)
    c.ellipse(18, 18, 17, 17, white)
    out.write(base + "emblem_badge", c)
    # The ring carries a light face: the badge under it may be tinted black, and the level number
    # is drawn black on top.
    c = Canvas(36, 36)
    c.shape(lambda x, y: (x - 72) ** 2 + (y - 72) ** 2 < 13 * 13 * 16, (246, 234, 204))
    c.shape(lambda x, y: 14 * 14 * 16 <= (x - 72) ** 2 + (y - 72) ** 2 <= 17 * 17 * 16, (250, 220, 120))
    out.write(base + "emblem_badge_ring", c)


# ---------------------------------------------------------------------------------------------
# The clan forms: seven more base shapes for the emblem catalogue's first layer (ten in all), the
# carousels' arrows with their pressed and disabled plates, the lock of a boss out of reach and
# the blank inline picture whose place the create-clan dialog's icon takes.
def clan_form_art(out):
    base = "builtin/riposte/ui/emblems/"
    shapes = (
        ("emblem_diamond", (150, 60, 40), [(48, 4), (90, 48), (48, 92), (6, 48)]),
        ("emblem_hexagon", (60, 110, 60), [(26, 8), (70, 8), (92, 48), (70, 88), (26, 88), (4, 48)]),
        ("emblem_square", (100, 60, 130), [(8, 8), (88, 8), (88, 88), (8, 88)]),
        ("emblem_star", (170, 130, 30), [(48, 4), (59, 36), (92, 36), (65, 56), (76, 90), (48, 70), (20, 90),
                                         (31, 56), (4, 36), (37, 36)]),
        ("emblem_tower", (90, 90, 100), [(14, 4), (30, 4), (30, 14), (40, 14), (40, 4), (56, 4), (56, 14),
                                         (66, 14), (66, 4), (82, 4), (82, 90), (14, 90)]),
        ("emblem_crest", (30, 110, 130), [(8, 20), (48, 4), (88, 20), (80, 64), (48, 92), (16, 64)]),
        ("emblem_pennant", (140, 40, 90), [(10, 6), (86, 6), (86, 70), (48, 90), (10, 70)]),
    )
    for name, colour, points in shapes:
        c = Canvas(96, 96)
        c.polygon(points, lighter(colour))
        cx = sum(x for x, _ in points) / len(points)
        cy = sum(y for _, y in points) / len(points)
        c.polygon([(cx + (x - cx) * 0.86, cy + (y - cy) * 0.86) for x, y in points], colour)
        out.write(base + name, c)
    arrows = "builtin/riposte/ui/arrows/"
    for name, fill in (("arrow_right", (226, 176, 48)), ("arrow_left", (226, 176, 48)),
                       ("arrow_pressed", (160, 120, 30)), ("arrow_disabled", (90, 90, 96))):
        c = Canvas(64, 64)
        c.ellipse(32, 32, 30, 30, (30, 36, 54))
        if name == "arrow_left":
            c.polygon([(42, 14), (42, 50), (16, 32)], fill)
        else:
            c.polygon([(22, 14), (22, 50), (48, 32)], fill)
        out.write(arrows + name, c)
    c = Canvas(56, 56)
    c.round_rect(12, 26, 44, 52, 5, GOLD)
    c.shape(lambda x, y: 10 * 10 * 16 <= (x - 112) ** 2 + (y - 104) ** 2 <= 15 * 15 * 16 and y <= 104, GOLD_DARK)
    c.ellipse(28, 38, 4, 4, (40, 30, 10))
    out.write("builtin/riposte/ui/icons/lock", c)
    out.write("builtin/riposte/ui/common/blank", Canvas(8, 8))


# ---------------------------------------------------------------------------------------------
# The prize roll (window 19): a frame, a title ribbon and a pointer for each of the three table
# looks, the cell plate, the item and amount icons of the sample prizes and the win's burst.
PRIZE_LOOKS = ((30, 44, 86), (84, 36, 96), (24, 80, 72))


def prize_roll_art(out):
    base = "builtin/riposte/ui/prize_roll/"
    for kind, fill in enumerate(PRIZE_LOOKS):
        c, b = nine(fill, lighter(fill), 48, 12, 3, 16)
        out.write(base + "frame_" + str(kind), c, border=b)
        c = Canvas(96, 24)
        c.polygon([(0, 2), (95, 2), (86, 12), (95, 22), (0, 22), (9, 12)], darker(GOLD, 2) if kind == 0 else lighter(fill))
        c.rect(12, 5, 84, 19, GOLD if kind == 0 else lighter(lighter(fill)))
        out.write(base + "ribbon_" + str(kind), c)
        # The pointer: a ring round the middle cell with an arrow on each side; its middle stays
        # clear over the list.
        c = Canvas(96, 52)
        edge = GOLD if kind != 1 else (235, 200, 250)
        for y in range(52):
            for x in range(8, 88):
                if min(x - 8, y, 87 - x, 51 - y) < 3:
                    c.blend(x, y, edge)
        c.polygon([(0, 16), (8, 26), (0, 36)], edge)
        c.polygon([(95, 16), (87, 26), (95, 36)], edge)
        out.write(base + "pointer_" + str(kind), c, border=(12, 12, 12, 12))
    c, b = nine((40, 50, 80), (96, 110, 150), 48, 10, 2, 14)
    out.write(base + "cell", c, border=b)
    # Item icons: the edge (a blade), the guard (a shield) and the stand-in for an unknown item.
    c = Canvas(64, 64)
    c.polygon([(30, 4), (36, 4), (36, 44), (30, 44)], (200, 210, 225))
    c.polygon([(30, 4), (33, 0), (36, 4)], (230, 235, 245))
    c.rect(20, 44, 46, 49, GOLD)
    c.rect(30, 49, 36, 62, (110, 70, 40))
    out.write(base + "items/ironEdge", c)
    c = Canvas(64, 64)
    c.polygon([(8, 8), (56, 8), (56, 30), (32, 60), (8, 30)], (120, 90, 60))
    c.polygon([(14, 13), (50, 13), (50, 29), (32, 52), (14, 29)], (170, 130, 90))
    out.write(base + "items/paddedGuard", c)
    c = Canvas(64, 64)
    c.ellipse(32, 32, 28, 28, (90, 90, 100))
    c.rect(28, 14, 36, 40, (220, 220, 230))
    c.rect(28, 44, 36, 52, (220, 220, 230))
    out.write(base + "items/unknown", c)
    # The perks an item brings, shown under its icon: keen (a spark), grip (a fist ring), step
    # (a boot print).
    c = Canvas(48, 48)
    c.ellipse(24, 24, 22, 22, (50, 60, 100))
    c.polygon([(24, 6), (29, 20), (42, 24), (29, 28), (24, 42), (19, 28), (6, 24), (19, 20)], GOLD)
    out.write(base + "perks/keen", c)
    c = Canvas(48, 48)
    c.ellipse(24, 24, 22, 22, (50, 60, 100))
    c.ellipse(24, 24, 14, 14, (200, 160, 120))
    c.ellipse(24, 24, 8, 8, (50, 60, 100))
    out.write(base + "perks/grip", c)
    c = Canvas(48, 48)
    c.ellipse(24, 24, 22, 22, (50, 60, 100))
    c.round_rect(16, 12, 30, 30, 6, (150, 210, 160))
    c.round_rect(20, 32, 30, 40, 4, (150, 210, 160))
    out.write(base + "perks/step", c)
    c = Canvas(64, 64)
    for i, (x, y) in enumerate(((22, 40), (42, 40), (32, 26))):
        c.ellipse(x, y, 16, 16, darker(GOLD, 2))
        c.ellipse(x, y, 12, 12, GOLD)
    out.write(base + "amounts/coins", c)
    c = Canvas(64, 64)
    c.polygon([(32, 4), (58, 24), (32, 60), (6, 24)], (120, 200, 250))
    c.polygon([(32, 4), (44, 24), (32, 60), (20, 24)], (170, 225, 255))
    out.write(base + "amounts/gems", c)
    # The win: a golden burst that opens, flares and thins out over six frames.
    frames = 6
    c = Canvas(96 * frames, 96)
    for i in range(frames):
        cx, cy = 48 + 96 * i, 48
        r = 14 + 6 * i
        inner = r * (0.35 if i < 4 else 0.6)
        pts = []
        for k in range(16):
            a = math.pi / 2 + k * math.pi / 8
            rr = r if k % 2 == 0 else inner
            pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
        colour = GOLD if i < 4 else lighter(GOLD)
        c.polygon(pts, colour)
        if i < 3:
            c.ellipse(cx, cy, 6 + 2 * i, 6 + 2 * i, (255, 250, 220))
    out.write(base + "win", c, [("win_" + str(i), 96 * i, 0, 96, 96) for i in range(frames)])


# The scene change's progress strip: one round stage icon per step of the tournament, each its
# own colour with a white mark (a bar per stage number), on a dark rim.
TRANSITION_STAGES = ((58, 112, 214), (52, 160, 110), (226, 176, 48), (190, 80, 200), (214, 70, 52))


def transition_art(out):
    base = "builtin/riposte/ui/transition/"
    for i, fill in enumerate(TRANSITION_STAGES):
        c = Canvas(96, 96)
        c.ellipse(48, 48, 46, 46, darker(fill, 2))
        c.ellipse(48, 48, 40, 40, fill)
        bars = i + 1
        width = 8
        gap = 6
        left = 48 - (bars * width + (bars - 1) * gap) // 2
        for k in range(bars):
            x = left + k * (width + gap)
            c.rect(x, 30, x + width, 66, (250, 250, 255))
        out.write(base + "stage_" + str(i + 1), c)


# ---------------------------------------------------------------------------------------------
# The list screens' menu buttons: a chest, a banner and a scroll on the button plate, and the
# sparkle that plays once over an animated button.
def menu_art(out):
    base = "builtin/riposte/ui/menu/"
    wood, wood_dark = (150, 96, 50), (96, 58, 28)
    c = Canvas(64, 64)
    c.round_rect(8, 14, 56, 30, 6, wood)
    c.rect(8, 28, 56, 56, wood_dark)
    c.rect(11, 31, 53, 53, wood)
    c.rect(8, 26, 56, 31, GOLD)
    c.rect(28, 24, 36, 38, GOLD)
    c.rect(31, 30, 33, 35, wood_dark)
    out.write(base + "chest", c)
    c = Canvas(64, 64)
    c.rect(14, 6, 18, 60, (200, 200, 210))
    c.ellipse(16, 6, 4, 4, GOLD)
    c.polygon([(18, 10), (56, 10), (46, 22), (56, 34), (18, 34)], (200, 52, 60))
    c.polygon([(22, 14), (48, 14), (41, 22), (48, 30), (22, 30)], (230, 90, 90))
    out.write(base + "banner", c)
    c = Canvas(64, 64)
    paper, edge = (236, 220, 176), (170, 140, 90)
    c.rect(14, 14, 50, 50, paper)
    c.round_rect(8, 8, 56, 18, 5, edge)
    c.round_rect(8, 46, 56, 56, 5, edge)
    for y in (24, 30, 36, 42):
        c.rect(20, y, 44, y + 2, (120, 100, 70))
    out.write(base + "scroll", c)
    frames = 4
    c = Canvas(48 * frames, 48)
    for i, r in enumerate((8, 14, 20, 12)):
        cx, cy = 24 + 48 * i, 24
        pts = []
        for k in range(8):
            a = math.pi / 2 + k * math.pi / 4
            rr = r if k % 2 == 0 else r * 0.3
            pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
        c.polygon(pts, (255, 244, 190) if i != 2 else (255, 255, 235))
    out.write(base + "sparkle", c, [("sparkle_" + str(i), 48 * i, 0, 48, 48) for i in range(frames)])


# The settings windows' option icons: a round plate per option with a white glyph; the "off"
# states cross it out and the pressed states are darker.
def settings_art(out):
    base = "builtin/riposte/ui/settings/"
    white = (245, 245, 250)

    def note(c):
        c.ellipse(26, 46, 8, 6, white)
        c.rect(32, 18, 36, 46, white)
        c.polygon([(32, 18), (48, 24), (48, 30), (36, 26)], white)

    def speaker(c):
        c.rect(18, 26, 26, 38, white)
        c.polygon([(26, 26), (38, 16), (38, 48), (26, 38)], white)
        c.rect(42, 24, 45, 40, white)

    def lines(c):
        for y in (20, 28, 36, 44):
            c.rect(18, y, 46, y + 4, white)

    def person(c):
        c.ellipse(32, 22, 8, 8, white)
        c.round_rect(18, 34, 46, 50, 7, white)

    def arrow_in(c):
        c.rect(16, 28, 34, 36, white)
        c.polygon([(32, 20), (44, 32), (32, 44)], white)
        c.rect(44, 16, 48, 48, white)

    def arrow_out(c):
        c.rect(28, 28, 46, 36, white)
        c.polygon([(46, 20), (56, 32), (46, 44)], white)
        c.rect(16, 16, 20, 48, white)

    def question(c):
        c.shape(lambda x, y: 64 <= (x / 4 - 32) ** 2 + (y / 4 - 24) ** 2 <= 144 and not (y / 4 > 24 and x / 4 < 32), white)
        c.rect(30, 34, 35, 42, white)
        c.rect(30, 45, 35, 50, white)

    def globe(c):
        c.shape(lambda x, y: 144 <= (x / 4 - 32) ** 2 + (y / 4 - 32) ** 2 <= 256, white)
        c.rect(30, 16, 34, 48, white)
        c.rect(16, 30, 48, 34, white)

    def bars(c):
        for i, h in enumerate((10, 18, 26)):
            c.rect(18 + i * 10, 46 - h, 25 + i * 10, 46, white)

    def box(c):
        c.round_rect(18, 20, 46, 46, 4, white)
        c.rect(22, 26, 42, 30, (40, 40, 48))

    def play(c):
        c.polygon([(24, 18), (46, 32), (24, 46)], white)

    def disk(c):
        c.round_rect(18, 18, 46, 46, 4, white)
        c.rect(24, 18, 40, 28, (40, 40, 48))

    def turn(c):
        c.shape(lambda x, y: 100 <= (x / 4 - 32) ** 2 + (y / 4 - 32) ** 2 <= 196 and not (x / 4 > 32 and y / 4 < 32), white)
        c.polygon([(30, 12), (42, 18), (30, 24)], white)

    def dots(c):
        for x in (22, 32, 42):
            c.ellipse(x, 32, 3, 3, white)

    def letters(text):
        def draw(c):
            # Two blocky capitals of the language's code, each read as its letter: E with its
            # three arms, N with its diagonal, D with its rounded bow.
            for i, ch in enumerate(text[:2]):
                x0 = 16 + i * 18
                c.rect(x0, 20, x0 + 4, 44, white)
                if ch == "e":
                    c.rect(x0, 20, x0 + 13, 24, white)
                    c.rect(x0, 30, x0 + 10, 34, white)
                    c.rect(x0, 40, x0 + 13, 44, white)
                elif ch == "n":
                    c.rect(x0 + 10, 20, x0 + 14, 44, white)
                    c.polygon([(x0, 20), (x0 + 5, 20), (x0 + 14, 44), (x0 + 9, 44)], white)
                elif ch == "d":
                    c.rect(x0, 20, x0 + 8, 24, white)
                    c.rect(x0, 40, x0 + 8, 44, white)
                    c.rect(x0 + 11, 25, x0 + 15, 39, white)
                    c.polygon([(x0 + 7, 20), (x0 + 10, 20), (x0 + 15, 25), (x0 + 11, 27)], white)
                    c.polygon([(x0 + 11, 37), (x0 + 15, 39), (x0 + 10, 44), (x0 + 7, 44)], white)
        return draw

    def icon(name, fill, glyph, crossed=False, pressed=False, folder=base):
        c = Canvas(64, 64)
        colour = darker(fill) if pressed else fill
        c.ellipse(32, 32, 30, 30, lighter(colour))
        c.ellipse(32, 32, 27, 27, colour)
        glyph(c)
        if crossed:
            c.polygon([(14, 18), (18, 14), (50, 46), (46, 50)], (220, 60, 60))
        out.write(folder + name, c)

    for name, fill, glyph in (("music", (60, 110, 190), note), ("sound", (60, 110, 190), speaker)):
        for state, crossed in (("on", False), ("off", True)):
            icon(name + "_" + state, fill, glyph, crossed)
            icon(name + "_" + state + "_pressed", fill, glyph, crossed, True)
    icon("text", (90, 80, 160), lines)
    icon("text_pressed", (90, 80, 160), lines, pressed=True)
    icon("social_on", (50, 90, 170), person)
    icon("social_off", (90, 96, 110), person, crossed=True)
    icon("sign_in", (40, 130, 80), arrow_in)
    icon("sign_out", (150, 90, 40), arrow_out)
    icon("sign_in_disabled", (90, 96, 110), arrow_in)
    icon("help", (40, 130, 150), question)
    icon("address", (40, 110, 160), globe)
    # The languages' own icons, under the names the language settings give.
    for code in ("en", "de", "de_small"):
        icon(code, (120, 60, 140), letters(code), folder="builtin/riposte/flags/")
    for name, fill, glyph in (("level", (150, 110, 30), bars), ("store", (120, 80, 60), box),
                              ("profile", (60, 120, 120), person), ("script", (110, 60, 90), play)):
        icon(name, fill, glyph)
        icon(name + "_pressed", fill, glyph, pressed=True)
    icon("backup", (40, 120, 90), disk)
    icon("backup_busy", (90, 96, 110), dots)
    icon("restore", (60, 100, 170), turn)


# Sheets whose sprite rects and pivots tests and data rely on, as descriptor entries (y from the
# bottom).
SHEET_ICONS = [{"name": "sword", "x": 0, "y": 0, "width": 32, "height": 32}, {"name": "shield", "x": 32, "y": 0, "width": 32, "height": 32}, {"name": "potion", "x": 64, "y": 0, "width": 32, "height": 32}, {"name": "coin", "x": 96, "y": 0, "width": 32, "height": 32, "pivotX": 0.5, "pivotY": 0}]
SHEET_UI = [{"name": "panel", "x": 0, "y": 0, "width": 128, "height": 64}, {"name": "row", "x": 128, "y": 0, "width": 128, "height": 32}, {"name": "cell", "x": 128, "y": 32, "width": 128, "height": 32}, {"name": "star", "x": 0, "y": 64, "width": 32, "height": 32, "pivotX": 0.5, "pivotY": 0}, {"name": "gem", "x": 32, "y": 64, "width": 32, "height": 32, "pivotX": 0.5, "pivotY": 0}]


def offer_art(out):
    # The shop offer's picture: an arena token, a gold coin with two crossed blades.
    c = Canvas(64, 64)
    c.ellipse(32, 32, 30, 30, GOLD_DARK)
    c.ellipse(32, 32, 26, 26, GOLD)
    c.ellipse(32, 32, 20, 20, darker(GOLD, 2))
    c.polygon([(18, 16), (22, 14), (46, 44), (42, 48)], (235, 235, 245))
    c.polygon([(46, 16), (42, 14), (18, 44), (22, 48)], (235, 235, 245))
    c.rect(28, 29, 36, 35, GOLD_DARK)
    out.write("builtin/riposte/pictures/offer_tokens", c)
    # The player preview's five tab buttons: plain, pressed and locked plates.
    for key in ("profile", "items", "moves", "stats", "clan"):
        for suffix, fill in (("", (70, 110, 180)), ("_pressed", (40, 70, 130)), ("_locked", (90, 90, 100))):
            c = Canvas(150, 70)
            c.plate(2, 2, 147, 67, 10, fill, darker(fill), 3)
            out.write("builtin/riposte/ui/tabs/tab_" + key + suffix, c)
    # The raid's three stat rows: a blade for attack, a heart for health, a chest for reward.
    icons = "builtin/riposte/icons/"
    c = disc(64, (120, 40, 40), (236, 224, 198), 28)
    c.polygon([(20, 46), (24, 50), (48, 18), (44, 14)], (90, 90, 110))
    c.rect(16, 40, 30, 44, (120, 40, 40))
    out.write(icons + "raid_stat_attack", c)
    c = disc(64, (40, 100, 60), (236, 224, 198), 28)
    c.ellipse(24, 26, 9, 9, (200, 50, 60))
    c.ellipse(40, 26, 9, 9, (200, 50, 60))
    c.polygon([(15, 29), (49, 29), (32, 50)], (200, 50, 60))
    out.write(icons + "raid_stat_health", c)
    c = disc(64, GOLD_DARK, (236, 224, 198), 28)
    c.rect(16, 24, 48, 46, (140, 90, 40))
    c.rect(16, 22, 48, 30, GOLD)
    c.rect(29, 28, 35, 36, GOLD_DARK)
    out.write(icons + "raid_stat_reward", c)


def news_art(out):
    # The welcome entry's picture as the news feed caches it: an arena at dusk, two blades
    # crossed above the sand.
    c = Canvas(256, 112)
    c.vgradient(0, 0, 256, 72, (40, 52, 110), (200, 110, 70))
    c.rect(0, 72, 256, 112, (150, 120, 80))
    c.rect(0, 68, 256, 74, (95, 70, 50))
    c.ellipse(200, 30, 14, 14, GOLD)
    c.polygon([(96, 20), (102, 16), (160, 84), (154, 88)], (235, 235, 245))
    c.polygon([(160, 20), (154, 16), (96, 84), (102, 88)], (235, 235, 245))
    c.rect(122, 48, 134, 56, GOLD_DARK)
    out.write("builtin/riposte/news/welcome", c)
    # The pictures the game server's front serves for the news feed: the tournament's banner (a
    # podium under a banner) and the blade offer's (one blade on a price tag).
    c = Canvas(256, 112)
    c.vgradient(0, 0, 256, 112, (30, 80, 60), (20, 30, 40))
    c.rect(40, 20, 216, 44, (180, 40, 50))
    c.rect(96, 70, 160, 112, GOLD_DARK)
    c.rect(40, 84, 96, 112, (170, 170, 180))
    c.rect(160, 90, 216, 112, (150, 100, 60))
    out.write("downloads/news/tournament", c)
    c = Canvas(256, 112)
    c.vgradient(0, 0, 256, 112, (70, 40, 90), (30, 20, 40))
    c.polygon([(60, 56), (150, 20), (200, 40), (110, 92)], GOLD)
    c.polygon([(84, 24), (90, 18), (200, 92), (194, 98)], (235, 235, 245))
    c.ellipse(186, 60, 10, 10, (30, 20, 40))
    out.write("downloads/news/blade_offer", c)


def stats_art(out):
    # The player statistics' row icons: a coloured disc per figure with a light mark in it.
    colours = {"rating": GOLD, "damage": (200, 60, 60), "raids": (90, 120, 200), "wins": (70, 170, 90),
               "left": (150, 150, 160), "firsts": (230, 190, 60), "seen": (120, 200, 220)}
    for name, colour in colours.items():
        c = Canvas(32, 32)
        c.ellipse(16, 16, 15, 15, darker(colour))
        c.ellipse(16, 16, 12, 12, colour)
        c.rect(13, 9, 19, 23, lighter(colour))
        out.write("builtin/riposte/ui/stats/stat_" + name, c)
    # The clan pickers' swatch plates (the colours are tinted over white) and the bonus icons.
    c = Canvas(48, 48)
    c.round_rect(1, 1, 46, 46, 6, (230, 230, 235))
    c.round_rect(5, 5, 42, 42, 4, (0, 0, 0, 0))
    out.write("builtin/riposte/ui/swatches/frame", c)
    c = Canvas(40, 40)
    c.polygon([(0, 0), (40, 0), (0, 40)], (255, 255, 255))
    out.write("builtin/riposte/ui/swatches/first", c)
    c = Canvas(40, 40)
    c.polygon([(40, 0), (40, 40), (0, 40)], (255, 255, 255))
    out.write("builtin/riposte/ui/swatches/second", c)
    for name, colour in (("coins", GOLD), ("gems", (90, 170, 240)), ("damage", (220, 70, 60)),
                         ("health", (80, 190, 90))):
        c = Canvas(32, 32)
        c.ellipse(16, 16, 14, 14, darker(colour))
        c.ellipse(16, 16, 11, 11, colour)
        out.write("builtin/riposte/ui/bonus/" + name, c)


def versus_art(out):
    # The versus grid's cells: a figure's head and shoulders in its colour; the random choice a
    # question plate; a locked cell a padlock.
    for name, colour in (("grunt", (90, 120, 200)), ("veteran", (70, 170, 90)), ("champion", (200, 60, 60))):
        c = Canvas(96, 96)
        c.round_rect(2, 2, 93, 93, 10, darker(colour))
        c.ellipse(48, 36, 16, 18, (230, 200, 170))
        c.round_rect(20, 58, 75, 93, 14, colour)
        out.write("builtin/riposte/ui/versus/" + name, c)
    c = Canvas(96, 96)
    c.round_rect(2, 2, 93, 93, 10, (120, 90, 160))
    c.rect(38, 20, 58, 30, GOLD)
    c.rect(52, 30, 58, 50, GOLD)
    c.rect(44, 46, 52, 60, GOLD)
    c.rect(44, 68, 52, 76, GOLD)
    out.write("builtin/riposte/ui/versus/random", c)
    c = Canvas(96, 96)
    c.round_rect(2, 2, 93, 93, 10, (60, 60, 70))
    c.round_rect(30, 20, 66, 56, 14, (150, 150, 160))
    c.round_rect(38, 28, 58, 56, 8, (60, 60, 70))
    c.round_rect(24, 44, 72, 80, 6, (190, 170, 90))
    out.write("builtin/riposte/ui/versus/locked", c)
    # A side's ready mark: a green badge with a white tick, on the cursor's cell and on the
    # side's plate; the plates under a side's fighter (ready, and the banner over the grid) are
    # nine-sliced so their labels take any width.
    tick = [(26, 50), (42, 66), (72, 32), (64, 26), (42, 52), (32, 42)]
    c = disc(96, (20, 80, 40), (70, 180, 100), 38)
    c.polygon(tick, (245, 252, 245))
    out.write("builtin/riposte/ui/versus/ready", c)
    c, border = nine((32, 110, 58), (150, 230, 170), size=48, radius=12, width=3, border=16)
    out.write("builtin/riposte/ui/versus/ready_plate", c, border=border)
    c, border = nine((30, 40, 70), (226, 176, 48), size=48, radius=12, width=3, border=16)
    out.write("builtin/riposte/ui/versus/banner", c, border=border)


# The raid matcher's waiting window: two loops, a ring of blades turning (eight frames) and a
# pulse of the ring's centre (six frames), on a transparent ground over the window's panel.
def raid_wait_art(out):
    base = "builtin/riposte/ui/raid/"
    frames = 8
    c = Canvas(96 * frames, 96)
    for i in range(frames):
        cx, cy = 48 + 96 * i, 48
        for k in range(8):
            a = (k + i / frames) * math.pi / 4
            x, y = cx + 32 * math.cos(a), cy - 32 * math.sin(a)
            shade = GOLD if k == 0 else lighter(PANEL) if k % 2 else (120, 132, 160)
            c.ellipse(x, y, 8, 8, shade)
        c.ellipse(cx, cy, 14, 14, (58, 112, 214))
    out.write(base + "wait_a", c, [("wait_a_" + str(i), 96 * i, 0, 96, 96) for i in range(frames)])
    frames = 6
    c = Canvas(96 * frames, 96)
    for i in range(frames):
        cx, cy = 48 + 96 * i, 48
        r = 14 + 4 * min(i, frames - 1 - i)
        for k in range(8):
            a = k * math.pi / 4
            c.ellipse(cx + 32 * math.cos(a), cy - 32 * math.sin(a), 8, 8, (120, 132, 160))
        c.ellipse(cx, cy, r, r, lighter((58, 112, 214)))
        c.ellipse(cx, cy, r - 5, r - 5, (58, 112, 214))
    out.write(base + "wait_b", c, [("wait_b_" + str(i), 96 * i, 0, 96, 96) for i in range(frames)])


def raid_boss_art(out):
    # The raid bosses' busts by their fighters' names (the set-up's first opponent's label), as
    # the clan chat's raid notice shows them beside the boss's title.
    bosses = {
        "ogre": ((112, 150, 70), (70, 58, 40), (150, 120, 60)),
        "lich": ((196, 204, 220), (58, 40, 96), (120, 200, 220)),
    }
    for name, (skin, coat, trim) in bosses.items():
        c = Canvas(96, 96)
        c.ellipse(48, 48, 46, 46, (36, 40, 58))
        figure(c, skin, coat, trim, k=0.86, top=0.08)
        out.write("builtin/riposte/fighters/" + name, c)
    # Window 35's boss carousel: each raid's bust on a framed plate in its colour, by the raid
    # entry's picture name.
    cards = dict(bosses)
    cards["warlord"] = ((214, 170, 130), (120, 30, 30), (200, 60, 50))
    cards["keep"] = ((200, 160, 120), (70, 80, 96), (170, 150, 90))
    cards["gate"] = ((186, 150, 110), (40, 90, 80), (90, 170, 150))
    for name, (skin, coat, trim) in cards.items():
        card = Canvas(150, 150)
        # A margin: the centred card is drawn larger, and its view clips at the card's edge.
        card.plate(14, 14, 136, 136, 16, darker(trim, 2), lighter(trim), 4)
        card.ellipse(75, 70, 50, 50, darker(trim))
        figure(card, skin, coat, trim, k=0.66, top=0.12)
        out.write("builtin/riposte/ui/bosses/" + name, card)


# The loot row's own pictures: the rating (a laurelled star) and the catalogue's products that a
# loot can hold (the edge and the guard, as their prize roll cells draw them, and the tokens).
def loot_art(out):
    c = Canvas(96, 96)
    for side in (-1, 1):
        for k in range(5):
            a = math.pi * (0.95 + 0.11 * k)
            x, y = 48 - side * 38 * math.cos(a), 46 - 38 * math.sin(a)
            c.ellipse(x, y, 7, 7, (70, 150, 80))
    star = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = 30 if k % 2 == 0 else 13
        star.append((48 + rr * math.cos(a), 46 - rr * math.sin(a)))
    c.polygon(star, GOLD)
    out.write("builtin/riposte/ui/loot/rating", c)
    c = Canvas(64, 64)
    c.polygon([(30, 4), (36, 4), (36, 44), (30, 44)], (200, 210, 225))
    c.polygon([(30, 4), (33, 0), (36, 4)], (230, 235, 245))
    c.rect(20, 44, 46, 49, GOLD)
    c.rect(30, 49, 36, 62, (110, 70, 40))
    out.write("builtin/riposte/ui/items/ironEdge", c)
    c = Canvas(64, 64)
    c.polygon([(8, 8), (56, 8), (56, 30), (32, 60), (8, 30)], (120, 90, 60))
    c.polygon([(14, 13), (50, 13), (50, 29), (32, 52), (14, 29)], (170, 130, 90))
    out.write("builtin/riposte/ui/items/paddedGuard", c)
    # The fights' tokens as a counted product, as the currency card draws them.
    c = Canvas(96, 96)
    c.ellipse(48, 48, 47, 47, darker((200, 90, 200)))
    c.ellipse(48, 48, 37, 37, (200, 90, 200))
    c.ellipse(48, 48, 16, 16, darker((200, 90, 200)))
    out.write("builtin/riposte/ui/items/tokens", c)


# ---------------------------------------------------------------------------------------------
# Screen 3, the shop and equipment screen: a picture per catalogue category for the products
# without one of their own, the row and detail plates, and the hub's stage behind the fighter.
def shop_art(out):
    base = UI + "ui/shop/"
    c = Canvas(64, 64)
    c.polygon([(28, 4), (36, 4), (36, 44), (28, 44)], (200, 210, 225))
    c.polygon([(28, 4), (32, 0), (36, 4)], (230, 235, 245))
    c.rect(18, 44, 46, 49, GOLD)
    c.rect(28, 49, 36, 62, (110, 70, 40))
    out.write(base + "weapon", c)
    c = Canvas(64, 64)
    c.polygon([(8, 8), (56, 8), (56, 30), (32, 60), (8, 30)], (60, 90, 150))
    c.polygon([(14, 13), (50, 13), (50, 29), (32, 52), (14, 29)], (110, 150, 210))
    c.rect(29, 14, 35, 50, (230, 230, 240))
    out.write(base + "armor", c)
    c = Canvas(64, 64)
    c.polygon([(8, 40), (12, 22), (22, 12), (32, 9), (42, 12), (52, 22), (56, 40)], (150, 155, 170))
    c.rect(8, 40, 56, 48, (120, 125, 140))
    c.rect(29, 14, 35, 46, (90, 95, 110))
    out.write(base + "helmet", c)
    c = Canvas(64, 64)
    c.rect(30, 6, 34, 36, GOLD)
    c.ellipse(32, 8, 6, 5, GOLD)
    c.polygon([(32, 34), (44, 48), (32, 62), (20, 48)], (200, 60, 90))
    c.polygon([(32, 38), (40, 48), (32, 58), (24, 48)], (240, 120, 150))
    out.write(base + "charm", c)
    c = Canvas(64, 64)
    c.rect(27, 6, 37, 18, (200, 190, 170))
    c.round_rect(16, 18, 48, 58, 8, (60, 160, 90))
    c.rect(22, 30, 42, 40, (230, 230, 210))
    out.write(base + "tonic", c)
    c = Canvas(64, 64)
    c.round_rect(8, 20, 56, 58, 4, (130, 85, 45))
    c.rect(8, 20, 56, 30, (160, 110, 60))
    c.rect(8, 34, 56, 37, GOLD)
    c.rect(28, 30, 36, 42, GOLD)
    out.write(base + "plain", c)
    c = Canvas(64, 64)
    c.round_rect(8, 16, 56, 58, 6, (170, 60, 60))
    c.rect(28, 16, 36, 58, GOLD)
    c.rect(8, 32, 56, 38, GOLD)
    c.ellipse(24, 12, 8, 6, GOLD)
    c.ellipse(40, 12, 8, 6, GOLD)
    out.write(base + "pack", c)
    c = Canvas(64, 64)
    c.polygon([(32, 4), (54, 22), (32, 60), (10, 22)], (120, 200, 250))
    c.polygon([(32, 4), (42, 22), (32, 60), (22, 22)], (170, 225, 255))
    out.write(base + "store", c)
    # The game server's packs: a box in the server's teal, its ribbon silver.
    c = Canvas(64, 64)
    c.round_rect(8, 16, 56, 58, 6, (40, 130, 140))
    c.rect(28, 16, 36, 58, (215, 220, 230))
    c.rect(8, 32, 56, 38, (215, 220, 230))
    c.ellipse(24, 12, 8, 6, (215, 220, 230))
    c.ellipse(40, 12, 8, 6, (215, 220, 230))
    out.write(base + "offer", c)
    # The categories' defaults every fighter keeps: a wooden training stick bound at its grip,
    # and a plain cloth vest.
    c = Canvas(96, 96)
    c.polygon([(12, 84), (18, 90), (86, 16), (80, 10)], (176, 128, 74))
    c.polygon([(14, 86), (16, 88), (84, 14), (82, 12)], (206, 160, 100))
    for t in (0, 1, 2):
        x, y = 22 + 6 * t, 74 - 6 * t
        c.polygon([(x - 4, y + 2), (x + 2, y + 8), (x + 5, y + 5), (x - 1, y - 1)], (90, 60, 40))
    out.write(UI + "ui/items/trainingStick", c)
    c = Canvas(96, 96)
    c.polygon([(22, 14), (38, 10), (48, 24), (58, 10), (74, 14), (80, 86), (16, 86)], (196, 184, 150))
    c.polygon([(30, 22), (40, 18), (48, 30), (56, 18), (66, 22), (70, 80), (26, 80)], (222, 212, 180))
    c.rect(46, 30, 50, 82, (160, 146, 110))
    out.write(UI + "ui/items/clothVest", c)
    # The hub's stage: a dojo floor under a dusk sky, dark enough that the fighter and the
    # light captions stand out.
    c = Canvas(320, 180)
    c.vgradient(0, 0, 320, 120, (34, 30, 62), (70, 56, 96))
    for x in range(0, 320, 64):
        c.polygon([(x - 8, 120), (x + 32, 70), (x + 72, 120)], (52, 46, 80))
    c.rect(0, 120, 320, 180, (44, 34, 30))
    for y in (132, 148, 166):
        c.rect(0, y, 320, y + 2, (60, 48, 40))
    c.rect(24, 30, 40, 124, (28, 22, 20))
    c.rect(280, 30, 296, 124, (28, 22, 20))
    c.rect(16, 24, 48, 32, (90, 70, 40))
    c.rect(272, 24, 304, 32, (90, 70, 40))
    out.write(base + "stage", c)
    c, b = nine((30, 38, 64), (70, 86, 130), 48, 8, 2, 12)
    out.write(base + "row", c, border=b)
    c, b = nine((54, 70, 112), (230, 200, 110), 48, 8, 3, 12)
    out.write(base + "row_selected", c, border=b)


def daily_quest_art(out):
    base = "builtin/riposte/ui/"
    # The daily quest button: a scroll with a tick, lit while a quest is open, grey when none;
    # the pressed pictures a shade darker. Its badge: a red disc for one digit, a pill for more.
    for state, paper, ink in (("on", (236, 214, 160), (40, 120, 60)), ("off", (150, 150, 150), (90, 90, 90))):
        for pressed in (False, True):
            k = 0.8 if pressed else 1.0
            tone = lambda c: tuple(int(v * k) for v in c)
            c = Canvas(96, 96)
            c.round_rect(18, 14, 78, 82, 8, tone(paper))
            c.rect(14, 10, 82, 20, tone((120, 84, 40)))
            c.rect(14, 76, 82, 86, tone((120, 84, 40)))
            for y in (32, 44, 56):
                c.rect(28, y, 68, y + 4, tone((110, 96, 70)))
            c.polygon([(44, 64), (52, 72), (74, 46), (70, 42), (52, 64), (48, 60)], tone(ink))
            out.write(base + "daily/daily_button_" + state + ("_pressed" if pressed else ""), c)
    c = Canvas(48, 48)
    c.ellipse(24, 24, 22, 22, (120, 20, 20))
    c.ellipse(24, 24, 19, 19, (210, 40, 40))
    out.write(base + "daily/badge_small", c)
    c = Canvas(80, 48)
    c.round_rect(2, 2, 78, 46, 22, (120, 20, 20))
    c.round_rect(5, 5, 75, 43, 19, (210, 40, 40))
    out.write(base + "daily/badge_wide", c)
    c = Canvas(96, 96)
    c.round_rect(18, 14, 78, 82, 8, (236, 214, 160))
    c.rect(14, 10, 82, 20, (120, 84, 40))
    c.rect(14, 76, 82, 86, (120, 84, 40))
    c.ellipse(48, 48, 16, 16, GOLD)
    out.write(base + "toasts/daily_quest", c)


# ---------------------------------------------------------------------------------------------
# The raid battle screen's panels and window 29's cards: the participants' presence (offline,
# in the raid, in a round), the own row's glow, the reward chest, the boss's two hit sheets, the
# three raid consumables and their stronger variants, and the empty kind's placeholder.
def raid_panels_art(out):
    base = UI + "ui/raid/"
    for name, colour in (("presence_offline", (120, 126, 140)), ("presence_in_raid", (70, 190, 90)),
                         ("presence_in_round", (236, 150, 40))):
        c = Canvas(32, 32)
        c.ellipse(16, 16, 14, 14, darker(colour))
        c.ellipse(16, 16, 10, 10, colour)
        out.write(base + name, c)
    c = Canvas(64, 16)
    c.vgradient(0, 0, 64, 16, (250, 210, 90, 90), (250, 210, 90, 30))
    out.write(base + "own_row", c)
    c = Canvas(64, 64)
    c.rect(8, 26, 56, 58, (130, 80, 40))
    c.rect(8, 16, 56, 28, (160, 100, 50))
    c.rect(8, 26, 56, 30, GOLD_DARK)
    c.rect(28, 24, 36, 36, GOLD)
    out.write(base + "reward_chest", c)
    for kind in range(3):
        c = Canvas(64, 64)
        c.ellipse(32, 32, 28, 28, (60, 66, 84))
        c.ellipse(32, 32, 22, 22, (40, 46, 62))
        c.rect(20, 30, 44, 34, (110, 118, 140))
        out.write(base + "card_empty_%d" % kind, c)
    for name, colour, rays in (("hit_small", (255, 220, 120), 5), ("hit_big", (255, 120, 60), 8)):
        frames = 6
        c = Canvas(64 * frames, 64)
        for i in range(frames):
            cx, r = 32 + 64 * i, 6 + 4 * i
            # Opaque dots that darken as they spread: overlapping translucent ones would not add up.
            shade = tuple(max(0, v - 30 * i) for v in colour[:3])
            for k in range(rays):
                a = k * 2 * math.pi / rays
                c.ellipse(cx + r * math.cos(a), 32 - r * math.sin(a), 5, 5, shade)
            c.ellipse(cx, 32, max(2, 12 - 2 * i), max(2, 12 - 2 * i), tuple(max(0, v - 30 * i) for v in (255, 255, 230)))
        out.write(base + name, c, [("%s_%d" % (name, i), 64 * i, 0, 64, 64) for i in range(frames)])
    items = {"raid_tonic": (200, 60, 60), "raid_tonic_strong": (230, 30, 90), "raid_fury": (236, 130, 30),
             "raid_fury_blazing": (250, 80, 20), "raid_ward": (80, 140, 220)}
    for name, colour in items.items():
        c = Canvas(64, 64)
        c.rect(26, 6, 38, 16, (200, 190, 170))
        c.ellipse(32, 38, 22, 22, darker(colour))
        c.ellipse(32, 38, 17, 17, colour)
        c.ellipse(26, 32, 5, 5, lighter(colour))
        out.write(UI + "ui/items/" + name, c)


def clan_member_art(out):
    base = UI + "ui/clans/"
    # The position tiers' badges, best first: a shield of the tier's metal with one pip per tier.
    for index, (rim, inside) in enumerate((((150, 110, 10), GOLD), ((110, 114, 126), (196, 200, 212)),
                                           ((116, 66, 28), (200, 124, 60)), ((60, 66, 80), (120, 128, 146)))):
        c = Canvas(64, 64)
        outline = [(6, 6), (58, 6), (58, 34), (32, 60), (6, 34)]
        c.polygon(outline, rim)
        c.polygon([(32 + (x - 32) * 0.8, 30 + (y - 30) * 0.8) for x, y in outline], inside)
        for k in range(index + 1):
            x = 32 + (k - index * 0.5) * 11
            c.ellipse(x, 28, 4, 4, darker(rim))
        out.write(base + "tier_%d" % index, c)
    c = Canvas(68, 56)
    c.polygon([(4, 14), (20, 30), (34, 6), (48, 30), (64, 14), (58, 50), (10, 50)], GOLD)
    c.rect(10, 42, 58, 50, GOLD_DARK)
    for x, y in ((4, 14), (34, 6), (64, 14)):
        c.ellipse(x, y, 4, 4, (240, 220, 120))
    out.write(base + "crown", c)
    c = Canvas(32, 32)
    c.ellipse(16, 16, 14, 14, (140, 40, 30))
    c.ellipse(16, 16, 10, 10, (236, 90, 60))
    c.polygon([(9, 21), (21, 9), (23, 11), (11, 23)], (255, 240, 220))
    out.write(base + "in_raid", c)
    # The member row's buttons while held: their own colours, darker.
    for name, colour in (("demote_pressed", (115, 77, 46)), ("promote_pressed", (31, 107, 51)),
                         ("kick_pressed", (115, 56, 61))):
        c = Canvas(40, 40)
        c.round_rect(0, 0, 39, 39, 4, darker(colour, 4))
        out.write(base + name, c)


def season_window_art(out):
    base = "builtin/riposte/ui/seasons/"
    # The leaderboards' medals of places 1 to 3 (gold, silver, bronze on a ribbon) and the
    # season finish's reward chest.
    for i, (rim, inside) in enumerate((((150, 110, 10), GOLD), ((120, 124, 134), (200, 204, 214)),
                                       ((120, 70, 30), (205, 127, 50)))):
        c = Canvas(64, 64)
        c.polygon([(18, 0), (30, 0), (34, 30), (22, 30)], (180, 40, 50))
        c.polygon([(46, 0), (34, 0), (30, 30), (42, 30)], (40, 70, 160))
        c.ellipse(32, 42, 20, 20, rim)
        c.ellipse(32, 42, 15, 15, inside)
        for k in range(i + 1):
            x = 32 + (k - i * 0.5) * 8
            c.polygon([(x, 35), (x + 4, 42), (x, 49), (x - 4, 42)], (255, 255, 255))
        out.write(base + "medal_" + str(i + 1), c)
    c = Canvas(128, 112)
    c.round_rect(10, 40, 118, 106, 8, (120, 74, 36))
    c.round_rect(6, 22, 122, 50, 10, (150, 94, 44))
    c.rect(6, 44, 122, 52, GOLD)
    c.rect(56, 22, 72, 106, GOLD)
    c.round_rect(54, 40, 74, 62, 4, (240, 220, 120))
    out.write(base + "reward_chest", c)


# ---------------------------------------------------------------------------------------------
# The league window and the hub's league panel: the place-change arrows, the standings' row and
# zone plates, the new-season badge and the dan page's rays. The row plate stays white and the
# zone plates pale: the rows' dark and grey texts must read at 4.5:1 or better on them. The
# hub's season button is a cup; the dan page's badge is pale for its dark number.
def league_art(out):
    base = UI + "ui/league/"
    c = Canvas(32, 32)
    c.polygon([(16, 3), (30, 19), (2, 19)], (30, 130, 50))
    c.rect(11, 18, 21, 29, (30, 130, 50))
    out.write(base + "arrow_up", c)
    c = Canvas(32, 32)
    c.polygon([(16, 29), (30, 13), (2, 13)], (160, 36, 26))
    c.rect(11, 3, 21, 14, (160, 36, 26))
    out.write(base + "arrow_down", c)
    c = Canvas(32, 32)
    c.round_rect(4, 12, 28, 20, 3, (110, 116, 130))
    out.write(base + "arrow_same", c)
    c = Canvas(64, 32)
    c.round_rect(0, 0, 64, 32, 6, (200, 204, 212))
    c.round_rect(2, 2, 62, 30, 5, (255, 255, 255))
    out.write(base + "row", c, border=(8, 8, 8, 8))
    # Zones 1 to 4 (promotion, reward, stay, demotion) and the unzoned plate.
    zones = {"zone_1": (226, 246, 226), "zone_2": (252, 242, 210), "zone_3": (240, 242, 248),
             "zone_4": (255, 255, 255), "zone": (244, 242, 238)}
    for name, colour in zones.items():
        c = Canvas(64, 32)
        c.round_rect(0, 0, 64, 32, 6, darker(colour, 4))
        c.round_rect(2, 2, 62, 30, 5, colour)
        out.write(base + name, c, border=(8, 8, 8, 8))
    c = Canvas(48, 48)
    c.ellipse(24, 24, 22, 22, GOLD_DARK)
    c.ellipse(24, 24, 18, 18, GOLD)
    c.polygon([(24, 10), (28, 21), (39, 21), (30, 28), (33, 39), (24, 32), (15, 39), (18, 28), (9, 21), (20, 21)],
              (255, 250, 230))
    out.write(base + "new_season", c)
    # The hub panel's season button: a cup on a dark disc.
    c = Canvas(60, 60)
    c.ellipse(30, 30, 29, 29, GOLD_DARK)
    c.ellipse(30, 30, 26, 26, (40, 46, 70))
    c.polygon([(16, 14), (44, 14), (40, 30), (20, 30)], GOLD)
    c.rect(27, 30, 33, 40, GOLD)
    c.round_rect(20, 40, 40, 46, 2, GOLD)
    out.write(base + "season_button", c)
    c = Canvas(256, 256)
    for k in range(12):
        a0 = k * 2 * math.pi / 12
        a1 = a0 + math.pi / 24
        c.polygon([(128, 128), (128 + 180 * math.cos(a0), 128 - 180 * math.sin(a0)),
                   (128 + 180 * math.cos(a1), 128 - 180 * math.sin(a1))], (250, 226, 140, 200))
    out.write(UI + "season/rays", c)
    # The dan page: a pale badge the dark dan number stands on, a star burst and a soft glow
    # (both white: the page tints them).
    c = Canvas(200, 200)
    hexagon = [(100 + r * math.cos(math.pi / 6 + k * math.pi / 3), 100 + r * math.sin(math.pi / 6 + k * math.pi / 3))
               for r in (96,) for k in range(6)]
    c.polygon(hexagon, GOLD_DARK)
    c.polygon([(100 + 84 * math.cos(math.pi / 6 + k * math.pi / 3), 100 + 84 * math.sin(math.pi / 6 + k * math.pi / 3))
               for k in range(6)], GOLD)
    c.polygon([(100 + 72 * math.cos(math.pi / 6 + k * math.pi / 3), 100 + 72 * math.sin(math.pi / 6 + k * math.pi / 3))
               for k in range(6)], (252, 244, 220))
    out.write(UI + "season/dan_badge", c)
    c = Canvas(128, 128)
    star = []
    for k in range(32):
        r = 62 if k % 2 == 0 else 30
        a = k * math.pi / 16
        star.append((64 + r * math.cos(a), 64 - r * math.sin(a)))
    c.polygon(star, (255, 255, 255))
    out.write(UI + "season/burst", c)
    c = Canvas(128, 128)
    for r, alpha in ((62, 60), (50, 110), (38, 170), (26, 230)):
        c.ellipse(64, 64, r, r, (255, 255, 255, alpha))
    out.write(UI + "season/glow", c)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    out = Out(root)
    loader(out)
    fighters(out)
    arenas(out)
    hud(out)
    builtin(out)
    dialogs(out)
    hub_art(out)
    lists_art(out)
    emblems(out)
    collection_art(out)
    prize_roll_art(out)
    menu_art(out)
    settings_art(out)
    grades_art(out)
    mode_art(out)
    transition_art(out)
    offer_art(out)
    news_art(out)
    stats_art(out)
    versus_art(out)
    raid_wait_art(out)
    raid_boss_art(out)
    loot_art(out)
    shop_art(out)
    clan_form_art(out)
    daily_quest_art(out)
    raid_panels_art(out)
    season_window_art(out)
    clan_member_art(out)
    league_art(out)
    with open(os.path.join(root, "art.list"), "w") as f:
        f.write("".join(p + "\n" for p in sorted(out.files)))


if __name__ == "__main__":
    main()
