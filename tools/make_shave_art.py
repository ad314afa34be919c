#!/usr/bin/env python3
"""Writes the shave level's held-tool pictures and lists them in assets/manifest.json.

A dragged tool's position is the pointer, and a picture is drawn centred on its object, so each
shave tool in hand shows a copy of its picture framed with the working end (blade, nozzle, tips)
at the middle of a transparent canvas: the working end is then under the finger. The copies are
made from the rest pictures, so remaking those and running this again keeps them in step:
python3 tools/make_shave_art.py
"""

import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SPRITES = os.path.join(ROOT, "assets", "sprites")
MANIFEST = os.path.join(ROOT, "assets", "manifest.json")
PIXELS_PER_UNIT = 100

# Rest picture -> its working end, in world units from the picture's middle (y up). The scenes'
# tool tips sit at the same points.
WORKING_ENDS = {
    "tool_shaving_machine": (0.0, 1.24),
    "tool_foam_can": (-0.45, 1.36),
    "tool_razor": (0.0, 1.19),
    "tool_plucker_open": (0.0, 1.2),
    "tool_plucker_closed": (0.0, 1.2),
    "tool_aftershave": (0.0, 1.1),
    "tool_aftershave_open": (0.0, 1.1),
}


def held(name, end):
    with open(os.path.join(SPRITES, name + ".svg")) as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    w = float(re.search(r'width="([\d.]+)"', head.group(0)).group(1))
    h = float(re.search(r'height="([\d.]+)"', head.group(0)).group(1))
    body = text[head.end():text.rindex("</svg>")].strip("\n")
    # The working end in the rest picture's pixels (y down).
    px, py = w / 2 + end[0] * PIXELS_PER_UNIT, h / 2 - end[1] * PIXELS_PER_UNIT
    cw, ch = 2 * max(px, w - px), 2 * max(py, h - py)
    dx, dy = cw / 2 - px, ch / 2 - py
    out = name + "_held"
    with open(os.path.join(SPRITES, out + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{cw:g}" height="{ch:g}" '
                f'viewBox="0 0 {cw:g} {ch:g}">\n')
        f.write(f'<g transform="translate({dx:g} {dy:g})">\n{body}\n</g>\n</svg>\n')
    return out, [round(cw), round(ch)]


def main():
    written = dict(held(name, end) for name, end in WORKING_ENDS.items())
    with open(MANIFEST) as f:
        manifest = json.load(f)
    for name, size in written.items():
        manifest["sprites"][name] = {"file": f"sprites/{name}.svg", "size": size}
    # The manifest keeps one entry a line, as it is written by hand elsewhere.
    lines = ["{"]
    sections = list(manifest.items())
    for si, (section, entries) in enumerate(sections):
        lines.append(f'  "{section}": {{')
        items = list(entries.items())
        for i, (key, value) in enumerate(items):
            comma = "," if i + 1 < len(items) else ""
            lines.append(f"    {json.dumps(key)}: {json.dumps(value)}{comma}")
        lines.append("  }" + ("," if si + 1 < len(sections) else ""))
    lines.append("}")
    with open(MANIFEST, "w") as f:
        f.write("\n".join(lines) + "\n")
    for name, size in written.items():
        print(f"{name}: {size[0]} x {size[1]}")


if __name__ == "__main__":
    main()
