#!/usr/bin/env python3
"""Makes the dye levels' wet hair pictures from their dried ones: python3 tools/make_dye_art.py

For every hair style and dye colour, the wet look (the dried picture darkened, glossier, with water
drops) and the drying frames, so the new colour stays on the head from the rinse to the end. In the
drying frames the hair keeps its outline (it never leaves the head bare): its strands and shine
sway to one side and then further, and wisps on its top flutter away from the dryer.
Writes assets/sprites/dye_<style>_wet_<colour>.svg and dye_<style>_blow_<colour>_<side><n>.svg and
prints the manifest lines. Also the girl's painted lock (dye_lock, white: the scene tints it with the
dye): rooted straight across its top, where it meets the hair it lies on, and tapering to a soft
end with strands, so a painted lock reads as hair and not as a petal; and the streaks pulled
through the girl's cap (dye_streak, white, and dye_streak_<colour>, the picture each colour set
gives a streak), likewise rooted at the cap and tapering.
"""
import os
import re

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")

# Style: (size, colours, pivot of the strands' sway, water drops, roots of the wisps on the top).
STYLES = {
    "girl_bob": ((560, 660), ["pink", "purple", "blue"], (280, 240),
                 [(120, 440), (440, 440), (300, 60)], [(190, 62), (280, 44), (370, 62)]),
    "girl_long": ((560, 660), ["pink", "purple", "blue"], (280, 240),
                  [(116, 520), (444, 520), (300, 58)], [(190, 60), (280, 42), (370, 60)]),
    "boy_quiff": ((520, 620), ["blue", "green", "red"], (260, 170), [(160, 190), (360, 170), (260, 60)],
                  [(180, 50), (270, 26), (360, 44)]),
    "boy_spiky": ((520, 620), ["blue", "green", "red"], (260, 170), [(160, 190), (360, 170), (260, 60)],
                  [(180, 50), (270, 26), (360, 44)]),
}
SWAY_DEGREES = [4.0, 8.0]
WET = 0.72  # wet hair is darker


def darker(hex_colour, k):
    v = int(hex_colour[1:], 16)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def body(style, colour):
    """The wet hair's paths: its outline (filled) first, then its strands and shine."""
    with open(os.path.join(SPRITES, f"dye_{style}_dry_{colour}.svg")) as f:
        lines = [l for l in f.read().splitlines() if l.strip().startswith("<path")]
    out = []
    for l in lines:
        if 'stroke="#FFFFFF"' in l:  # the shine: wet hair shines more
            out.append(l.replace('opacity="0.55"', 'opacity="0.8"'))
        else:
            out.append(re.sub(r'(fill|stroke)="(#[0-9A-Fa-f]{6})"', lambda m: f'{m[1]}="{darker(m[2], WET)}"', l))
    return out


def drops(points):
    return [f'  <path d="M{x} {y} C{x - 7} {y + 12} {x - 7} {y + 20} {x} {y + 22} C{x + 7} {y + 20} {x + 7} {y + 12} '
            f'{x} {y} Z" fill="#9AD8F5" opacity="0.9"/>' for x, y in points]


def svg(size, lines):
    w, h = size
    return "\n".join([f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
                      *lines, "</svg>", ""])


def write(name, size, lines, manifest):
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg(size, lines))
    manifest.append(f'    "{name}": {{"file": "sprites/{name}.svg", "size": [{size[0]}, {size[1]}]}},')


def lock():
    return ['  <path d="M6 0 L64 0 C66 50 62 100 52 128 C46 142 40 148 34 148 C28 148 22 142 18 130 '
            'C8 100 4 50 6 0 Z" fill="#FFFFFF"/>',
            '  <path d="M22 8 C20 60 22 100 28 134 M36 8 C38 60 40 100 36 142 M50 8 C54 50 52 92 46 124" '
            'stroke="#D6D6D6" stroke-width="5" stroke-linecap="round" fill="none"/>']


# A streak's colours per colour set: its fill and its outline.
STREAKS = {"pink": ("#FFD1E8", "#BF9CAE"), "blue": ("#B8F2E6", "#8AB5AC"), "purple": ("#FFE066", "#BFA84C")}
STREAK = "M6 4 L34 4 C36 40 34 80 28 104 C26 112 23 116 20 116 C17 116 14 112 12 104 C6 80 4 40 6 4 Z"


def streak(fill, outline=None):
    edge = f' stroke="{outline}" stroke-width="4"' if outline else ""
    strands = outline or "#D6D6D6"
    return [f'  <path d="{STREAK}" fill="{fill}"{edge}/>',
            f'  <path d="M16 12 C15 50 16 80 19 106 M25 12 C26 50 25 76 23 98" stroke="{strands}" stroke-width="3" '
            'stroke-linecap="round" fill="none"/>']


def main():
    manifest = []
    write("dye_lock", (70, 150), lock(), manifest)
    write("dye_streak", (40, 120), streak("#FFFFFF"), manifest)
    for colour, (fill, outline) in STREAKS.items():
        write(f"dye_streak_{colour}", (40, 120), streak(fill, outline), manifest)
    for style, (size, colours, (px, py), points, roots) in STYLES.items():
        for colour in colours:
            hair = body(style, colour)
            outline = [l for l in hair if 'fill="none"' not in l]
            lines = [l for l in hair if 'fill="none"' in l]
            fill = re.search(r'fill="(#[0-9A-F]{6})"', outline[0])[1]
            write(f"dye_{style}_wet_{colour}", size, hair + drops(points), manifest)
            for side, sign in (("left", -1), ("right", 1)):
                for n, degrees in enumerate(SWAY_DEGREES, 1):
                    # The strands skew about the pivot; the wisps lean the same way, further each frame.
                    t = f'  <g transform="translate({px},{py}) skewX({-sign * degrees}) translate({-px},{-py})">'
                    lean = sign * (14 + 4 * degrees)
                    wisps = [f'  <path d="M{x} {y + 14} Q{x + lean / 2:.0f} {y - 14} {x + lean:.0f} {max(8, y - 18 - 2 * degrees):.0f}" '
                             f'stroke="{fill}" stroke-width="12" stroke-linecap="round" fill="none"/>' for x, y in roots]
                    write(f"dye_{style}_blow_{colour}_{side}{n}", size,
                          [*wisps, *outline, t, *("  " + l for l in lines), "  </g>"], manifest)
    print("\n".join(manifest))


if __name__ == "__main__":
    main()
