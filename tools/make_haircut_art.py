#!/usr/bin/env python3
"""Writes the flat SVG art of the haircut levels (assets/sprites/hc_*.svg and the two bare heads)
and lists them in assets/manifest.json. Every hair picture shares the head's 560 x 660 canvas, so
the layers line up when placed at the face's position; strands and locks are small pictures of
their own. Right-hand pieces are the left-hand ones mirrored about the face's middle (x = 280)."""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SPRITES = os.path.join(ROOT, "assets", "sprites")
W, H = 560, 660
MIRROR = 'transform="translate(560 0) scale(-1 1)"'
written = {}


def svg(name, w, h, body):
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip("\n") + "\n</svg>\n")
    written[name] = [w, h]


def path(d, fill, extra=""):
    return f'  <path d="{d}" fill="{fill}"{extra}/>\n'


# Each half reaches 2 px past the middle, so the halves overlap there instead of leaving the
# light line their two smoothed edges make where they only touch.
OVERLAP = 'transform="translate(2 0)"'


def half(left):
    return f"  <g {OVERLAP}>\n{left}  </g>\n"


def both(left):
    """The left-hand drawing and its mirror."""
    return half(left) + f"  <g {MIRROR}>\n{half(left)}  </g>\n"


def drops(points, r=5):
    return "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#BDE7F7" opacity="0.9"/>\n' for x, y in points)


# ---------------------------------------------------------------- heads (no hair)
svg("hc_head_girl", W, H, """
  <path d="M225 490 L335 490 L345 580 L215 580 Z" fill="#E8AE88"/>
  <path d="M80 660 C100 580 170 550 225 555 L280 590 L335 555 C390 550 460 580 480 660 Z" fill="#F48FB1"/>
  <path d="M220 556 C240 600 320 600 340 556 L335 555 C310 585 250 585 225 555 Z" fill="#E96F9A"/>
  <ellipse cx="128" cy="310" rx="30" ry="44" fill="#F0B993"/>
  <ellipse cx="432" cy="310" rx="30" ry="44" fill="#F0B993"/>
  <circle cx="128" cy="352" r="10" fill="#FFD166"/>
  <circle cx="432" cy="352" r="10" fill="#FFD166"/>
  <path d="M135 260 C135 140 200 95 280 95 C360 95 425 140 425 260 L425 330 C425 440 360 520 280 520 C200 520 135 440 135 330 Z" fill="#F6C9A6"/>
  <ellipse cx="190" cy="360" rx="32" ry="19" fill="#F4A7A0" opacity="0.6"/>
  <ellipse cx="370" cy="360" rx="32" ry="19" fill="#F4A7A0" opacity="0.6"/>
  <path d="M192 240 C210 228 236 226 254 234" stroke="#7A3E22" stroke-width="8" stroke-linecap="round" fill="none"/>
  <path d="M306 234 C324 226 350 228 368 240" stroke="#7A3E22" stroke-width="8" stroke-linecap="round" fill="none"/>
  <path d="M280 300 C272 330 266 345 274 354 C280 358 290 356 294 351" stroke="#D9906E" stroke-width="7" stroke-linecap="round" fill="none"/>
""")
svg("hc_head_boy", W, H, """
 <g transform="translate(20 20)">
  <path d="M200 470 L320 470 L330 560 L190 560 Z" fill="#E8AE88"/>
  <path d="M60 640 C80 540 150 515 200 520 L260 560 L320 520 C370 515 440 540 460 640 Z" fill="#4FB3BF"/>
  <path d="M200 520 L260 575 L320 520 L305 512 L260 548 L215 512 Z" fill="#FFFFFF"/>
  <ellipse cx="92" cy="300" rx="34" ry="50" fill="#F0B993"/>
  <ellipse cx="428" cy="300" rx="34" ry="50" fill="#F0B993"/>
  <ellipse cx="96" cy="300" rx="16" ry="28" fill="#E29C7A"/>
  <ellipse cx="424" cy="300" rx="16" ry="28" fill="#E29C7A"/>
  <path d="M100 250 C100 120 170 70 260 70 C350 70 420 120 420 250 L420 330 C420 440 350 510 260 510 C170 510 100 440 100 330 Z" fill="#F6C9A6"/>
  <ellipse cx="160" cy="350" rx="34" ry="20" fill="#F4A7A0" opacity="0.55"/>
  <ellipse cx="360" cy="350" rx="34" ry="20" fill="#F4A7A0" opacity="0.55"/>
  <path d="M160 228 C180 212 212 210 232 222" stroke="#4A2E1A" stroke-width="12" stroke-linecap="round" fill="none"/>
  <path d="M288 222 C308 210 340 212 360 228" stroke="#4A2E1A" stroke-width="12" stroke-linecap="round" fill="none"/>
  <path d="M260 285 C250 320 240 340 250 352 C258 358 270 356 276 350" stroke="#D9906E" stroke-width="8" stroke-linecap="round" fill="none"/>
 </g>
""")


