#!/usr/bin/env python3
"""Lays out the shave level's hair and foam in its scene files, and draws the moustache variant's
root shadow: python3 tools/make_shave_layout.py

- The moustache-and-goatee variant gets 81 moustache hairs along a drooping outline whose wings
  lean outwards (a few groups, each with one rotation) and 73 goatee hairs narrowing to the chin,
  154 in all, and assets/sprites/moustache_goatee_shadow.svg of the same outline.
- Each variant's foam is a lattice of small patches over its hairs (every hair is within reach of
  a patch, so the finished lather hides all the stubble), placed under the mouth in the draw order,
  and the foam tip's TotalBubbles is the number of patches.
Coordinates are the face's, in world units (y up). The output is the same on every run.
"""

import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS = os.path.join(ROOT, "assets", "scenes", "levels")
SPRITES = os.path.join(ROOT, "assets", "sprites")
MOUSTACHE_HAIRS, GOATEE_HAIRS = 81, 73


def lattice(x1, y0, y1, sx, sy):
    """Rows from y1 down to y0, symmetric about x = 0, every other row shifted by half a step."""
    pts, row, y = [], 0, y1
    while y >= y0 - 1e-9:
        i = 0
        while True:
            x = (i + 0.5) * sx if row % 2 == 0 else i * sx
            if x > x1 + 1e-9:
                break
            pts.append((x, y))
            if x > 0:
                pts.append((-x, y))
            i += 1
        y -= sy
        row += 1
    return pts


# The moustache: a centre line that droops towards the wings, thinning to a point.
def m_centre(x):
    u = min(1, abs(x) / 0.95)
    return -0.58 - 0.34 * u * u


def m_half(x):
    u = min(1, abs(x) / 0.95)
    return 0.15 * (1 - u ** 3) + 0.025


def m_inside(x, y):
    return abs(x) <= 0.95 and abs(y - m_centre(x)) <= m_half(x)


def m_outness(x, y):
    return max(abs(y - m_centre(x)) / m_half(x), abs(x) / 0.95)


# The goatee: from under the lower lip to the chin, widest in its middle.
G_TOP, G_BOTTOM = -1.22, -1.86


def g_half(y):
    t = min(1, max(0, (G_TOP - y) / (G_TOP - G_BOTTOM)))
    return 0.13 + 0.30 * (math.sin(math.pi * t) ** 0.8) * (1 - 0.3 * t)


def g_inside(x, y):
    return G_BOTTOM <= y <= G_TOP and abs(x) <= g_half(y)


def g_outness(x, y):
    return max(abs(x) / g_half(y), abs(y - (G_TOP + G_BOTTOM) / 2) / ((G_TOP - G_BOTTOM) / 2))


def fill(inside, outness, box, count, sx, sy):
    """`count` points of a lattice inside a shape: the lattice is made just dense enough, and the
    outermost points are left out."""
    x1, y0, y1 = box
    k = 1.0
    while True:
        pts = [p for p in lattice(x1, y0, y1, sx * k, sy * k) if inside(*p)]
        if len(pts) >= count:
            break
        k *= 0.98
    pts.sort(key=lambda p: (round(outness(*p), 6), p[0] < 0, abs(p[0])))
    return sorted(((round(x, 3), round(y, 3)) for x, y in pts[:count]), key=lambda p: (-p[1], p[0]))


def lean(x):
    """Degrees a moustache hair leans, its root end outwards, in steps of a few groups."""
    if abs(x) <= 0.1:
        return 0
    u = min(1, abs(x) / 0.95)
    a = round(8 + 34 * u * u)
    step = min([0, 10, 18, 28, 40], key=lambda v: abs(v - a))
    return -step if x < 0 else step


def rows(points, indent):
    items = [json.dumps(list(p)) for p in points]
    lines = [", ".join(items[i:i + 6]) for i in range(0, len(items), 6)]
    return (",\n" + " " * indent).join(lines)


def hair_group(name, points, rotation):
    pad = " " * 16
    rot = f', "rotation": {rotation}' if rotation else ""
    return (f'{pad}{{\n{pad}  "template": "ShaveBeardHair"{rot},\n{pad}  "repeat": {{\n'
            f'{pad}    "name": "{name}_{{i}}",\n{pad}    "positions": [\n{pad}      {rows(points, 22)}\n'
            f'{pad}    ]\n{pad}  }}\n{pad}}}')


