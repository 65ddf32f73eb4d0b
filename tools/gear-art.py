#!/usr/bin/env python3
"""Writes the SVG sources of the gear pictures (assets/atlases/images/inventory/gear/).

One picture per gear kind and level, 112 x 112: a medallion whose metal
shows the level's tier (wood 1-3, stone 4-6, gold 7-9, violet 10), the
kind's sign in the middle, and one to three pips for the level inside its
tier (a star at level 10). Also one grey sign per kind, "kind_NAME.svg",
for the empty slots. Colours are the palette of assets/README.md.

    python3 tools/gear-art.py          # rewrites the sources in place
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "atlases", "images", "inventory", "gear")
KINDS = ["power", "radius", "rate", "crit", "critvalue"]
LEVELS = 10

# (fill, light, outline) of the palette
WOOD = ("#c8904f", "#dcae72", "#7a4e24")
STONE = ("#9aa3a8", "#c3cace", "#5f676d")
GOLD = ("#ffc93c", "#ffe48a", "#b77b00")
VIOLET = ("#8e5bbd", "#b48be0", "#553477")
RED = ("#e0453a", "#f07a6c", "#8e2620")
BLUE = ("#3f8fd2", "#79b6ea", "#23578c")
GREEN = ("#5bbd4e", "#8fdc7e", "#2f7a27")
PARCHMENT = ("#f3e3bf", "#fff6df", "#a9875a")
DISABLED = ("#a3a3a3", "#c4c4c4", "#666666")


def tier(level):
    if level <= 3:
        return WOOD
    if level <= 6:
        return STONE
    if level <= 9:
        return GOLD
    return VIOLET


def medallion(metal):
    fill, light, dark = metal
    # An octagon with round joins: a plate that stands out from the cell.
    pts = "56,8 90,22 104,56 90,90 56,104 22,90 8,56 22,22"
    shadow = "60,12 94,26 108,60 94,94 60,108 26,94 12,60 26,26"
    return f"""  <defs><linearGradient id="m" x1="0.15" y1="0.1" x2="0.85" y2="0.9"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{fill}"/></linearGradient></defs>
  <polygon points="{shadow}" fill="#000" opacity="0.25" stroke="#000" stroke-width="6" stroke-linejoin="round"/>
  <polygon points="{pts}" fill="url(#m)" stroke="{dark}" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="56" cy="56" r="34" fill="{PARCHMENT[1]}" stroke="{dark}" stroke-width="4" opacity="0.9"/>
  <path d="M24 40 A36 36 0 0 1 40 22" fill="none" stroke="#fff6df" stroke-width="5" stroke-linecap="round" opacity="0.6"/>
"""


def sign(kind, c):
    fill, light, dark = c
    if kind == "power":  # a sword pointing up
        return f"""  <path d="M56 24 L64 34 L64 66 L48 66 L48 34 Z" fill="{STONE[1]}" stroke="{STONE[2]}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M56 28 V62" stroke="#fff6df" stroke-width="2" opacity="0.8"/>
  <rect x="40" y="64" width="32" height="8" rx="3" fill="{fill}" stroke="{dark}" stroke-width="3"/>
  <rect x="52" y="72" width="8" height="14" rx="2" fill="{WOOD[0]}" stroke="{WOOD[2]}" stroke-width="3"/>
  <circle cx="56" cy="68" r="3" fill="{light}"/>
"""
    if kind == "radius":  # range rings, squashed like the battlefield's
        return f"""  <ellipse cx="56" cy="60" rx="28" ry="18.7" fill="none" stroke="{fill}" stroke-width="5"/>
  <ellipse cx="56" cy="60" rx="16" ry="10.7" fill="{light}" stroke="{dark}" stroke-width="3"/>
  <ellipse cx="56" cy="60" rx="28" ry="18.7" fill="none" stroke="{dark}" stroke-width="1.5" opacity="0.6"/>
  <path d="M56 60 L56 30 M50 36 L56 28 L62 36" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
"""
    if kind == "rate":  # two chevrons: faster
        return f"""  <path d="M34 38 L52 56 L34 74" fill="none" stroke="{dark}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M56 38 L74 56 L56 74" fill="none" stroke="{dark}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M34 38 L52 56 L34 74" fill="none" stroke="{fill}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M56 38 L74 56 L56 74" fill="none" stroke="{fill}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
"""
    if kind == "crit":  # a crosshair on its mark
        return f"""  <circle cx="56" cy="56" r="20" fill="none" stroke="{dark}" stroke-width="8"/>
  <circle cx="56" cy="56" r="20" fill="none" stroke="{fill}" stroke-width="4"/>
  <path d="M56 28 V42 M56 70 V84 M28 56 H42 M70 56 H84" stroke="{dark}" stroke-width="6" stroke-linecap="round"/>
  <circle cx="56" cy="56" r="6" fill="{light}" stroke="{dark}" stroke-width="3"/>
"""
    # critvalue: a burst
    pts = []
    import math
    for i in range(16):
        r = 30 if i % 2 == 0 else 14
        a = math.pi * 2 * i / 16 - math.pi / 2
        pts.append(f"{56 + r * math.cos(a):.1f},{56 + r * math.sin(a):.1f}")
    return f"""  <polygon points="{' '.join(pts)}" fill="{fill}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="56" cy="56" r="9" fill="{GOLD[1] if c != DISABLED else light}" stroke="{dark}" stroke-width="2"/>
"""


SIGN_COLOURS = {"power": RED, "radius": BLUE, "rate": GREEN, "crit": VIOLET, "critvalue": RED}


def pips(level, metal):
    fill, light, dark = metal
    if level == LEVELS:
        return f"""  <path d="M56 86 L59.5 94 L68 94.5 L61.5 99.5 L63.5 108 L56 103.5 L48.5 108 L50.5 99.5 L44 94.5 L52.5 94 Z" fill="{GOLD[0]}" stroke="{GOLD[2]}" stroke-width="2" stroke-linejoin="round"/>
"""
    n = (level - 1) % 3 + 1
    xs = {1: [56], 2: [48, 64], 3: [40, 56, 72]}[n]
    return "".join(f'  <circle cx="{x}" cy="96" r="5.5" fill="{light}" stroke="{dark}" stroke-width="2.5"/>\n' for x in xs)


def picture(kind, level):
    metal = tier(level)
    body = medallion(metal) + sign(kind, SIGN_COLOURS[kind]) + pips(level, metal)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="112" height="112" viewBox="0 0 112 112">\n{body}</svg>\n'


def grey(kind):
    body = sign(kind, DISABLED)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="112" height="112" viewBox="0 0 112 112">\n'
            f'  <g opacity="0.7">\n{body}  </g>\n</svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind in KINDS:
        for level in range(1, LEVELS + 1):
            with open(os.path.join(OUT, f"{kind}{level}.svg"), "w") as f:
                f.write(picture(kind, level))
        with open(os.path.join(OUT, "..", f"kind_{kind}.svg"), "w") as f:
            f.write(grey(kind))


if __name__ == "__main__":
    main()