# ---------------------------------------------------------------- hair shapes per variant
def curl_circles(side_bottom):
    """Left-hand circles of the curly hair: an arc over the crown and two columns down the side."""
    out = []
    for i in range(7):
        a = math.radians(180 - i * 15)
        out.append((280 + 180 * math.cos(a), 210 - 150 * math.sin(a), 44))
    out.append((236, 88, 40))
    y = 250
    while y <= side_bottom:
        out.append((104, y, 38))
        out.append((146, y + 20, 32))
        y += 46
    return out


def circles(cs, fill, scale=1.0):
    return "".join(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{r * scale:.0f}" fill="{fill}"/>\n' for x, y, r in cs)


VARIANTS = {
    "long": {
        "dry": "#A0522D", "hi": "#C46A3C", "wet": "#5E3018", "wethi": "#7E4A2C", "mid": "#84421F",
        "crown": "M280 62 C196 60 118 118 114 236 C112 262 116 286 122 306 C132 252 156 214 196 194 "
                 "C228 210 260 198 280 178 Z",
        "side": lambda b: f"M116 232 C98 300 90 {b - 80} 90 {b} L174 {b} C160 {b - 100} 152 320 150 270 "
                          f"C148 250 142 238 136 230 Z",
        "long_bottom": 600, "cut_bottom": 450, "dry_bottom": 488,
        "strands": [(106, 250, 590), (132, 250, 590), (158, 260, 590)],
        "locks": [(104, 440), (132, 440), (160, 440)], "lock_len": (160, 95, 42), "lock_w": 30,
    },
    "curly": {
        "dry": "#C8553D", "hi": "#E07A5F", "wet": "#7A2E1F", "wethi": "#9C4530", "mid": "#A6432E",
        "curly": True,
        "long_bottom": 580, "cut_bottom": 430, "dry_bottom": 470,
        "strands": [(100, 250, 580), (126, 250, 580), (152, 262, 580)],
        "locks": [(98, 430), (126, 430), (154, 430)], "lock_len": (160, 96, 44), "lock_w": 34,
    },
    "mop": {
        "dry": "#5A3A22", "hi": "#7A5236", "wet": "#2E1C0F", "wethi": "#4A3220", "mid": "#45301C",
        "crown": "M280 58 C186 56 108 110 102 232 C100 276 106 320 114 352 C128 330 134 300 136 268 "
                 "C150 246 168 232 190 226 L280 226 Z",
        "side": lambda b: "M280 226 L280 226 Z",
        "long_bottom": 0, "cut_bottom": 0, "dry_bottom": 0,
        "strands": [(176, 78, 222), (220, 70, 222), (262, 66, 222)],
        "locks": [(176, 218), (220, 218), (262, 218)], "lock_len": (88, 50, 22), "lock_w": 40,
    },
    "quiff": {
        "dry": "#D9A441", "hi": "#F2C76E", "wet": "#8C6422", "wethi": "#A87C34", "mid": "#B88A35",
        "crown": "M280 48 C178 44 98 100 94 222 C92 262 96 296 104 312 L164 312 C164 280 166 262 172 248 "
                 "C206 232 244 224 280 226 Z",
        "side": lambda b: "M280 226 L280 226 Z",
        "long_bottom": 0, "cut_bottom": 0, "dry_bottom": 0,
        "strands": [(196, 70, 222), (230, 62, 222), (264, 58, 222)],
        "locks": [(108, 304), (134, 304), (160, 304)], "lock_len": (120, 70, 30), "lock_w": 28,
    },
}


def hair_left(v, fill, bottom, wet=False, scale=1.0):
    """The left half of the hair down to `bottom` (for long hair) in one colour."""
    if v.get("curly"):
        return circles(curl_circles(bottom), fill, 0.86 if wet else 1.0)
    out = path(v["crown"], fill)
    if bottom:
        out += path(v["side"](bottom), fill)
    return out


def gloss(v, wet):
    if wet:
        return drops([(170, 150), (220, 118), (130, 260)])
    return f'  <path d="M170 120 C200 100 240 92 270 92" stroke="{v["hi"]}" stroke-width="10" stroke-linecap="round" fill="none"/>\n'


for name, v in VARIANTS.items():
    # Dry and wet pieces of each side: the crown half and, for long hair, the side curtain.
    for wet in (False, True):
        layer = "wet" if wet else "dry"
        fill = v["wet"] if wet else v["dry"]
        if v.get("curly"):
            cs = curl_circles(v["long_bottom"])
            crown, side = cs[:8], cs[8:]
            pieces = {"crown": circles(crown, fill, 0.86 if wet else 1.0),
                      "side": circles(side, fill, 0.86 if wet else 1.0)}
        else:
            pieces = {"crown": path(v["crown"], fill), "side": path(v["side"](v["long_bottom"]), fill)}
            if not v["long_bottom"]:
                # Short hair: the second piece is the fringe's edge over the forehead.
                pieces["side"] = path("M190 226 C214 250 250 256 280 250 L280 226 Z", fill)
        for piece, body in pieces.items():
            extra = gloss(v, wet) if piece == "crown" else (drops([(128, 420), (112, 520)]) if wet else "")
            svg(f"hc_{name}_{layer}_{piece}_left", W, H, half(body + extra))
            svg(f"hc_{name}_{layer}_{piece}_right", W, H, f"  <g {MIRROR}>\n{half(body + extra)}  </g>\n")

    # Strands to comb: sleek wet locks with comb lines.
    for i, (cx, top, bottom) in enumerate(v["strands"]):
        pass
    sh = v["strands"][0][2] - v["strands"][0][1]
    svg(f"hc_{name}_strand", 36, sh, path(f"M6 0 L30 0 C33 {sh * 0.5:.0f} 30 {sh * 0.8:.0f} 20 {sh} L16 {sh} "
                                          f"C6 {sh * 0.8:.0f} 3 {sh * 0.5:.0f} 6 0 Z", v["wethi"]) +
        f'  <path d="M13 6 L13 {sh - 14} M23 6 L23 {sh - 14}" stroke="#BDE7F7" stroke-width="3" '
        f'stroke-linecap="round" opacity="0.8"/>\n')

    # Locks to cut: long, after the first cut, after the second; all on one canvas, hanging from the top.
    lw = v["lock_w"]
    long_len = v["lock_len"][0]
    for stage, length in zip(("long", "cut1", "cut2"), v["lock_len"]):
        if v.get("curly") and stage == "long":
            body = "".join(f'  <circle cx="{lw / 2 + (6 if k % 2 else -6):.0f}" cy="{14 + k * 22}" r="15" fill="{v["wet"]}"/>\n'
                           for k in range(max(1, int(length / 22))))
        elif v.get("curly"):
            # A curl column with bumpy sides, snipped straight across.
            bumps = max(1, round(length / 22))
            step = length / bumps
            right = "".join(f"Q{lw + 3} {step * k + step / 2:.0f} {lw - 3} {step * (k + 1):.0f} " for k in range(bumps))
            left = "".join(f"Q-3 {length - step * k - step / 2:.0f} 3 {length - step * (k + 1):.0f} " for k in range(bumps))
            body = path(f"M3 0 L{lw - 3} 0 {right}L3 {length} {left}Z", v["wet"])
        elif stage == "long":
            body = path(f"M2 0 L{lw - 2} 0 C{lw} {length * 0.6:.0f} {lw - 6} {length - 12} {lw / 2 + 3:.0f} {length} "
                        f"L{lw / 2 - 3:.0f} {length} C6 {length - 12} 0 {length * 0.6:.0f} 2 0 Z", v["wet"])
        else:
            # A blunt end, snipped straight across.
            body = path(f"M2 0 L{lw - 2} 0 L{lw - 2} {length - 3} Q{lw - 2} {length} {lw - 5} {length} L5 {length} "
                        f"Q2 {length} 2 {length - 3} Z", v["wet"])
        body += f'  <path d="M{lw / 2:.0f} 4 L{lw / 2:.0f} {max(6, length - 10)}" stroke="{v["wethi"]}" stroke-width="3" stroke-linecap="round"/>\n'
        if stage != "long":
            # The fresh cut: a light edge straight across the end.
            body += (f'  <path d="M5 {length - 2} L{lw - 5} {length - 2}" stroke="{v["hi"]}" stroke-width="3" '
                     f'stroke-linecap="round"/>\n')
        svg(f"hc_{name}_lock_{stage}", lw, long_len, body)

    # The combed, wet hair the locks hang from.
    cut = hair_left(v, v["wet"], v["cut_bottom"], wet=True)
    svg(f"hc_{name}_cut_base", W, H, both(cut + gloss(v, True)))

    # Drying: the wet cut hair, the blown frames (air on the right for zone 0, on the left for zone 1),
    # and the new hairstyle.
    drying = both(hair_left(v, v["wet"], v["dry_bottom"], wet=True) + gloss(v, True))
    svg(f"hc_{name}_drying", W, H, drying)
    for side in (0, 1):
        for frame in (0, 1):
            lift = 6 if frame else 0
            air = "".join(
                f'  <path d="M{x} {y} C{x + 30} {y - 20 - lift} {x + 60} {y + 20 + lift} {x + 90} {y}" stroke="#FFFFFF" '
                f'stroke-width="8" stroke-linecap="round" fill="none" opacity="0.85"/>\n'
                for x, y in ((360 + frame * 14, 150), (380 - frame * 10, 230), (350 + frame * 18, 310)))
            hair = both(hair_left(v, v["mid"], v["dry_bottom"]) + gloss(v, False))
            if side == 1:
                air = f"  <g {MIRROR}>\n{air}  </g>\n"
            svg(f"hc_{name}_blow_{side}_{frame}", W, H, hair + air)

# The new hairstyles.
def final(name, body):
    svg(f"hc_{name}_final", W, H, body)


v = VARIANTS["long"]
final("long", both(path(v["crown"], v["dry"]) +
                   path("M116 232 C96 300 92 420 104 470 C112 494 150 500 172 484 C156 440 150 330 150 270 "
                        "C148 250 142 238 136 230 Z", v["dry"]) + gloss(v, False) +
                   f'  <path d="M112 440 C118 470 140 480 160 474" stroke="{v["hi"]}" stroke-width="8" stroke-linecap="round" fill="none"/>\n') +
      '  <path d="M360 110 L410 80 L415 135 Z" fill="#FF6B8B"/>\n  <path d="M360 110 L318 78 L310 132 Z" fill="#FF6B8B"/>\n'
      '  <circle cx="361" cy="108" r="13" fill="#E94F74"/>\n')
v = VARIANTS["curly"]
final("curly", both(circles(curl_circles(430)[:8], v["dry"]) + circles(curl_circles(430)[8:], v["dry"], 0.95) +
                    circles([(150, 150, 12), (120, 300, 10)], v["hi"])) +
      '  <path d="M130 150 C180 80 380 80 430 150" stroke="#FFD166" stroke-width="22" stroke-linecap="round" fill="none"/>\n'
      '  <circle cx="398" cy="112" r="16" fill="#FF6B8B"/>\n')
v = VARIANTS["mop"]
final("mop", both(path("M280 72 C196 70 120 112 112 220 C110 250 112 280 118 300 C128 280 132 250 136 230 "
                       "C170 200 230 190 280 196 Z", v["dry"])) +
      path("M136 230 C170 190 250 172 300 186 C340 170 400 176 424 226 C400 200 340 196 300 206 C250 196 180 206 136 230 Z", v["dry"]) +
      '  <path d="M320 80 C330 110 334 140 330 170" stroke="#3A2616" stroke-width="6" stroke-linecap="round" fill="none"/>\n' +
      f'  <path d="M200 110 C240 90 290 86 320 92" stroke="{v["hi"]}" stroke-width="10" stroke-linecap="round" fill="none"/>\n')
v = VARIANTS["quiff"]
final("quiff", both(path("M280 60 C190 58 112 104 106 214 C104 246 106 270 112 290 L150 290 C150 262 156 240 170 226 "
                         "C210 214 250 212 280 214 Z", v["dry"])) +
      path("M170 226 C160 150 200 40 300 18 C360 10 410 40 400 90 C380 70 350 66 330 76 C360 110 360 170 340 214 "
           "C300 206 220 210 170 226 Z", v["dry"]) +
      f'  <path d="M230 120 C250 70 300 40 350 36" stroke="{v["hi"]}" stroke-width="12" stroke-linecap="round" fill="none"/>\n')

# ---------------------------------------------------------------- tools, effects, hints
BOTTLE = open(os.path.join(SPRITES, "tool_water_spray.svg")).read().split("\n")[1:-2]
# The nozzle (150, 30 in the bottle's own picture) at the middle, pointing left at the hair.
svg("hc_tool_spray", 300, 560, '  <g transform="translate(300 250) scale(-1 1)">\n' + "\n".join(BOTTLE) + "\n  </g>\n")
for frame in (0, 1):
    dots = "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#90E0EF" opacity="0.85"/>\n'
                   for x, y, r in ((150 - 30 - frame * 8, 70, 7), (150 - 70 + frame * 6, 50, 9), (150 - 80, 95, 8),
                                   (150 - 110 - frame * 10, 70, 10), (150 - 125, 30 + frame * 6, 7), (150 - 120, 110, 7)))
    svg(f"hc_spray_mist_{frame}", 150, 140, '  <path d="M150 70 L10 10 L0 70 L10 130 Z" fill="#CAF0F8" opacity="0.55"/>\n' + dots)