def moustache_variant(text):
    moustache = fill(m_inside, m_outness, (0.95, -1.15, -0.4), MOUSTACHE_HAIRS, 0.12, 0.07)
    goatee = fill(g_inside, g_outness, (0.5, -1.9, -1.2), GOATEE_HAIRS, 0.11, 0.075)
    groups = {}
    for p in moustache:
        groups.setdefault(lean(p[0]), []).append(p)
    entries = []
    for r in sorted(groups):
        side = "Left" if r < 0 else "Right"
        entries.append(hair_group(f"Moustache{side}{abs(r)}" if r else "MoustacheMiddle", groups[r], r))
    entries.append(hair_group("Goatee", goatee, 0))
    # The Beard object's children, whatever components it carries.
    kids = '              "children": [\n'
    a = text.index(kids, text.index('              "name": "Beard",')) + len(kids)
    b = text.index('              ]\n            },\n', a)
    return text[:a] + ",\n".join(entries) + "\n" + text[b:]


def shadow():
    def p(x, y):
        return f"{(x + 1.05) * 100:.1f} {(-0.36 - y) * 100:.1f}"
    xs = [-0.97 + i * 1.94 / 60 for i in range(61)]
    top = [p(x, m_centre(x) + m_half(x) + 0.03) for x in xs]
    bottom = [p(x, m_centre(x) - m_half(x) - 0.05) for x in reversed(xs)]
    ys = [G_TOP + 0.04 - i * (G_TOP - G_BOTTOM + 0.06) / 40 for i in range(41)]
    right = [p(g_half(y) + 0.04, y) for y in ys]
    left = [p(-g_half(y) - 0.04, y) for y in reversed(ys)]
    with open(os.path.join(SPRITES, "moustache_goatee_shadow.svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="210" height="160" viewBox="0 0 210 160">\n'
                f'  <path d="M{" L".join(top + bottom)} Z" fill="#B58A6E" opacity="0.55"/>\n'
                f'  <path d="M{" L".join(right + left)} Z" fill="#B58A6E" opacity="0.55"/>\n</svg>\n')


def hairs_of(text):
    out = []

    def walk(o):
        if o.get("name") == "Beard":
            for k in o["children"]:
                out.extend(tuple(p) for p in k["repeat"]["positions"])
        for k in o.get("children", []):
            walk(k)

    for o in json.loads(text)["objects"]:
        walk(o)
    return out


def with_foam(text):
    hairs = hairs_of(text)
    patches = [p for p in lattice(1.8, -2.1, 0.2, 0.3, 0.25) if min(math.dist(p, h) for h in hairs) < 0.2]
    patches = sorted(((round(x, 3), round(y, 3)) for x, y in patches), key=lambda p: (-p[1], p[0]))
    a = text.index('            {\n              "name": "Foam",')
    b = text.index('            {\n              "name": "Lips"')
    text = text[:a] + text[b:]
    foam = ('            {\n              "name": "Foam",\n              "children": [\n                {\n'
            '                  "template": "ShaveFoamPatch",\n                  "repeat": {\n'
            '                    "name": "Foam_{i}",\n                    "positions": [\n'
            f'                      {rows(patches, 22)}\n                    ]\n                  }}\n'
            '                }\n              ]\n            },\n')
    c = text.index('            {\n              "name": "Lips"')
    text = text[:c] + foam + text[c:]
    return re.sub(r'"ShavingForm": \{"TotalBubbles": \d+\}', f'"ShavingForm": {{"TotalBubbles": {len(patches)}}}', text)


def main():
    for name, shape in [("level5_full_beard", None), ("level5_moustache_goatee", moustache_variant)]:
        path = os.path.join(LEVELS, name + ".json")
        with open(path) as f:
            text = f.read()
        if shape:
            text = shape(text)
        text = with_foam(text)
        json.loads(text)
        with open(path, "w") as f:
            f.write(text)
        print(f"{name}: {len(hairs_of(text))} hairs")
    shadow()


if __name__ == "__main__":
    main()