DRYER = open(os.path.join(SPRITES, "tool_hair_dryer.svg")).read().split("\n")[1:-2]
# The nozzle at the middle, blowing left at the hair.
svg("hc_tool_dryer", 600, 220, '  <g transform="translate(600 0) scale(-1 1)">\n' + "\n".join(DRYER) + "\n  </g>\n")
for side in (0, 1):
    for frame in (0, 1):
        tilt = -30 if side == 0 else 30
        air = "".join(f'  <path d="M300 {y} C240 {y + tilt - frame * 10} 180 {y + 20 + frame * 10} 90 {y + tilt}" '
                      f'stroke="{"#FFB4A2" if side == 0 else "#BDE0FE"}" stroke-width="10" stroke-linecap="round" '
                      f'fill="none" opacity="0.9"/>\n' for y in (60, 80, 100))
        svg(f"hc_dryer_air_{side}_{frame}", 600, 220,
            '  <g transform="translate(600 0) scale(-1 1)">\n' + "\n".join(DRYER) + "\n  </g>\n" + air)
# The scissors stand with their blades up in the tray; held, they turn a quarter left, so the open
# blades reach across the locks towards the hair.
SCISSORS = open(os.path.join(SPRITES, "scissors.svg")).read().split("\n")[1:-2]
UPRIGHT = '  <g transform="translate(0 220) rotate(-90)">\n'
svg("hc_scissors", 140, 220, UPRIGHT + "\n".join(SCISSORS) + "\n  </g>\n")
svg("hc_scissors_closed", 140, 220, UPRIGHT + """
  <path d="M96 66 L218 62 L218 72 L104 76 Z" fill="#CAD2D8"/>
  <path d="M96 74 L218 78 L218 68 L104 64 Z" fill="#E2E8EC"/>
  <circle cx="106" cy="70" r="7" fill="#6C7A86"/>
  <circle cx="44" cy="36" r="30" fill="none" stroke="#FF6B8B" stroke-width="14"/>
  <circle cx="44" cy="104" r="30" fill="none" stroke="#FF6B8B" stroke-width="14"/>
  <path d="M68 50 L98 66 M68 90 L98 74" stroke="#FF6B8B" stroke-width="14" stroke-linecap="round"/>
  </g>
""")
svg("hc_snip", 120, 120, """
  <path d="M60 8 L68 48 L110 56 L70 66 L62 110 L52 68 L10 60 L50 50 Z" fill="#FFD166"/>
  <circle cx="60" cy="58" r="8" fill="#FFFFFF"/>
""")
for name, colour, width in (("hc_cut_mark", "#FF3D6E", 8), ("hc_cut_mark_dim", "#FF9DB1", 6)):
    svg(name, 80, 28, f'  <path d="M4 14 L18 14 M28 14 L42 14 M52 14 L66 14" stroke="{colour}" stroke-width="{width}" '
                      f'stroke-linecap="round"/>\n  <circle cx="74" cy="14" r="5" fill="{colour}"/>\n')
svg("hc_comb_arrow", 60, 120, """
  <path d="M30 6 L30 86" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>
  <path d="M8 70 L30 112 L52 70 Z" fill="#FFFFFF" stroke="#2B2D42" stroke-width="5" stroke-linejoin="round"/>
  <path d="M30 6 L30 86" stroke="#FF6B8B" stroke-width="7" stroke-linecap="round"/>
""")

# ---------------------------------------------------------------- manifest
manifest_path = os.path.join(ROOT, "assets", "manifest.json")
manifest = json.load(open(manifest_path))
for name, size in sorted(written.items()):
    manifest["sprites"][name] = {"file": f"sprites/{name}.svg", "size": size}
with open(manifest_path, "w") as f:
    f.write("{\n")
    for section in ("sprites", "clips"):
        f.write(f'  "{section}": {{\n')
        items = list(manifest[section].items())
        for i, (k, val) in enumerate(items):
            f.write(f'    "{k}": {json.dumps(val)}' + ("," if i + 1 < len(items) else "") + "\n")
        f.write("  }" + ("," if section == "sprites" else "") + "\n")
    f.write("}\n")
print(len(written), "pictures")
